// Native side of the scripts' Application class: folders, versions, language, reachability,
// frame rate, URLs, the managed log hook, quitting, levels and run state. Static calls only.
#include "Runtime/Bindings/ScriptingAsyncOperation.h"
#include "Runtime/Core/Authorization/UserAuthorizationManager.h"
#include "Runtime/Core/Files/ApplicationFolders.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Strings/EngineVersion.h"
#include "Runtime/Core/Strings/PlatformQueries.h"
#include "Runtime/Core/Strings/VersionNumber.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/IPlayerShell.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Player/PlayerInitialization.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Services/SystemInfo.h"

#include <cstdlib>

namespace
{
// The log hook: hands each entry to Application.CallLogCallback. A foreign thread is attached
// for the call only, so worker threads never pile up in the runtime's attach table.
void CallManagedLogCallback(const char* message, const char* stackTrace, int32_t logType)
{
    // Log entries can arrive while no scripting runtime is up; they are dropped here before any
    // runtime call is made.
    if (!IsScriptingRuntimeRunning())
        return;
    const CommonScriptingClasses* common = GetCommonScriptingClasses();
    // Looked up before attaching, so an entry that has no managed receiver costs no attach and
    // detach.
    ScriptingMethodRecord* method =
        common ? common->Method(kCommonMethodApplication_CallLogCallback) : nullptr;
    if (method == nullptr)
        return;
    // Remembers whether this call did the attaching. A thread that was attached on entry must stay
    // so, because its caller may still be running managed code.
    const bool attach = !IsCurrentThreadAttachedToScripting();
    // A result of 0 means the attach failed; the entry is dropped and there is nothing to detach.
    if (attach && AttachCurrentThreadToScripting(GetScriptingRootDomain()) == 0)
        return;
    ScriptingInvocation invocation(method);
    // Arguments go in the order message, stack trace, type. Null texts are replaced by empty ones,
    // so the managed method receives string objects for both.
    invocation.arguments.AddString(message ? message : "");
    invocation.arguments.AddString(stackTrace ? stackTrace : "");
    invocation.arguments.AddInt(logType);
    invocation.InvokeIgnoringResult();
    if (attach)
        DetachCurrentThreadFromScripting();
}

// A null or destroyed object is ignored.
void Application_DontDestroyOnLoad(MonoObject* target)
{
    // The object is marked by its instance ID, not by its pointer.
    if (Object* object = ScriptingToObject<Object>(target))
        MarkDontDestroyOnLoad(object->GetInstanceID());
}

MonoString* Application_get_dataPath()
{
    return CreateScriptingStringFromStdString(GetDataPath());
}

MonoString* Application_get_streamingAssetsPath()
{
    return CreateScriptingStringFromStdString(GetStreamingAssetsPath());
}

MonoString* Application_get_persistentDataPath()
{
    return CreateScriptingStringFromStdString(GetPersistentDataPath());
}

MonoString* Application_get_temporaryCachePath()
{
    return CreateScriptingStringFromStdString(GetTemporaryCachePath());
}

// The player settings of this platform hold no hosting-page texts.
MonoString* Application_get_srcValue()
{
    return CreateScriptingString("");
}

MonoString* Application_get_absoluteURL()
{
    return CreateScriptingString("");
}

// The call text is only written to the log; nothing is executed. A script passing "Foo()" produces
// the entry "External Call: Foo()".
void Application_Internal_ExternalCall(MonoString* callText)
{
    const std::string text = "External Call: " + ScriptingStringArgumentToString(callText);
    ReportLogMessage(text, 0, __FILE__, __LINE__, kLogModeLog);
}

MonoString* Application_get_vornaVersion()
{
    return CreateScriptingString(kEngineVersionString);
}

// Reads the version stored in the build settings, whereas get_vornaVersion reports the version
// compiled into the engine. The result is 0 while no build settings are present.
int Application_GetBuildVornaVersion()
{
    const BuildSettings* build = GetBuildSettingsPtr();
    return build ? static_cast<int>(build->GetBuildVersionNumber()) : 0;
}

int Application_GetNumericVornaVersion(MonoString* version)
{
    // The temporary string lives until the end of the full expression, so the pointer from c_str()
    // stays valid for the whole parse.
    return static_cast<int>(ParseVersionString(ScriptingStringArgumentToString(version).c_str()));
}

// A constant answer; no setting is consulted.
MonoBoolean Application_get_webSecurityEnabled()
{
    return 0;
}

MonoString* Application_get_webSecurityHostUrl()
{
    return CreateScriptingString("");
}

// Only http and https reach the system, never through a shell.
void Application_OpenURL(MonoString* url)
{
    OpenURL(ScriptingStringArgumentToString(url));
}

// Recorded; the shell captures the next presented frame.
void Application_CaptureScreenshot(MonoString* fileName, int superSize)
{
    GetPlayerShell().RequestScreenshot(ScriptingStringArgumentToString(fileName), superSize);
}

// Ends or disturbs the process in the way the mode selects; a mode other than 0, 1 or 2 does
// nothing.
void Application_CommitSuicide(int mode)
{
    switch (mode)
    {
    case 0:
        // Printed before the exit, since no code of this function runs after it. The process ends
        // through _Exit, not through a pointer access.
        PrintConsole("Committing suicide -- Intentionally Dereferencing NULL pointer\n");
        // _Exit skips static destructors and atexit handlers and reports failure to the parent
        // process. It does not return, so the case needs no break.
        std::_Exit(EXIT_FAILURE);
    case 1:
        // Unlike the neighbouring cases this one goes through the log, and control returns to the
        // script if ReportLogMessage returns.
        ReportLogMessage("Intentionally caused fatal error", 0, __FILE__, __LINE__, 0x8011);
        break;
    case 2:
        // Raises SIGABRT, so unlike mode 0 this ending can reach a signal handler or leave a core
        // dump where the system is set up for it.
        std::abort();
    default:
        break;
    }
}

int Application_get_targetFrameRate()
{
    return GetTargetFrameRate();
}

void Application_set_targetFrameRate(int value)
{
    SetTargetFrameRate(value);
}

int Application_get_systemLanguage()
{
    return GetSystemLanguage();
}

// Installs CallManagedLogCallback as the log hook, or removes it by passing null. The threaded
// flag is handed on with it; the hook copes with threads the runtime does not know because it
// attaches them itself.
void Application_SetLogCallbackDefined(MonoBoolean defined, MonoBoolean threaded)
{
    SetManagedLogCallback(defined ? &CallManagedLogCallback : nullptr, threaded != 0);
}

int Application_get_backgroundLoadingPriority()
{
    return GetBackgroundLoadingPriority();
}

// A priority set while the loading thread is not running is not kept.
void Application_set_backgroundLoadingPriority(int priority)
{
    PreloadManager& loading = GetBackgroundLoadingManager();
    // The running test comes first, so the priority is compared only against a live worker; an
    // equal value is skipped and causes no call.
    if (loading.IsWorkerRunning() && loading.GetThreadPriority() != priority)
        loading.SetThreadPriority(priority);
}

int Application_get_internetReachability()
{
    return GetInternetReachability();
}

// Only raises a flag and returns, so the calling script carries on. CancelQuit clears the same
// flag, which helps only as long as the request has not been acted on.
void Application_Quit()
{
    SetPlayerQuitRequested(true);
}

void Application_CancelQuit()
{
    SetPlayerQuitRequested(false);
}

int Application_get_loadedLevel()
{
    return GetLoadedLevel();
}

MonoString* Application_get_loadedLevelName()
{
    return CreateScriptingStringFromStdString(GetLoadedLevelName());
}

// Native bool results are turned into 1 or 0 explicitly here and in the other queries, since
// MonoBoolean is an integer type.
MonoBoolean Application_get_isLoadingLevel()
{
    return IsLoadingLevel() ? 1 : 0;
}

int Application_get_levelCount()
{
    return GetLevelCount();
}

// Ignores the name and reports complete for any text, even one that matches no level; the index
// form below does check its argument.
float Application_GetStreamProgressForLevelByName(MonoString*)
{
    return 1.0f;
}

float Application_GetStreamProgressForLevel(int index)
{
    // With three levels, indices 0 to 2 give 1.0 while -1 and 3 give 0.0. There is no value in
    // between, so progress is either complete or absent.
    return index >= 0 && index < GetLevelCount() ? 1.0f : 0.0f;
}

// A constant; no download is counted here.
int Application_get_streamedBytes()
{
    return 0;
}

// Consults two sources in turn: the level list of the build, then the levels streamed in. A level
// found in either one can be loaded.
MonoBoolean Application_CanStreamedLevelBeLoadedByName(MonoString* levelName)
{
    const std::string name = ScriptingStringArgumentToString(levelName);
    const BuildSettings* build = GetBuildSettingsPtr();
    // GetLevelIndexByName signals a missing name with -1, and 0 is a valid index, so the test must
    // be against -1. Without build settings only the streamed levels are asked.
    if (build && build->GetLevelIndexByName(name) != -1)
        return 1;
    return IsStreamedLevelLoaded(name) ? 1 : 0;
}

// Checks the index against the level count alone; the name form is the one that also asks
// IsStreamedLevelLoaded.
MonoBoolean Application_CanStreamedLevelBeLoaded(int index)
{
    return index >= 0 && index < GetLevelCount() ? 1 : 0;
}

MonoBoolean Application_get_isPlaying()
{
    return IsGamePlaying() ? 1 : 0;
}

// A constant, so scripts branching on this take their non-editor path.
MonoBoolean Application_get_isEditor()
{
    return 0;
}

MonoBoolean Application_get_isWebPlayer()
{
    // Tests the same number that get_platform returns to scripts; 3 and 5 count as web players and
    // the rest do not.
    const int platform = GetRuntimePlatform();
    return platform == 3 || platform == 5 ? 1 : 0;
}

int Application_get_platform()
{
    return GetRuntimePlatform();
}

MonoBoolean Application_get_runInBackground()
{
    return GetRunInBackground() ? 1 : 0;
}

void Application_set_runInBackground(MonoBoolean value)
{
    // Any non-zero byte counts as true, so the comparison normalises the managed flag before it
    // becomes a bool.
    SetRunInBackground(value != 0);
}

// Null, with the error logged by the level lookup, when the build lacks the level.
MonoObject* Application_LoadLevelAsync(MonoString* monoLevelName, int index, MonoBoolean additive,
                                       MonoBoolean mustCompleteNextFrame)
{
    // The name and the index are both handed to ResolveLevel, which settles on one level and fills
    // in the two paths and the final index.
    const std::string name = ScriptingStringArgumentToString(monoLevelName);
    std::string levelPath;
    std::string assetsPath;
    int levelIndex = -1;
    // Nothing is queued for a level that cannot be resolved, so a failed request leaves the
    // loading queue as it was.
    if (!ResolveLevel(name, index, levelPath, assetsPath, levelIndex))
        return nullptr;
    // A non-additive load is single whatever the other flag says. An additive one becomes
    // kLoadLevelAdditive when it must complete next frame and kLoadLevelAdditiveAsync otherwise.
    const int mode = !additive               ? kLoadLevelSingle
                     : mustCompleteNextFrame ? kLoadLevelAdditive
                                             : kLoadLevelAdditiveAsync;
    // The must-complete flag is passed besides the mode because a single load does not encode it:
    // additive 0 with the flag set queues kLoadLevelSingle plus true.
    return NewScriptingAsyncOperation(
        QueueLoadLevelOperation(levelPath, assetsPath, levelIndex, mode, mustCompleteNextFrame != 0));
}

// Null when no one is there to ask the user (the request is answered all the same).
MonoObject* Application_RequestUserAuthorization(int mode)
{
    // The manager's operation is wrapped in the same kind of managed handle as a level load, so a
    // script can wait on either in the same way.
    return NewScriptingAsyncOperation(GetUserAuthorizationManager().RequestUserAuthorization(mode));
}

MonoBoolean Application_HasUserAuthorization(int mode)
{
    return GetUserAuthorizationManager().HasUserAuthorization(mode) ? 1 : 0;
}

// The second flag (remember the answer) has no meaning on this platform.
void Application_ReplyToUserAuthorizationRequest(MonoBoolean granted, MonoBoolean)
{
    // The managed byte is reduced to exactly 1 or 0 before it reaches the manager.
    GetUserAuthorizationManager().ReplyToUserAuthorizationRequest(granted ? 1 : 0);
}

// Returns the modes of the request the manager holds, so the code that asks the user can learn
// what to ask before it calls ReplyToUserAuthorizationRequest.
int Application_GetUserAuthorizationRequestMode_Internal()
{
    return GetUserAuthorizationManager().GetRequestedModes();
}

// The names must match the managed declarations letter for letter. CallManagedLogCallback is
// absent on purpose of design: it is called by the log through SetLogCallbackDefined, not by
// scripts.
const InternalCallBindingUnit s_ApplicationBindings(
    "Application",
    {
        {"VornaEngine.Application::DontDestroyOnLoad", BindInternalCall<&Application_DontDestroyOnLoad>()},
        {"VornaEngine.Application::get_dataPath", BindInternalCall<&Application_get_dataPath>()},
        {"VornaEngine.Application::get_streamingAssetsPath",
         BindInternalCall<&Application_get_streamingAssetsPath>()},
        {"VornaEngine.Application::get_persistentDataPath",
         BindInternalCall<&Application_get_persistentDataPath>()},
        {"VornaEngine.Application::get_temporaryCachePath",
         BindInternalCall<&Application_get_temporaryCachePath>()},
        {"VornaEngine.Application::get_srcValue", BindInternalCall<&Application_get_srcValue>()},
        {"VornaEngine.Application::get_absoluteURL", BindInternalCall<&Application_get_absoluteURL>()},
        {"VornaEngine.Application::Internal_ExternalCall",
         BindInternalCall<&Application_Internal_ExternalCall>()},
        {"VornaEngine.Application::get_vornaVersion", BindInternalCall<&Application_get_vornaVersion>()},
        {"VornaEngine.Application::GetBuildVornaVersion",
         BindInternalCall<&Application_GetBuildVornaVersion>()},
        {"VornaEngine.Application::GetNumericVornaVersion",
         BindInternalCall<&Application_GetNumericVornaVersion>()},
        {"VornaEngine.Application::get_webSecurityEnabled",
         BindInternalCall<&Application_get_webSecurityEnabled>()},
        {"VornaEngine.Application::get_webSecurityHostUrl",
         BindInternalCall<&Application_get_webSecurityHostUrl>()},
        {"VornaEngine.Application::OpenURL", BindInternalCall<&Application_OpenURL>()},
        {"VornaEngine.Application::CommitSuicide", BindInternalCall<&Application_CommitSuicide>()},
        {"VornaEngine.Application::CaptureScreenshot", BindInternalCall<&Application_CaptureScreenshot>()},
        {"VornaEngine.Application::get_targetFrameRate",
         BindInternalCall<&Application_get_targetFrameRate>()},
        {"VornaEngine.Application::set_targetFrameRate",
         BindInternalCall<&Application_set_targetFrameRate>()},
        {"VornaEngine.Application::get_systemLanguage", BindInternalCall<&Application_get_systemLanguage>()},
        {"VornaEngine.Application::SetLogCallbackDefined",
         BindInternalCall<&Application_SetLogCallbackDefined>()},
        {"VornaEngine.Application::get_backgroundLoadingPriority",
         BindInternalCall<&Application_get_backgroundLoadingPriority>()},
        {"VornaEngine.Application::set_backgroundLoadingPriority",
         BindInternalCall<&Application_set_backgroundLoadingPriority>()},
        {"VornaEngine.Application::get_internetReachability",
         BindInternalCall<&Application_get_internetReachability>()},
        {"VornaEngine.Application::Quit", BindInternalCall<&Application_Quit>()},
        {"VornaEngine.Application::CancelQuit", BindInternalCall<&Application_CancelQuit>()},
        {"VornaEngine.Application::get_loadedLevel", BindInternalCall<&Application_get_loadedLevel>()},
        {"VornaEngine.Application::get_loadedLevelName",
         BindInternalCall<&Application_get_loadedLevelName>()},
        {"VornaEngine.Application::get_isLoadingLevel", BindInternalCall<&Application_get_isLoadingLevel>()},
        {"VornaEngine.Application::get_levelCount", BindInternalCall<&Application_get_levelCount>()},
        {"VornaEngine.Application::GetStreamProgressForLevelByName",
         BindInternalCall<&Application_GetStreamProgressForLevelByName>()},
        {"VornaEngine.Application::GetStreamProgressForLevel",
         BindInternalCall<&Application_GetStreamProgressForLevel>()},
        {"VornaEngine.Application::get_streamedBytes", BindInternalCall<&Application_get_streamedBytes>()},
        {"VornaEngine.Application::CanStreamedLevelBeLoadedByName",
         BindInternalCall<&Application_CanStreamedLevelBeLoadedByName>()},
        {"VornaEngine.Application::CanStreamedLevelBeLoaded",
         BindInternalCall<&Application_CanStreamedLevelBeLoaded>()},
        {"VornaEngine.Application::get_isPlaying", BindInternalCall<&Application_get_isPlaying>()},
        {"VornaEngine.Application::get_isEditor", BindInternalCall<&Application_get_isEditor>()},
        {"VornaEngine.Application::get_isWebPlayer", BindInternalCall<&Application_get_isWebPlayer>()},
        {"VornaEngine.Application::get_platform", BindInternalCall<&Application_get_platform>()},
        {"VornaEngine.Application::LoadLevelAsync", BindInternalCall<&Application_LoadLevelAsync>()},
        {"VornaEngine.Application::RequestUserAuthorization",
         BindInternalCall<&Application_RequestUserAuthorization>()},
        {"VornaEngine.Application::HasUserAuthorization",
         BindInternalCall<&Application_HasUserAuthorization>()},
        {"VornaEngine.Application::ReplyToUserAuthorizationRequest",
         BindInternalCall<&Application_ReplyToUserAuthorizationRequest>()},
        {"VornaEngine.Application::GetUserAuthorizationRequestMode_Internal",
         BindInternalCall<&Application_GetUserAuthorizationRequestMode_Internal>()},
        {"VornaEngine.Application::get_runInBackground",
         BindInternalCall<&Application_get_runInBackground>()},
        {"VornaEngine.Application::set_runInBackground",
         BindInternalCall<&Application_set_runInBackground>()},
    });
} // namespace
