/*
 * Brings the engine up in two stages, without and then with graphics, and takes it down again,
 * keeping the pause state, quit flag and target frame rate in between. The first stage finds the
 * data folder, registers classes and preloads the global managers; the second builds the
 * graphics-dependent parts and loads the managers fully. PlayerShutdown first lets scripts object
 * to an unforced quit, then stops loading, deletes the objects and releases the services. The
 * stages must run in that order, since each uses what the one before it created.
 */
#include "Runtime/Player/PlayerInitialization.h"
#include "Runtime/Objects/ClassIDs.h"

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Threads/MainThreadID.h"
#include "Runtime/Modules/IAudio.h"
#include "Runtime/Modules/IFonts.h"
#include "Runtime/Modules/IGUI.h"
#include "Runtime/Modules/IScripting.h"
#include "Runtime/Modules/IShaders.h"
#include "Runtime/Modules/ITextures.h"
#include "Runtime/Modules/ModuleTable.h"
#include "Runtime/Objects/BehaviourManager.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/CursorRecord.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GlobalObjectMutex.h"
#include "Runtime/Objects/HookList.h"
#include "Runtime/Objects/IObjectModel.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Persistence/BuiltinResourceManager.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/IPlayerShell.h"
#include "Runtime/Player/Internal/PlayerGraphics.h"
#include "Runtime/Player/PlayerHardwareStatistics.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/SceneTeardown.h"
#include "Runtime/Player/UserAuthorizationHost.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/PlayerPrefs.h"
#include "Runtime/Services/ScreenManager.h"
#include "Runtime/Services/TimeManager.h"
#include "Runtime/Services/TouchInput.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr const char* kEngineVersion = "4.5.4f1";
constexpr const char* kBuildRevision = "vorna-player";
constexpr int kPersistentManagerCachedBlocks = 8;

int s_PauseState = kPlayerRunning;
// Stays at -1 until a rate is set; the glue's display-link rate turns any value not above 0 into
// 30.
int s_TargetFrameRate = -1;
bool s_EngineGraphicsInitialized = false;
// The quit flag where there is no input manager to keep it.
bool s_PlayerQuitRequested = false;
// Set only when this code created the manager. One that was already installed at start-up is not
// recorded here, so PlayerShutdown does not delete it.
PersistentManager* s_PersistentManager = nullptr;

// Why a file the player needs is not there: the folder, the name or the file itself.
std::string DescribeUnreadableFile(const std::string& path)
{
    // The checks go from general to specific: a missing folder or name gives the system's error
    // text, a directory gives "not a regular file", and a file without read permission gives the
    // access error.
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return std::strerror(errno);
    if (!S_ISREG(info.st_mode))
        return "not a regular file";
    if (access(path.c_str(), R_OK) != 0)
        return std::strerror(errno);
    return "unreadable";
}

bool IsDontSave(const Object& object)
{
    return (object.GetHideFlags() & kDontSave) != 0;
}

// Deletes the objects the filter picks, in ascending instance-ID order; each is looked up
// again, since deleting one may delete others.
template <class Filter> void DeleteObjects(Filter&& filter)
{
    // The IDs are collected before anything is deleted, so deletions cannot disturb the walk and
    // an object created meanwhile is not visited.
    std::vector<int32_t> ids;
    Object::FindAllDerivedObjects(0, &ids, true);
    for (int32_t id : ids)
        if (Object* object = Object::IDToPointer(id); object && filter(*object))
            DeleteObjectNoLock(object);
}
} // namespace

std::string GetEngineVersionText()
{
    // Gives "4.5.4f1 (vorna-player)".
    std::string text = kEngineVersion;
    text.append(" (").append(kBuildRevision).append(")");
    return text;
}

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder)
{
    // Checked before anything is created, so a missing file fails with no engine state to undo.
    const std::string mainData = JoinPaths(dataFolder, "mainData");
    if (!FileExists(mainData))
    {
        PrintConsole("No mainData file was found, quitting player!\n");
        PrintConsole("   %s: %s\n", mainData.c_str(), DescribeUnreadableFile(mainData).c_str());
        return false;
    }
    if (!GetPersistentManagerPtr())
        s_PersistentManager = new PathNamePersistentManager(kPersistentManagerCachedBlocks);
    // The folder and the remaps are set before the managers are preloaded, because "mainData" is
    // named there without its folder.
    SetDataFolderPath(dataFolder);
    MapBuiltinResourceFiles(applicationFolder);
    GetPersistentManager().SetMissingFilesAreFailures(true);
    if (!InitializeEngine())
    {
        PrintConsole("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    // An empty string means success. This early pass makes the build and player settings available
    // before there is a graphics device.
    std::string error = GetObjectModel().PreloadGlobalManagers("mainData");
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    if (BuildSettings* build = GetBuildSettingsPtr())
        GetScripting().SetDebugBuild(build->isDebugBuild);
    return true;
}

void MapBuiltinResourceFiles(const std::string& applicationFolder)
{
    PersistentManager& persistent = GetPersistentManager();
    persistent.SetPathRemap("library/vorna default resources",
                            JoinPaths(applicationFolder, "Data/vorna default resources"));
    // The key is the lower-case form, "resources/vorna_builtin_extra", and the target keeps its
    // capital R. Only A to Z are converted, so the result does not depend on the locale.
    std::string extra = "Resources/vorna_builtin_extra";
    std::string lower = extra;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
    persistent.SetPathRemap(lower, extra);
}

bool InitializeEngine()
{
    // Must run on the thread that is to be the main thread, since the calling thread is the one
    // recorded.
    RecordMainThreadID();
    // The installed modules' classes; the registrars of linked classes are already listed, so
    // their order stays.
    RegisterModuleClasses();
    // The registrars run before the registry is initialized, and the message table and class
    // callbacks follow, since they work on the registered classes.
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CreateMessageDispatchTable();
    InitializeManagerTable();
    GetTextures().CreateTempBufferPool();
    InitScreenManager();
    GetGUI().CreateManager();
    CallClassInitCallbacks();
    // Normally made by the behaviour class's init already; the loop's passes need them either way.
    CreateBehaviourManagers();
    InstallUserAuthorizationHost();
    return true;
}

bool InitializeEngineGraphics()
{
    // A repeated call succeeds without doing the work or invoking the hook again.
    if (s_EngineGraphicsInitialized)
        return true;
    PrintConsole("Initialize engine version: %s\n", GetEngineVersionText().c_str());
    CreateJobScheduler();
    GetShaders().InitializeRuntime();
    CallClassPostInitCallbacks();
    BuildMessageDispatchTable();
    InitializeDefaultResources();
    GetShaders().LoadErrorShader();
    // Set before the hook is invoked, so that its callbacks already see
    // IsEngineGraphicsInitialized return true.
    s_EngineGraphicsInitialized = true;
    GetGlobalHookTable()[kDidInitializeGraphicsHook].Invoke();
    return true;
}

bool IsEngineGraphicsInitialized()
{
    return s_EngineGraphicsInitialized;
}

bool PlayerInitEngineGraphics()
{
    if (!InitializeEngineGraphics())
    {
        PrintConsole("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    // An empty reason means the GPU is supported. The check comes before the report and the full
    // manager load, so neither happens on an unsupported one.
    std::string reason = GetGpuUnsupportedReason();
    if (!reason.empty())
    {
        PrintConsole("PlayerInitEngineGraphics: GPU not supported; %s\n", reason.c_str());
        return false;
    }
    SendPlayerHardwareStatistics();
    // The second pass over the same file: the preload supplied the settings, and this one runs
    // with graphics ready.
    std::string error = GetObjectModel().LoadGlobalManagers("mainData");
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    GetFonts().SelectDefaultFont();
    return true;
}

void ChangePauseState(int state)
{
    // An inactive pause is not weakened to a plain one: from kPlayerPausedInactive only
    // kPlayerRunning has an effect.
    if (state == s_PauseState || (s_PauseState == kPlayerPausedInactive && state == kPlayerPaused))
        return;
    // Before the build settings are loaded a request is dropped, not remembered, and the state
    // stays as it was.
    if (!GetManagerFromTable(kBuildSettingsSlot))
        return;
    GetAudio().SetPause(state != kPlayerRunning);
    // s_PauseState still holds the old state here, so GetPauseState called from within this
    // notification returns the state being left.
    if (TimeManager* time = GetTimeManagerPtr())
        time->DidChangePauseState();
    if (state == kPlayerPausedInactive)
    {
        if (ScreenManager* screen = GetScreenManagerPtr())
        {
            screen->SetCursorInsideWindow(false);
            screen->SetLockCursor(false);
        }
        s_PauseState = kPlayerPausedInactive;
    }
    else if (state == kPlayerPaused)
    {
        s_PauseState = kPlayerPaused;
        // A plain pause ends here without telling scripts; only the inactive pause and the return
        // to running are broadcast.
        return;
    }
    else
        s_PauseState = kPlayerRunning;
    // True on entering the inactive pause, false on resuming, which includes resuming from a plain
    // pause that was never announced.
    MessageData paused = MessageData::FromBool(state == kPlayerPausedInactive);
    BroadcastToActiveGameObjects(kOnApplicationPause, paused);
}

int GetPauseState()
{
    return s_PauseState;
}

bool NotifyApplicationQuit(bool forced)
{
    // Without player settings there is nothing to notify and nothing to cancel, so the quit goes
    // ahead.
    if (!GetManagerFromTable(kPlayerSettingsSlot))
        return true;
    // The flag is raised before the broadcast so that a handler can cancel by clearing it. The
    // value read afterwards decides, unless the quit is forced.
    SetPlayerQuitRequested(true);
    MessageData none;
    BroadcastToActiveGameObjects(kOnApplicationQuit, none);
    const bool stillQuitting = IsPlayerQuitRequested();
    if (!forced && !stillQuitting)
        return false;
    GetAudio().StopVideoTextures();
    for (int slot : {(int)kNetworkManagerSlot, (int)kMasterServerInterfaceSlot})
        if (GameManager* manager = GetManagerFromTable(slot))
            manager->ShutdownNetworking();
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        screen->SetShowCursor(true);
        screen->SetCursorInsideWindow(false);
        screen->SetLockCursor(false);
    }
    StopBackgroundLoading();
    return true;
}

bool PlayerShutdown(bool fullCleanup, bool forced)
{
    // A cancelled quit restores the state it found, so a script's pause is not lost.
    const int previousState = s_PauseState;
    // Quit handlers run with the player marked as paused. The state is assigned directly, so no
    // pause message goes out.
    s_PauseState = kPlayerPausedInactive;
    if (!NotifyApplicationQuit(forced))
    {
        s_PauseState = previousState;
        return false;
    }
    DestroyBackgroundLoadingManager();
    // Comes after the quit broadcast, so preferences written by quit handlers are saved.
    PlayerPrefs::Sync();
    ShutdownTouchInput();
    if (fullCleanup)
    {
        // The objects are deleted while the scripting runtime is still up; the runtime goes only
        // after the engine cleanup.
        CleanupEngine();
        GetScripting().ShutdownRuntime();
    }
    // Deleted after the engine cleanup, because CleanupAllObjects still detaches the managers from
    // their file through it.
    if (s_PersistentManager)
    {
        delete s_PersistentManager;
        s_PersistentManager = nullptr;
    }
    ReleasePlayerHardwareStatistics();
    return true;
}

// Deletes in stages so that dependants go first: scene objects, other objects without the
// kDontSave flag, those with it, then the game managers. The creation lock spans the later stages,
// so no early return may be added before UnlockObjectCreation.
void CleanupAllObjects()
{
    DestroySceneGameObjects(false);
    DestroySceneGameObjects(true);
    LockObjectCreation();
    GetFonts().ClearTextLayoutCache();
    GetTextures().ReleaseAllTempRenderBuffers();
    DeleteObjects(
        [](Object& object)
        { return !IsDerivedFromClassID(object.GetClassID(), kGameManagerClassID) && !IsDontSave(object); });
    DeleteObjects([](Object& object)
                  { return !IsDerivedFromClassID(object.GetClassID(), kGameManagerClassID); });
    // Goes from the highest slot down to 1; slot 0 is not visited here.
    for (int slot = kManagerSlotCount - 1; slot >= 1; --slot)
    {
        GameManager* manager = GetManagerFromTable(slot);
        if (!manager)
            continue;
        if (PersistentManager* persistent = GetPersistentManagerPtr())
            persistent->DetachObjectFromFile(manager->GetInstanceID(), 0);
        // The slot is emptied before the delete, so code running during it finds null instead of a
        // half-destroyed manager.
        SetManagerInTable(slot, nullptr);
        DeleteObjectNoLock(manager);
    }
    // Sweeps up whatever is left, with no exception for class or flags.
    DeleteObjects([](Object&) { return true; });
    UnlockObjectCreation();
}

// Finishes the graphics work before its resources go, then deletes the objects while the message
// table, class callbacks, temporary buffer pool and job scheduler still exist. Those are torn down
// only afterwards.
void CleanupEngine()
{
    if (HasGraphicsDevice())
        GfxFinish();
    GetFonts().ClearTextLayoutCache();
    CleanupAllObjects();
    CleanupCursors();
    DestroyMessageDispatchTable();
    CallClassCleanupCallbacks();
    GetShaders().ReleaseRuntime();
    GetTextures().DestroyTempBufferPool();
    GetGUI().DestroyManager();
    DestroyJobScheduler();
    ReleaseScreenManager();
}

bool GetRunInBackground()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings && settings->GetRunInBackground();
}

void SetRunInBackground(bool value)
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    // Setting the same value does nothing. Turning the setting on also resumes a paused player,
    // while turning it off leaves the pause state alone.
    if (!settings || settings->GetRunInBackground() == value)
        return;
    settings->SetRunInBackground(value);
    if (value)
        ChangePauseState(kPlayerRunning);
}

void SetPlayerQuitRequested(bool requested)
{
    // Kept even when an input manager exists, although IsPlayerQuitRequested then asks the
    // manager.
    s_PlayerQuitRequested = requested;
    if (InputManager* input = GetInputManagerPtr())
        input->SetShouldQuit(requested);
}

bool IsPlayerQuitRequested()
{
    InputManager* input = GetInputManagerPtr();
    return input ? input->ShouldQuit() : s_PlayerQuitRequested;
}

int GetTargetFrameRate()
{
    return s_TargetFrameRate;
}

void SetTargetFrameRate(int value)
{
    // Stored before the shell is told, so a shell that asks for the display-link rate in response
    // gets one based on the new value. The number is kept as given; limits are applied where it is
    // read.
    s_TargetFrameRate = value;
    GetPlayerShell().FrameRateChanged(value);
}
