#pragma once
// Managed exceptions turned into log entries with message, stack trace, file and line.
#include "Runtime/Mono/ScriptingTypes.h"

#include <string>
#include <string_view>

struct ScriptingExceptionInfo
{
    std::string message;
    // After the engine's post-processing, and as the runtime gave it.
    std::string stackTrace;
    std::string rawStackTrace;
    int errorNumber = 0;
    // The first relevant frame with file information; line -1 when unknown.
    std::string file;
    int line = -1;
};

void ExtractExceptionMessageAndStack(ScriptingObjectPtr exception, ScriptingExceptionInfo& info);
// One exception entry in the log, tied to the context object's instance ID (0 for none); the
// prefix, when not empty, goes before the message.
void LogScriptingException(ScriptingObjectPtr exception, int contextInstanceID, std::string_view prefix = {});
// Rewrites a runtime stack trace into the engine's form through the managed post-processing;
// on failure the output is left as it was.
void PostprocessStackTrace(const char* text, std::string& out);
// The file and line of the first frame of a stack trace in the engine's form that is not part
// of the engine (see the notes in the source). False when no frame qualifies beyond the first.
bool FindFirstUserStackFrame(std::string_view stackTrace, int& line, std::string& file);
// The text of the exception's virtual ToString, "" when that throws.
std::string ScriptingExceptionToString(ScriptingObjectPtr exception);
