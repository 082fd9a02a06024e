#pragma once

#include <cstdint>

// Bits passed with every message. Only a few carry meaning for the output; the rest
// ride along for the callers' sake.
enum LogModeBits : uint32_t
{
    kLogModeError = 0x1,
    kLogModeAssert = 0x2,
    kLogModeLog = 0x4,
    kLogModeFatal = 0x10,
    kLogModeScriptingError = 0x100,
    kLogModeWarning = 0x200,
    kLogModeScriptingLog = 0x400,
    kLogModeScripting = 0x4000,
    kLogModeDontExtractStackTrace = 0x8000,
    kLogModeException = 0x20000,
};

// The values the managed log callback receives.
enum LogType : int32_t
{
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4,
};

// Console message types of the typed printers; plain PrintConsole output is type 5.
enum ConsoleMessageType : int32_t
{
    kConsoleTypeError = 0,
    kConsoleTypeAssert = 1,
    kConsoleTypeWarning = 2,
    kConsoleTypeLog = 3,
    kConsoleTypePlain = 5,
};

// The masks of the two mappings, checked in the order below. They deliberately differ: 0x804 is
// an error that prints as a log line.
constexpr uint32_t kLogModeExceptionTypeBits = 0x20000u;
constexpr uint32_t kLogModeErrorTypeBits = 0x102951u;
constexpr uint32_t kLogModeAssertTypeBits = 0x2u;
constexpr uint32_t kLogModeWarningTypeBits = 0x1280u;
constexpr uint32_t kLogModeConsoleLogBits = 0x404u;
constexpr uint32_t kLogModeConsoleWarningBits = 0x280u;
constexpr uint32_t kLogModeConsoleAssertBits = 0x2u;

constexpr LogType LogModeToLogType(uint32_t mode)
{
    if (mode & kLogModeExceptionTypeBits)
        return kLogTypeException;
    if (mode & kLogModeErrorTypeBits)
        return kLogTypeError;
    if (mode & kLogModeAssertTypeBits)
        return kLogTypeAssert;
    if (mode & kLogModeWarningTypeBits)
        return kLogTypeWarning;
    return kLogTypeLog;
}

constexpr ConsoleMessageType LogModeToConsoleType(uint32_t mode)
{
    if (mode & kLogModeConsoleLogBits)
        return kConsoleTypeLog;
    if (mode & kLogModeConsoleWarningBits)
        return kConsoleTypeWarning;
    if (mode & kLogModeConsoleAssertBits)
        return kConsoleTypeAssert;
    return kConsoleTypeError;
}
