#pragma once

#include "Runtime/Core/Log/LogMode.h"

#include <cstdint>
#include <string>

// The log's entry points. Any thread may log; the log takes no lock. A message logged
// while the same thread is already inside the log (from the managed callback, a sink,
// or an allocation failure while printing) is dropped.

// Reports a native error, warning, assertion or log line. instanceID and identifier ride
// along for the callers and do not change the output.
void ReportLogMessage(const char* message, int32_t errorNumber, const char* file, int32_t line, uint32_t mode,
                      int32_t instanceID = 0, int32_t identifier = 0);

inline void ReportLogMessage(const std::string& message, int32_t errorNumber, const char* file, int32_t line,
                             uint32_t mode, int32_t instanceID = 0, int32_t identifier = 0)
{
    ReportLogMessage(message.c_str(), errorNumber, file, line, mode, instanceID, identifier);
}

// The core. A null consoleStackTrace prints the message alone; any string (even empty)
// is appended after a line feed.
void EmitLogMessage(const char* message, const char* callbackStackTrace, const char* consoleStackTrace,
                    int32_t errorNumber, const char* file, int32_t line, uint32_t mode, int32_t instanceID,
                    int32_t identifier);

// Set by the scripting host. Runs on the main thread only, unless anyThread is set.
typedef void (*ManagedLogCallback)(const char* message, const char* stackTrace, int32_t logType);
void SetManagedLogCallback(ManagedLogCallback callback, bool anyThread);

// What a sink sees of each message that is not dropped.
struct LogEntry
{
    const char* message;
    const char* stackTrace; // the callback stack trace; never null
    int32_t errorNumber;
    const char* file; // never null
    int32_t line;
    uint32_t mode;
    LogType type;
    int32_t instanceID;
    int32_t identifier;
};

// Observes messages before they are printed (tests, tools). Called on the logging thread,
// inside the re-entry guard, so logging from it is dropped.
class LogMessageSink
{
  public:
    virtual ~LogMessageSink() = default;
    virtual void OnLogMessage(const LogEntry& entry) = 0;
};

// Installs (or removes, with null) the sink; returns the previous one. The sink must
// outlive its installation.
LogMessageSink* SetLogMessageSink(LogMessageSink* sink);
