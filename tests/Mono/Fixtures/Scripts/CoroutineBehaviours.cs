using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using VornaEngine;

namespace CoroutineScripts
{
// What the scripts did, each line prefixed with the frame stage it ran in ("frame:stage").
public static class Trace
{
    static readonly List<string> s_Lines = new List<string>();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string CurrentStage();

    public static void Add(string what)
    {
        s_Lines.Add(CurrentStage() + " " + what);
    }

    public static string[] Take()
    {
        string[] lines = s_Lines.ToArray();
        s_Lines.Clear();
        return lines;
    }
}

// Logs its update passes and runs coroutines the tests hand it.
public class CoroutineHost : MonoBehaviour
{
    public bool traceUpdates;

    void Update()
    {
        if (traceUpdates)
            Trace.Add("Update");
    }
    void FixedUpdate()
    {
        if (traceUpdates)
            Trace.Add("FixedUpdate");
    }
    void LateUpdate()
    {
        if (traceUpdates)
            Trace.Add("LateUpdate");
    }

    public IEnumerator YieldOnce(string name, object value)
    {
        Trace.Add(name + " start");
        yield return value;
        Trace.Add(name + " resumed");
    }

    public IEnumerator Steps(string name, int count, object value)
    {
        for (int i = 0; i < count; i++)
        {
            Trace.Add(name + " " + i);
            yield return value;
        }
        Trace.Add(name + " done");
    }

    public IEnumerator Outer()
    {
        Trace.Add("outer start");
        yield return StartCoroutine(Inner());
        Trace.Add("outer resumed");
    }

    public IEnumerator Inner()
    {
        Trace.Add("inner start");
        yield return null;
        Trace.Add("inner middle");
        yield return new WaitForSeconds(1);
        Trace.Add("inner done");
    }

    public IEnumerator Immediate()
    {
        Trace.Add("immediate");
        yield break;
    }

    // Started by name.
    IEnumerator NamedRoutine()
    {
        Trace.Add("named start");
        yield return null;
        Trace.Add("named resumed");
    }

    IEnumerator NamedWithValue(int value)
    {
        Trace.Add("named value " + value);
        yield return null;
        Trace.Add("named value resumed");
    }

    public IEnumerator StopsItsOwner()
    {
        Trace.Add("stopper start");
        yield return null;
        gameObject.SetActive(false);
        Trace.Add("stopper after deactivate");
        yield return null;
        Trace.Add("stopper never");
    }
}

// Start itself is a coroutine.
public class CoroutineStart : MonoBehaviour
{
    IEnumerator Start()
    {
        Trace.Add("Start begins");
        yield return null;
        Trace.Add("Start resumed");
    }
}
}
