using System;
using System.Collections.Generic;
using VornaEngine;

namespace Tavrix
{
// Runs actions queued from any thread on the main thread, in queue order, in its next update.
// The lock is held only to queue or to take the queue, never while actions run, so an action may
// queue another (it runs in the next frame).
public class MainThreadDispatcher : MonoBehaviour
{
    readonly List<Action> pending = new List<Action>();
    readonly List<Action> working = new List<Action>();

    public void Enqueue(Action action)
    {
        lock (pending) pending.Add(action);
    }

    void Update()
    {
        lock (pending)
        {
            working.AddRange(pending);
            pending.Clear();
        }
        try
        {
            foreach (Action action in working)
                action();
        }
        finally
        {
            working.Clear();
        }
    }

    // Stops the updates while nothing waits.
    public void SwitchOffWhenIdle()
    {
        lock (pending)
        {
            if (pending.Count == 0)
                enabled = false;
        }
    }
}
}
