/*
 * Hands each message to the managed callback, then the sink, then the console, on the logging
 * thread. ReportLogMessage enters EmitLogMessage with empty stack traces, and the two setters swap
 * the atomics that it reads. The mode is mapped twice, once for the callback and sink and once for
 * the console, so the two can disagree on a message's severity.
 */
#include "Runtime/Core/Log/Log.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Threads/MainThreadID.h"

#include <atomic>
#include <cstring>

namespace
{
std::atomic<ManagedLogCallback> g_ManagedLogCallback{nullptr};
std::atomic<bool> g_ManagedLogCallbackAnyThread{false};
std::atomic<LogMessageSink*> g_LogMessageSink{nullptr};

// Set while this thread is inside the log. A plain thread_local needs no key creation, so
// logging works from the first static constructor on.
thread_local bool t_InsideLog = false;

void PrintWithType(int consoleType, const char* format, ...) __attribute__((format(printf, 2, 3)));
void PrintWithType(int consoleType, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintConsoleV(consoleType, format, args);
    va_end(args);
}
} // namespace

void SetManagedLogCallback(ManagedLogCallback callback, bool anyThread)
{
    // The flag goes first: the release store below publishes it, so a thread that loads the new
    // callback does not pair it with the older flag.
    g_ManagedLogCallbackAnyThread.store(anyThread, std::memory_order_relaxed);
    g_ManagedLogCallback.store(callback, std::memory_order_release);
}

LogMessageSink* SetLogMessageSink(LogMessageSink* sink)
{
    return g_LogMessageSink.exchange(sink);
}

void EmitLogMessage(const char* message, const char* callbackStackTrace, const char* consoleStackTrace,
                    int32_t errorNumber, const char* file, int32_t line, uint32_t mode, int32_t instanceID,
                    int32_t identifier)
{
    const LogType type = LogModeToLogType(mode);
    if (t_InsideLog)
        return;
    t_InsideLog = true;

    // %s and strchr need real strings. consoleStackTrace is left alone, since null there selects a
    // different layout below.
    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";
    if (callbackStackTrace == nullptr)
        callbackStackTrace = "";

    // Loaded once, so the null test and the call use the same pointer even if another thread
    // replaces it in between.
    ManagedLogCallback callback = g_ManagedLogCallback.load(std::memory_order_acquire);
    if (callback != nullptr &&
        (g_ManagedLogCallbackAnyThread.load(std::memory_order_relaxed) || CurrentThreadIsMainThread()))
        callback(message, callbackStackTrace, type);

    // The entry only borrows the strings, so a sink that keeps them must copy them.
    if (LogMessageSink* sink = g_LogMessageSink.load(std::memory_order_acquire))
        sink->OnLogMessage(LogEntry{message, callbackStackTrace, errorNumber, file, line, mode, type,
                                    instanceID, identifier});

    // The console text is "message" or "message\nstack"; it is passed in two pieces so
    // that reporting (an out-of-memory report among them) never allocates.
    const int consoleType = LogModeToConsoleType(mode);
    // %li reads a long, and variadic arguments are not converted to match the format.
    const long lineNumber = line;
    const long error = errorNumber;
    if (consoleStackTrace != nullptr)
    {
        if (error != 0)
            PrintWithType(consoleType, "%s\n%s \n(Error: %li Filename: %s Line: %li)\n\n", message,
                          consoleStackTrace, error, file, lineNumber);
        else
            PrintWithType(consoleType, "%s\n%s \n(Filename: %s Line: %li)\n\n", message, consoleStackTrace,
                          file, lineNumber);
    }
    else if (std::strchr(message, '\n') != nullptr)
    {
        if (error != 0)
            PrintWithType(consoleType, "%s \n(Error: %li Filename: %s Line: %li)\n\n", message, error, file,
                          lineNumber);
        else
            PrintWithType(consoleType, "%s \n(Filename: %s Line: %li)\n\n", message, file, lineNumber);
    }
    else
    {
        if (error != 0)
            PrintWithType(consoleType, "%s (Error: %li Filename: %s Line: %li)\n", message, error, file,
                          lineNumber);
        else
            PrintWithType(consoleType, "%s (Filename: %s Line: %li)\n", message, file, lineNumber);
    }

    // A return added after the flag is set must also clear it, or this thread would log nothing
    // more.
    t_InsideLog = false;
}

void ReportLogMessage(const char* message, int32_t errorNumber, const char* file, int32_t line, uint32_t mode,
                      int32_t instanceID, int32_t identifier)
{
    EmitLogMessage(message, "", "", errorNumber, file, line, mode, instanceID, identifier);
}
