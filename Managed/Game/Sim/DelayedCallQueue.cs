using System;
using System.Collections.Generic;

// The headless wars' delayed calls on game time, run in the order they were asked for; a call
// made by a call runs no earlier than the next frame.
public sealed class DelayedCallQueue
{
    struct DelayedCall
    {
        public float Due;
        public Action Action;
    }

    readonly List<DelayedCall> m_Calls = new List<DelayedCall>();

    public int Count
    {
        get {
            return m_Calls.Count;
        }
    }

    public void Add(Action action, float due)
    {
        m_Calls.Add(new DelayedCall { Due = due, Action = action });
    }

    public void RunDue(float now)
    {
        int count = m_Calls.Count;
        for (int i = 0; i < count && i < m_Calls.Count;)
        {
            if (m_Calls[i].Due <= now)
            {
                Action action = m_Calls[i].Action;
                m_Calls.RemoveAt(i);
                --count;
                action();
            }
            else
            {
                ++i;
            }
        }
    }
}
