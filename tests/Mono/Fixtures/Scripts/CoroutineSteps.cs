using System;
using System.Collections;
using System.Collections.Generic;
using VornaEngine;

namespace Coroutines
{
// What the coroutines did, read and cleared by the native tests.
public static class Journal
{
    static readonly List<string> s_Lines = new List<string>();

    public static void Add(string line)
    {
        s_Lines.Add(line);
    }

    public static string Take()
    {
        string joined = string.Join(",", s_Lines.ToArray());
        s_Lines.Clear();
        return joined;
    }
}

public static class Steps
{
    public static IEnumerator Yield(string name, object value)
    {
        Journal.Add(name + ".start");
        yield return value;
        Journal.Add(name + ".resumed");
    }

    public static IEnumerator YieldBoth(string name, object first, object second)
    {
        Journal.Add(name + ".start");
        yield return first;
        Journal.Add(name + ".first");
        yield return second;
        Journal.Add(name + ".second");
    }

    public static IEnumerator YieldNull(string name)
    {
        return Yield(name, null);
    }
    public static IEnumerator WaitSeconds(string name, float seconds)
    {
        return Yield(name, new WaitForSeconds(seconds));
    }
    public static IEnumerator WaitFixed(string name)
    {
        return Yield(name, new WaitForFixedUpdate());
    }
    public static IEnumerator WaitEndOfFrame(string name)
    {
        return Yield(name, new WaitForEndOfFrame());
    }

    public static IEnumerator EndOfFrameLoop(string name, int count)
    {
        for (int i = 0; i < count; i++)
        {
            Journal.Add(name + "." + i);
            yield return new WaitForEndOfFrame();
        }
    }

    public static IEnumerator NullLoop(string name, int count)
    {
        for (int i = 0; i < count; i++)
        {
            Journal.Add(name + "." + i);
            yield return null;
        }
    }

    public static IEnumerator FinishAtOnce(string name)
    {
        Journal.Add(name + ".only");
        yield break;
    }

    public static IEnumerator ThrowAfterYield(string name)
    {
        Journal.Add(name + ".start");
        yield return null;
        throw new InvalidOperationException("coroutine failed on purpose");
    }

    public static IEnumerator ThrowInCurrent(string name)
    {
        return new ThrowingCurrent(name);
    }

    // Not an enumerator at all.
    public static object NotAnEnumerator()
    {
        return new object();
    }
}

public class ThrowingCurrent : IEnumerator
{
    readonly string m_Name;

    public ThrowingCurrent(string name)
    {
        m_Name = name;
    }

    public object Current
    {
        get {
            throw new InvalidOperationException(m_Name + " has no current value");
        }
    }

    public bool MoveNext()
    {
        Journal.Add(m_Name + ".step");
        return true;
    }

    public void Reset()
    {
    }
}
}
