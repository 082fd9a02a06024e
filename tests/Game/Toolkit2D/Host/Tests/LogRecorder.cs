using System;
using System.Collections.Generic;
using VornaEngine;

namespace Toolkit2DTests
{
// Hears the engine log while it lives.
public sealed class LogRecorder : IDisposable
{
    public const int ErrorType = 0;
    public const int WarningType = 2;

    readonly List<KeyValuePair<int, string>> m_Entries = new List<KeyValuePair<int, string>>();

    public LogRecorder()
    {
        // The NUnit runner runs the tests on a thread of its own.
        Application.RegisterLogCallbackThreaded(Hear);
    }

    void Hear(string message, string stackTrace, int type)
    {
        m_Entries.Add(new KeyValuePair<int, string>(type, message));
    }

    // Entries of the type whose message holds the text.
    public int Count(int type, string text)
    {
        int count = 0;
        foreach (KeyValuePair<int, string> entry in m_Entries)
        {
            if (entry.Key == type && entry.Value.Contains(text))
                count++;
        }
        return count;
    }

    public int Count(int type)
    {
        int count = 0;
        foreach (KeyValuePair<int, string> entry in m_Entries)
        {
            if (entry.Key == type)
                count++;
        }
        return count;
    }

    public string All
    {
        get {
            List<string> lines = new List<string>();
            foreach (KeyValuePair<int, string> entry in m_Entries)
                lines.Add(entry.Key + ": " + entry.Value);
            return string.Join("\n", lines.ToArray());
        }
    }

    public void Dispose()
    {
        Application.RegisterLogCallbackThreaded(null);
    }
}
}
