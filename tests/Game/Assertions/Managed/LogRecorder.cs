using System;
using System.Collections.Generic;
using VornaEngine;

namespace VornaTest.Tests
{
// Hears the engine log while it lives, as the test runner does.
public sealed class LogRecorder : IDisposable
{
    public struct Entry
    {
        public int type;
        public string message;
        public string stackTrace;
    }

    public const int ExceptionType = 4;
    public const int LogType = 3;

    public readonly List<Entry> entries = new List<Entry>();

    public LogRecorder()
    {
        // The NUnit runner runs the tests on a thread of its own.
        Application.RegisterLogCallbackThreaded(Hear);
    }

    void Hear(string message, string stackTrace, int type)
    {
        entries.Add(new Entry { type = type, message = message, stackTrace = stackTrace });
    }

    public int Count(int type, string prefix)
    {
        int count = 0;
        foreach (Entry entry in entries)
        {
            if (entry.type == type && entry.message.StartsWith(prefix, StringComparison.Ordinal))
                count++;
        }
        return count;
    }

    public void Dispose()
    {
        Application.RegisterLogCallbackThreaded(null);
    }
}
}
