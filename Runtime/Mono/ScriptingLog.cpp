/*
 * Hands the scripting host's text to the engine's log and console. Errors take the plain message
 * path with a fixed mode, while already built stack traces go through the emit entry. String views
 * are copied into strings first, because a view need not end in a null character.
 */
#include "Runtime/Mono/ScriptingLog.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/Log.h"

#include <cstdarg>
#include <string>

void LogScriptingMessage(std::string_view message, int mode, int instanceID, int identifier, const char* file,
                         int line)
{
    ReportLogMessage(std::string(message), 0, file, line, static_cast<uint32_t>(mode), instanceID,
                     identifier);
}

void LogScriptingError(std::string_view message, int instanceID, int identifier, const char* file, int line)
{
    // File and line are passed on explicitly; left to their defaults they would name this call
    // instead of the caller's.
    LogScriptingMessage(message, kScriptingErrorMode, instanceID, identifier, file, line);
}

void EmitScriptingLogMessage(std::string_view message, std::string_view stackTrace,
                             std::string_view rawStackTrace, int errorNumber, const char* file, int line,
                             int mode, int instanceID, int identifier)
{
    EmitLogMessage(std::string(message).c_str(), std::string(stackTrace).c_str(),
                   std::string(rawStackTrace).c_str(), errorNumber, file, line, static_cast<uint32_t>(mode),
                   instanceID, identifier);
}

void PrintScriptingConsole(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintConsoleV(kConsoleTypePlain, format, args);
    va_end(args);
}
