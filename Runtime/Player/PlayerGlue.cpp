/*
 * Carries the shell's calls into the player: engine start-up, then graphics, then the first level,
 * followed by one loop step per frame until a quit or termination shuts everything down. The
 * engine step fills the file-level shell settings, which the later steps and the query functions
 * read. PlayerGlue's public methods reach the engine through protected virtual steps, so a
 * subclass can replace those calls without changing the sequence. Shell notifications only raise
 * flags, and DispatchPendingShellEvents turns them into script calls later.
 */
#include "Runtime/Player/PlayerGlue.h"

#include "Runtime/Core/CommandLine/CommandLine.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Modules/IScripting.h"
#include "Runtime/Player/IPlayerShell.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Player/PlayerInitialization.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/RuntimeInitialization.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/PlayerPrefs.h"
#include "Runtime/Services/ScreenManagerIPhone.h"
#include "Runtime/Services/SystemInfo.h"
#include "Runtime/Services/TouchInput.h"

#include <algorithm>

namespace
{
// Holds the struct's defaults until CopyShellSettings overwrites the fields it knows.
// GetPlayerShellSettings hands out a mutable reference to this same object, so its callers can
// change it too.
PlayerShellSettings s_PlayerShellSettings;

// One flag per kind of event, not a queue: two banner loads before a dispatch reach the scripts as
// one call.
struct PendingShellEvents
{
    bool displaysUpdated = false;
    bool bannerActionFinished = false;
    bool bannerLoaded = false;
    bool interstitialLoaded = false;
};
PendingShellEvents s_PendingShellEvents;

// The start-up failure's console line; the caller returns the status.
int ReportStartupFailure(const char* message)
{
    PrintConsole("   %s\n", message);
    return 1;
}

// Gives the frame clock a plain function address to call.
double EngineClockSeconds()
{
    return GetTimeSinceStartup();
}

// The shell's questions are answered from the player settings just loaded.
void CopyShellSettings()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    // Without player settings the shell settings keep their present values, so the shell still
    // gets usable answers.
    if (!settings)
        return;
    PlayerShellSettings& shell = s_PlayerShellSettings;
    shell.defaultScreenOrientation = settings->defaultScreenOrientation;
    shell.useOSAutorotation = settings->useOSAutorotation;
    shell.use32BitDisplayBuffer = settings->use32BitDisplayBuffer;
    shell.use24BitDepthBuffer = settings->use24BitDepthBuffer;
    shell.allowedAutorotateToPortrait = settings->allowedAutorotateToPortrait;
    shell.allowedAutorotateToPortraitUpsideDown = settings->allowedAutorotateToPortraitUpsideDown;
    shell.allowedAutorotateToLandscapeRight = settings->allowedAutorotateToLandscapeRight;
    shell.allowedAutorotateToLandscapeLeft = settings->allowedAutorotateToLandscapeLeft;
}

// Runs after CopyShellSettings, whose values it reads. The screen manager comes first because the
// two functions below do nothing without one, and the allowed orientations are in place before one
// is requested.
void InitializeScreenOrientations()
{
    InitScreenManager();
    ApplyPlayerSettingsOrientations();
    // Automatic rotation is the shell's own request; the others are the default's.
    if (s_PlayerShellSettings.defaultScreenOrientation == 4)
        GetScreenManager().SetRequestedOrientation(kAutoRotation);
    else
        SetOrientationFromDefault(s_PlayerShellSettings.defaultScreenOrientation);
}
} // namespace

void ApplyPlayerSettingsOrientations()
{
    // Copies the flags as they stand now, so a later change to the shell settings needs another
    // call to take effect.
    ScreenManager* screen = GetScreenManagerPtr();
    if (!screen)
        return;
    const PlayerShellSettings& settings = s_PlayerShellSettings;
    screen->SetAllowedOrientation(kAllowPortrait, settings.allowedAutorotateToPortrait);
    screen->SetAllowedOrientation(kAllowPortraitUpsideDown, settings.allowedAutorotateToPortraitUpsideDown);
    screen->SetAllowedOrientation(kAllowLandscapeRight, settings.allowedAutorotateToLandscapeRight);
    screen->SetAllowedOrientation(kAllowLandscapeLeft, settings.allowedAutorotateToLandscapeLeft);
}

void SetOrientationFromDefault(int defaultOrientation)
{
    // The position in this table is the setting's value, so the order must not change: a default
    // of 2 requests kLandscapeRight.
    static const int kRequested[] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft};
    ScreenManager* screen = GetScreenManagerPtr();
    // Any other value requests nothing: the view stays as the device is held.
    if (screen && defaultOrientation >= 0 && defaultOrientation <= 3)
        screen->SetRequestedOrientation(kRequested[defaultOrientation]);
}

int PlayerGlue::StartPlayerWithoutGraphics(const std::string& applicationFolder)
{
    const std::string dataPath = JoinPaths(applicationFolder, "Data");
    const std::string managedPath = JoinPaths(dataPath, "Managed");
    // The scripting runtime starts before the engine, whose start-up already passes it the debug
    // flag of the build settings.
    if (!GetScripting().StartRuntime(managedPath))
        return ReportStartupFailure("mono intialization failed");
    if (!InitEngineWithoutGraphics(dataPath, applicationFolder))
        return ReportStartupFailure("engine intialization failed");
    // Only now are the player settings loaded; copying them earlier would leave the defaults in
    // place.
    CopyShellSettings();
    InitializeScreenOrientations();
    return 0;
}

int PlayerGlue::StartPlayerGraphics()
{
    // The creator and the clock are installed before the device is made, so that creation goes
    // through CreateDeviceForMainContext.
    SetGfxDeviceCreator(&CreateDeviceForMainContext);
    GfxDevice::SetFrameClock(&EngineClockSeconds);
    if (!CreateGraphicsDevice())
        return ReportStartupFailure("gfx device intialization failed");
    // The shell hears of the graphics once a device exists but before the engine's own graphics
    // start, so a failure in the next step still returns 1 after this call.
    GetPlayerShell().GraphicsInitialized();
    if (!InitEngineGraphics())
        return ReportStartupFailure("gfx intialization failed");
    GetPlayerShell().StartMotionSensors();
    InitializeTouchSlots();
    return 0;
}

void PlayerGlue::LoadFirstLevelAndStart()
{
    // Inside the class this name finds the virtual member, which forwards to the global function
    // of the same name. The :: there is what keeps it from calling itself.
    LoadFirstLevel();
    if (GfxDevice* device = GetGfxDevicePtr())
        device->BeginFrameStats();
}

void PlayerGlue::ProcessFrameInput()
{
    // A paused player leaves the touch frame where it is, so touches do not age while no frame
    // consumes them.
    if (GetPauseState() != kPlayerRunning)
        return;
    GetPlayerShell().PollMotionSensors();
    AdvanceTouchFrame();
}

PlayerFrameResult PlayerGlue::RunPlayerFrame()
{
    if (GetPauseState() != kPlayerRunning)
        return PlayerFrameResult::Skipped;
    RunLoopStep();
    // The quit flag is read after the step, so a quit asked for during the step ends the player in
    // this same frame, while one asked for between frames still gets one more step. Without an
    // input manager the result is Ran.
    InputManager* input = GetInputManagerPtr();
    if (!input || !input->ShouldQuit())
        return PlayerFrameResult::Ran;
    ShutdownPlayer();
    return PlayerFrameResult::Quit;
}

void PlayerGlue::SetPlayerPaused(bool paused)
{
    // Pausing uses the inactive state, the one for which ChangePauseState tells scripts that they
    // are paused. Preferences are written afterwards, in both directions, so that values set by a
    // pause handler are included.
    ChangePauseState(paused ? kPlayerPausedInactive : kPlayerRunning);
    PlayerPrefs::Sync();
}

void PlayerGlue::RunFrameWhilePaused()
{
    // Steps the loop whatever the pause state and without looking at the quit flag, unlike
    // RunPlayerFrame.
    RunLoopStep();
}

void PlayerGlue::ShutdownPlayerOnTerminate()
{
    ShutdownPlayer();
}

void PlayerGlue::RequestQuit()
{
    SetPlayerQuitRequested(true);
}

int PlayerGlue::GetDisplayLinkFrameRate()
{
    // For example, the initial target of -1 gives 30, 25 stays 25 and 120 becomes 60.
    const int target = GetTargetFrameRate();
    if (target <= 0)
        return 30;
    return std::min(target, 60);
}

bool PlayerGlue::InitEngineWithoutGraphics(const std::string& dataFolder,
                                           const std::string& applicationFolder)
{
    return PlayerInitEngineNoGraphics(dataFolder, applicationFolder);
}

bool PlayerGlue::InitEngineGraphics()
{
    return PlayerInitEngineGraphics();
}

void PlayerGlue::LoadFirstLevel()
{
    ::LoadFirstLevel();
}

void PlayerGlue::RunLoopStep()
{
    PlayerLoop();
}

void PlayerGlue::ShutdownPlayer()
{
    // The second argument forces the shutdown, so a script that withdraws the quit cannot stop it
    // and the result needs no check.
    PlayerShutdown(true, true);
    PlayerShutdownStatics();
}

void PlayerGlue::ChangePauseState(int state)
{
    ::ChangePauseState(state);
}

int PlayerGlue::GetPauseState()
{
    return ::GetPauseState();
}

PlayerGlue& GetPlayerGlue()
{
    static PlayerGlue s_PlayerGlue;
    return s_PlayerGlue;
}

int InitRuntimeAndCommandLine(int argc, const char** argv)
{
    InitializeRuntimeOnce();
    SetupCommandLine(argc, argv);
    return 1;
}

PlayerShellSettings& GetPlayerShellSettings()
{
    return s_PlayerShellSettings;
}

// API 2 is allowed whatever the settings say. API 3 depends on the target: -1 (the default) and 2
// allow it, 0 and 1 do not, and any other API is refused.
bool IsGLESApiAllowed(int api)
{
    if (api == 2)
        return true;
    if (api == 3)
    {
        const int target = s_PlayerShellSettings.targetGlesGraphics;
        return target > 1 || target == -1;
    }
    return false;
}

GfxDevice* CreateDeviceForMainContext()
{
    // The shell fills in all three values. A context it cannot create, or an API other than 2 or
    // 3, yields null instead of a device.
    int width = 0, height = 0, api = 0;
    if (!GetPlayerShell().CreateMainContext(width, height, api))
        return nullptr;
    if (api != 2 && api != 3)
        return nullptr;
    // Each device reports its presented frames through the player's record (PlayerModule.cpp).
    return GetPlayerShell().CreateDevice(api);
}

void FinishPendingRendering()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->FinishRendering();
}

void SetBackBufferSurfaces(int, RenderSurfaceHandle color, RenderSurfaceHandle depth)
{
    // One device serves either API here.
    if (GfxDevice* device = GetGfxDevicePtr())
        device->SetBackBufferSurfaces(color, depth);
}

bool GetUse32BitDisplayBuffer()
{
    return s_PlayerShellSettings.use32BitDisplayBuffer;
}
bool GetUse24BitDepthBuffer()
{
    return s_PlayerShellSettings.use24BitDepthBuffer;
}
bool GetUseOSAutorotation()
{
    return s_PlayerShellSettings.useOSAutorotation;
}
int GetTargetResolutionSetting()
{
    return s_PlayerShellSettings.targetResolution;
}
int GetAccelerometerFrequency()
{
    return s_PlayerShellSettings.accelerometerFrequency;
}

int GetTargetAntiAliasing(int defaultValue)
{
    int samples = defaultValue;
    if (QualitySettings* quality = GetQualitySettingsPtr())
        samples = quality->GetCurrent().antiAliasing;
    // The clamp covers the caller's default as well as the quality level: 8 becomes 4 and -1
    // becomes 0.
    return std::clamp(samples, 0, 4);
}

void UpdateDisplayList(const std::vector<ShellScreen>& screens)
{
    // The script-side list is rebuilt at once while its event waits for the next dispatch, so
    // handlers of that event already find the new displays. Unavailable screens are left out of
    // the list.
    s_PendingShellEvents.displaysUpdated = true;
    std::vector<intptr_t> handles;
    for (const ShellScreen& screen : screens)
        if (screen.available)
            handles.push_back(screen.nativeHandle);
    GetScripting().RecreateDisplayList(handles);
}

void NotifyBannerActionFinished()
{
    s_PendingShellEvents.bannerActionFinished = true;
}
void NotifyBannerLoaded()
{
    s_PendingShellEvents.bannerLoaded = true;
}
void NotifyInterstitialLoaded()
{
    s_PendingShellEvents.interstitialLoaded = true;
}

void DispatchPendingShellEvents()
{
    // The flags are copied and cleared before any script runs. An event raised by one of the
    // handlers below therefore stays pending for the next dispatch; clearing afterwards would lose
    // it.
    const PendingShellEvents pending = s_PendingShellEvents;
    s_PendingShellEvents = PendingShellEvents();
    IScripting& scripting = GetScripting();
    if (pending.displaysUpdated)
        scripting.InvokeStaticMethod("Display", "FireDisplaysUpdated");
    if (pending.bannerActionFinished)
        scripting.InvokeStaticMethod("ADBannerView", "FireBannerWasClicked");
    if (pending.bannerLoaded)
        scripting.InvokeStaticMethod("ADBannerView", "FireBannerWasLoaded");
    if (pending.interstitialLoaded)
        scripting.InvokeStaticMethod("ADInterstitialAd", "FireInterstitialWasLoaded");
}
