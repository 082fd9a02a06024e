#include "Runtime/Mono/ScriptingExceptionReport.h"

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingLog.h"
#include "Runtime/Mono/ScriptingMethodRecord.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"

#include <algorithm>
#include <cstdlib>

namespace
{
std::string NormalisedPath(std::string_view text)
{
    std::string path(text);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// One "(at file:line)" location at or after `from`; npos when there is none.
size_t ParseLocation(std::string_view trace, size_t from, std::string& file, int& line, size_t& colon)
{
    size_t at = trace.find("(at ", from);
    if (at == std::string_view::npos)
        return at;
    colon = trace.find(':', at + 4);
    if (colon == std::string_view::npos)
        return colon;
    file = NormalisedPath(trace.substr(at + 4, colon - (at + 4)));
    line = atoi(std::string(trace.substr(colon + 1, 12)).c_str());
    return at;
}

bool IsEngineSource(const std::string& file, const std::string& currentDirectory)
{
    const bool inCurrentDirectory =
        !currentDirectory.empty() && file.compare(0, currentDirectory.size(), currentDirectory) == 0;
    return !inCurrentDirectory && !file.empty() && file[0] == '/';
}
} // namespace

std::string ScriptingExceptionToString(ScriptingObjectPtr exception)
{
    if (exception == nullptr)
        return std::string();
    // Through the virtual call: the runtime's own object-to-string helper can abort on exceptions.
    MonoMethod* toString = mono_class_get_method_from_name(mono_get_object_class(), "ToString", 0);
    MonoMethod* method = mono_object_get_virtual_method(exception, toString);
    MonoObject* thrown = nullptr;
    MonoObject* text = mono_runtime_invoke(method, exception, nullptr, &thrown);
    return thrown == nullptr ? ConvertScriptingStringToUtf8(reinterpret_cast<MonoString*>(text))
                             : std::string();
}

void PostprocessStackTrace(const char* text, std::string& out)
{
    const CommonScriptingClasses* common = GetCommonScriptingClasses();
    ScriptingMethodRecord* postprocess =
        common != nullptr ? common->Method(kCommonMethodStackTraceUtility_PostprocessStacktrace) : nullptr;
    if (postprocess == nullptr)
        return;
    if (!CheckCurrentThreadAttachedToScripting())
        return;
    MonoBoolean strip = 1;
    void* args[] = {NewScriptingStringUtf8(text), &strip};
    MonoObject* thrown = nullptr;
    MonoObject* result = mono_runtime_invoke(postprocess->method, nullptr, args, &thrown);
    if (thrown != nullptr)
    {
        PrintScriptingConsole("Failed to postprocess stacktrace\n");
        return;
    }
    out = ConvertScriptingStringToUtf8(reinterpret_cast<MonoString*>(result));
}

bool FindFirstUserStackFrame(std::string_view stackTrace, int& line, std::string& file)
{
    std::string firstFile;
    int firstLine = 0;
    size_t colon = 0;
    if (ParseLocation(stackTrace, 0, firstFile, firstLine, colon) == std::string_view::npos)
        return false;
    file = firstFile;
    line = firstLine;
    const std::string& currentDirectory = GetCurrentDirectoryPath();
    if (!IsEngineSource(firstFile, currentDirectory))
        return false;
    // The first frame is engine code: prefer the first frame of a user script (a relative path).
    std::string nextFile;
    int nextLine = 0;
    size_t from = colon;
    while (ParseLocation(stackTrace, from, nextFile, nextLine, colon) != std::string_view::npos)
    {
        if (nextFile.empty() || nextFile[0] != '/')
        {
            file = nextFile;
            line = nextLine;
            break;
        }
        from = colon;
    }
    return true;
}

void ExtractExceptionMessageAndStack(ScriptingObjectPtr exception, ScriptingExceptionInfo& info)
{
    const CommonScriptingClasses* common = GetCommonScriptingClasses();
    ScriptingMethodRecord* extract =
        common != nullptr ? common->Method(kCommonMethodStackTraceUtility_ExtractStringFromExceptionInternal)
                          : nullptr;
    MonoString* message = nullptr;
    MonoString* stackTrace = nullptr;
    if (extract != nullptr && exception != nullptr)
    {
        void* args[] = {exception, &message, &stackTrace};
        MonoObject* thrown = nullptr;
        mono_runtime_invoke(extract->method, nullptr, args, &thrown);
        if (thrown != nullptr)
        {
            LogScriptingError(
                std::string(
                    "Couldn't extract exception string from exception (another exception of class '") +
                mono_class_get_name(mono_object_get_class(thrown)) +
                "' was thrown while processing the stack trace)");
            // Keep the exception's own text rather than an empty entry.
            info.message = ScriptingExceptionToString(exception);
            return;
        }
    }
    else
    {
        // Without the engine's stack-trace utility the exception's own text stands in.
        message = nullptr;
        info.message = ScriptingExceptionToString(exception);
    }

    if (message != nullptr)
        info.message = ConvertScriptingStringToUtf8(message);
    info.stackTrace.clear();
    info.rawStackTrace.clear();
    info.file.clear();
    info.line = -1;
    if (stackTrace != nullptr)
    {
        info.rawStackTrace = ConvertScriptingStringToUtf8(stackTrace);
        if (!info.rawStackTrace.empty())
        {
            info.stackTrace = info.rawStackTrace;
            PostprocessStackTrace(info.rawStackTrace.c_str(), info.stackTrace);
            FindFirstUserStackFrame(info.stackTrace, info.line, info.file);
        }
    }
    info.errorNumber = 0;
}

void LogScriptingException(ScriptingObjectPtr exception, int contextInstanceID, std::string_view prefix)
{
    ScriptingExceptionInfo info;
    ExtractExceptionMessageAndStack(exception, info);
    if (!prefix.empty())
        info.message.insert(0, prefix);
    EmitScriptingLogMessage(info.message, info.stackTrace, info.rawStackTrace, info.errorNumber,
                            info.file.c_str(), info.line, kScriptingExceptionMode, contextInstanceID);
}
