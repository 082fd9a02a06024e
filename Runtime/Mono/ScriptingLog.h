/*
 * Declares how scripting code reports to the engine log, with one mode constant per kind of
 * failure.
 */
#pragma once
// The scripting host's entries in the engine log. File and line default to the caller's.
#include <string_view>

constexpr int kScriptingErrorMode = 0x1;
constexpr int kScriptCacheErrorMode = 0x804;
constexpr int kScriptingThreadNotAttachedMode = 0x40001;
constexpr int kScriptAssemblyErrorMode = 0x44;
constexpr int kScriptingExceptionMode = 0x20104;

// The builtins are default arguments, so they are evaluated where the call is written. A wrapper
// around this function must take and forward both values, or its own position is logged.
void LogScriptingMessage(std::string_view message, int mode, int instanceID = 0, int identifier = 0,
                         const char* file = __builtin_FILE(), int line = __builtin_LINE());
void LogScriptingError(std::string_view message, int instanceID = 0, int identifier = 0,
                       const char* file = __builtin_FILE(), int line = __builtin_LINE());
void EmitScriptingLogMessage(std::string_view message, std::string_view stackTrace,
                             std::string_view rawStackTrace, int errorNumber, const char* file, int line,
                             int mode, int instanceID, int identifier = 0);
// The attribute makes the compiler check the arguments from the second on against the format.
void PrintScriptingConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
