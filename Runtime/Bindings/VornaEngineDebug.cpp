/*
 * Passes script log messages and exceptions to the engine log and tells scripts whether this is a
 * debug build. Both logging calls turn their context object into an instance ID, and plain
 * messages also carry a fixed source position and a mode derived from their level. The build flag
 * is a single variable shared by its setter and the script getter, so the setter has to run before
 * scripts ask.
 */
#include "Runtime/Bindings/VornaEngineDebug.h"

#include "Runtime/Core/Log/Log.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptionReport.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Mono/ScriptingStrings.h"

namespace
{
// The position the log names for messages from scripts.
constexpr const char* kDebugLogSourceFile = "artifacts/iPhonePlayer-armv7Generated/VornaEngineDebug";
constexpr int kDebugLogSourceLine = 49;

bool g_IsDebugBuild = false;

// Level 0 gives 0x4400 and level 1 gives 0x4200. Any other value, negative ones included, falls to
// 0x4100.
uint32_t DebugLevelToLogMode(int level)
{
    switch (level)
    {
    case 0:
        return 0x4400;
    case 1:
        return 0x4200;
    default:
        return 0x4100;
    }
}

void Debug_Internal_Log(int level, MonoString* message, MonoObject* context)
{
    const std::string text = ScriptingStringArgumentToString(message);
    ReportLogMessage(text.c_str(), 0, kDebugLogSourceFile, kDebugLogSourceLine, DebugLevelToLogMode(level),
                     GetScriptingObjectInstanceID(context), 0);
}

void Debug_Internal_LogException(MonoObject* exception, MonoObject* context)
{
    LogScriptingException(exception, GetScriptingObjectInstanceID(context));
}

MonoBoolean Debug_get_isDebugBuild()
{
    return g_IsDebugBuild ? 1 : 0;
}

const InternalCallBindingUnit s_DebugBindings(
    "Debug",
    {
        {"VornaEngine.Debug::Internal_Log", BindInternalCall<&Debug_Internal_Log>()},
        {"VornaEngine.Debug::Internal_LogException", BindInternalCall<&Debug_Internal_LogException>()},
        {"VornaEngine.Debug::get_isDebugBuild", BindInternalCall<&Debug_get_isDebugBuild>()},
    });
} // namespace

void SetScriptingDebugBuildFlag(bool isDebugBuild)
{
    g_IsDebugBuild = isDebugBuild;
}
