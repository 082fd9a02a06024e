#include "Runtime/Services/PlayerGlue.h"

#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/ScreenManagerIPhone.h"
#include "Runtime/Services/SystemInfo.h"
#include "Runtime/Services/TouchInput.h"

#include <algorithm>
#include <cstdlib>

namespace
{
PlayerGlueHost s_GlueHost;

struct PendingShellEvents
{
    bool displaysUpdated = false;
    bool bannerActionFinished = false;
    bool bannerLoaded = false;
    bool interstitialLoaded = false;
};
PendingShellEvents s_Pending;

[[noreturn]] void ExitProcess(int status)
{
    if (s_GlueHost.exitProcess)
        s_GlueHost.exitProcess(status);
    std::exit(status);
}

[[noreturn]] void FailStartup(const char* message)
{
    PrintConsole("   %s\n", message);
    ExitProcess(1);
}

int GetPauseState()
{
    return s_GlueHost.getPauseState ? s_GlueHost.getPauseState() : 0;
}

void RunLoopStep()
{
    if (s_GlueHost.playerLoop)
        s_GlueHost.playerLoop();
}

void ShutdownPlayer()
{
    if (s_GlueHost.playerShutdown)
        s_GlueHost.playerShutdown();
    if (s_GlueHost.playerShutdownStatics)
        s_GlueHost.playerShutdownStatics();
}

double EngineClockSeconds()
{
    return GetTimeSinceStartup();
}

void InitializeScreenOrientations()
{
    InitializeScreenManager();
    ScreenManager& screen = GetScreenManager();
    const PlayerShellSettings& settings = s_GlueHost.settings;
    screen.SetAllowedOrientation(kAllowPortrait, settings.allowedAutorotateToPortrait);
    screen.SetAllowedOrientation(kAllowPortraitUpsideDown, settings.allowedAutorotateToPortraitUpsideDown);
    screen.SetAllowedOrientation(kAllowLandscapeRight, settings.allowedAutorotateToLandscapeRight);
    screen.SetAllowedOrientation(kAllowLandscapeLeft, settings.allowedAutorotateToLandscapeLeft);
    static const int kStartOrientation[] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft,
                                            kAutoRotation};
    const int setting = settings.defaultScreenOrientation;
    screen.SetRequestedOrientation(setting >= 0 && setting <= 4 ? kStartOrientation[setting] : kPortrait);
}

GfxDevice* CreateMainContextDevice()
{
    return CreateDeviceForMainContext();
}
} // namespace

void SetPlayerGlueHost(const PlayerGlueHost& host)
{
    s_GlueHost = host;
}

PlayerGlueHost& GetPlayerGlueHost()
{
    return s_GlueHost;
}

int InitRuntimeAndCommandLine(int argc, const char** argv)
{
    if (s_GlueHost.initializeRuntimeOnce)
        s_GlueHost.initializeRuntimeOnce();
    if (s_GlueHost.setupCommandLine)
        s_GlueHost.setupCommandLine(argc, argv);
    return 1;
}

void StartPlayerWithoutGraphics(const std::string& bundlePath)
{
    const std::string dataPath = JoinPaths(bundlePath, "Data");
    const std::string managedPath = JoinPaths(dataPath, "Managed");
    if (!s_GlueHost.startScriptingRuntime || !s_GlueHost.startScriptingRuntime({managedPath}, managedPath))
        FailStartup("mono intialization failed");
    if (!s_GlueHost.playerInitEngineNoGraphics ||
        !s_GlueHost.playerInitEngineNoGraphics(dataPath, bundlePath))
        FailStartup("engine intialization failed");
    InitializeScreenOrientations();
}

void StartPlayerGraphics()
{
    SetGfxDeviceCreator(&CreateMainContextDevice);
    GfxDevice::SetFrameClock(&EngineClockSeconds);
    if (!CreateGraphicsDevice())
        FailStartup("gfx device intialization failed");
    if (s_GlueHost.gfxInited)
        s_GlueHost.gfxInited();
    if (s_GlueHost.playerInitEngineGraphics && !s_GlueHost.playerInitEngineGraphics())
        FailStartup("gfx intialization failed");
    if (s_GlueHost.startMotionSensors)
        s_GlueHost.startMotionSensors();
    InitializeTouchSlots();
}

void LoadFirstLevelAndStart()
{
    if (s_GlueHost.loadFirstLevel)
        s_GlueHost.loadFirstLevel();
    if (GfxDevice* device = GetGfxDevicePtr())
        device->BeginFrameStats();
}

void ProcessFrameInput()
{
    if (GetPauseState() != 0)
        return;
    if (s_GlueHost.pollMotionSensors)
        s_GlueHost.pollMotionSensors();
    AdvanceTouchFrame();
}

void RunPlayerFrame()
{
    if (GetPauseState() != 0)
        return;
    RunLoopStep();
    InputManager* input = GetInputManagerPtr();
    if (input && input->ShouldQuit())
    {
        ShutdownPlayer();
        ExitProcess(0);
    }
}

void NotifyFramePresented(GfxDevice& device)
{
    if (!s_GlueHost.framePresented)
        return;
    const GfxDeviceStats& stats = device.GetFrameStats();
    const VornaFrameStats frame{
        stats.frameStartTime, stats.frameTime, stats.drawCalls,          stats.batches,
        stats.triangles,      stats.vertices,  stats.renderTargetChanges};
    s_GlueHost.framePresented(frame);
}

int GetDisplayLinkFrameRate()
{
    const int target = s_GlueHost.getTargetFrameRate ? s_GlueHost.getTargetFrameRate() : -1;
    if (target <= 0)
        return 30;
    return std::min(target, 60);
}

void SetPlayerPaused(bool paused)
{
    if (s_GlueHost.changePauseState)
        s_GlueHost.changePauseState(paused ? 2 : 0);
    if (s_GlueHost.syncPlayerPrefs)
        s_GlueHost.syncPlayerPrefs();
}

void RunFrameWhilePaused()
{
    RunLoopStep();
}

void ShutdownPlayerOnTerminate()
{
    ShutdownPlayer();
}

bool IsGLESApiAllowed(int api)
{
    if (api == 2)
        return true;
    if (api == 3)
    {
        const int target = s_GlueHost.settings.targetGlesGraphics;
        return target > 1 || target == -1;
    }
    return false;
}

GfxDevice* CreateDeviceForMainContext()
{
    int width = 0, height = 0, api = 0;
    if (!s_GlueHost.createMainContext || !s_GlueHost.createMainContext(&width, &height, &api))
        return nullptr;
    if (WindowRectSetter setter = GetWindowRectSetter())
        setter(0, 0, width, height);
    if (api != 2 && api != 3)
        return nullptr;
    GfxDevice* device = s_GlueHost.makeDeviceForApi ? s_GlueHost.makeDeviceForApi(api) : nullptr;
    if (device && device->GetRenderer() == kGfxRendererNull)
        GfxDeviceNull::SetFramePresentedHook(&NotifyFramePresented);
    return device;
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
    return s_GlueHost.settings.use32BitDisplayBuffer;
}
bool GetUse24BitDepthBuffer()
{
    return s_GlueHost.settings.use24BitDepthBuffer;
}
bool GetUseOSAutorotation()
{
    return s_GlueHost.settings.useOSAutorotation;
}
int GetTargetResolutionSetting()
{
    return s_GlueHost.settings.targetResolution;
}
int GetAccelerometerFrequency()
{
    return s_GlueHost.settings.accelerometerFrequency;
}

int GetTargetAntiAliasing(int defaultValue)
{
    int samples = defaultValue;
    if (s_GlueHost.getQualityAntiAliasing && !s_GlueHost.getQualityAntiAliasing(&samples))
        samples = defaultValue;
    return std::clamp(samples, 0, 4);
}

void UpdateDisplayList(const std::vector<ShellScreen>& screens)
{
    s_Pending.displaysUpdated = true;
    std::vector<intptr_t> handles;
    for (const ShellScreen& screen : screens)
        if (screen.available)
            handles.push_back(screen.nativeHandle);
    if (s_GlueHost.recreateDisplayList)
        s_GlueHost.recreateDisplayList(handles);
}

void NotifyBannerActionFinished()
{
    s_Pending.bannerActionFinished = true;
}
void NotifyBannerLoaded()
{
    s_Pending.bannerLoaded = true;
}
void NotifyInterstitialLoaded()
{
    s_Pending.interstitialLoaded = true;
}

void DispatchPendingShellEvents()
{
    const PendingShellEvents pending = s_Pending;
    s_Pending = PendingShellEvents();
    if (!s_GlueHost.invokeManagedStatic)
        return;
    if (pending.displaysUpdated)
        s_GlueHost.invokeManagedStatic("Display", "FireDisplaysUpdated");
    if (pending.bannerActionFinished)
        s_GlueHost.invokeManagedStatic("ADBannerView", "FireBannerWasClicked");
    if (pending.bannerLoaded)
        s_GlueHost.invokeManagedStatic("ADBannerView", "FireBannerWasLoaded");
    if (pending.interstitialLoaded)
        s_GlueHost.invokeManagedStatic("ADInterstitialAd", "FireInterstitialWasLoaded");
}
