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

// The two mappings deliberately use different masks: 0x804 is an error that prints as a
// log line.
constexpr LogType LogModeToLogType(uint32_t mode)
{
    if (mode & 0x20000u)
        return kLogTypeException;
    if (mode & 0x102951u)
        return kLogTypeError;
    if (mode & 0x2u)
        return kLogTypeAssert;
    if (mode & 0x1280u)
        return kLogTypeWarning;
    return kLogTypeLog;
}

constexpr ConsoleMessageType LogModeToConsoleType(uint32_t mode)
{
    if (mode & 0x404u)
        return kConsoleTypeLog;
    if (mode & 0x280u)
        return kConsoleTypeWarning;
    if (mode & 0x2u)
        return kConsoleTypeAssert;
    return kConsoleTypeError;
}
