/*
 * Connects the shell, the player glue and the engine in both directions. The first call of
 * GetPlayerShellGlue builds the single PlayerGlueShell, whose constructor installs a table of
 * function pointers as the glue's host. From then on the shell calls the object's overrides, which
 * forward to the glue's global functions, and the host's entries lead on into the engine or to the
 * current VornaAppController. The glue must therefore be fetched once before anything relies on
 * the host, and the shell settings in that host are filled only when the engine starts without
 * graphics.
 */
#include "Classes/Vorna/PlayerShellGlue.h"

#include "Classes/Vorna/PlayerPreferences.h"
#include "Classes/Vorna/PlayerProcessExit.h"
#include "Classes/Vorna/VornaAppController.h"
#include "Runtime/Core/CommandLine/CommandLine.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Modules/IScripting.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Player/PlayerInitialization.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/RuntimeInitialization.h"
#include "Runtime/Services/PlayerGlue.h"
#include "Runtime/Services/PlayerPrefs.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// What the glue calls of the player and of the shell.
bool StartScripting(const std::vector<std::string>& assemblyFolders, const std::string&)
{
    // Just the first folder reaches the runtime; an empty list passes an empty string, and the
    // second argument is ignored.
    return GetScripting().StartRuntime(assemblyFolders.empty() ? std::string() : assemblyFolders[0]);
}

bool InitEngineNoGraphics(const std::string& dataPath, const std::string& bundlePath)
{
    // Before the managers load: the quality settings read their level from the preferences.
    InstallPlayerPreferences();
    if (!PlayerInitEngineNoGraphics(dataPath, bundlePath))
        return false;
    // The shell's questions are answered from the player settings just loaded.
    if (PlayerSettings* settings = GetPlayerSettingsPtr())
    {
        // This reference points into the installed host, so the values take effect there directly.
        // Without player settings the fields keep what they held, and the start still counts as a
        // success.
        PlayerShellSettings& shell = GetPlayerGlueHost().settings;
        shell.defaultScreenOrientation = settings->defaultScreenOrientation;
        shell.useOSAutorotation = settings->useOSAutorotation;
        shell.use32BitDisplayBuffer = settings->use32BitDisplayBuffer;
        shell.use24BitDepthBuffer = settings->use24BitDepthBuffer;
        shell.allowedAutorotateToPortrait = settings->allowedAutorotateToPortrait;
        shell.allowedAutorotateToPortraitUpsideDown = settings->allowedAutorotateToPortraitUpsideDown;
        shell.allowedAutorotateToLandscapeRight = settings->allowedAutorotateToLandscapeRight;
        shell.allowedAutorotateToLandscapeLeft = settings->allowedAutorotateToLandscapeLeft;
    }
    return true;
}

void GfxInited()
{
    // The controller is looked up on each call instead of being kept, so a callback that arrives
    // while there is none is simply dropped.
    if (VornaAppController* controller = VornaAppController::GetCurrent())
        controller->CallbackGfxInited();
}

void RunLoopStep()
{
    PlayerLoop();
}

void Shutdown()
{
    PlayerShutdown(true, true);
}

bool SyncPreferences()
{
    PlayerPrefs::Sync();
    // The result is fixed: a caller learns that the sync was run, not how it went.
    return true;
}

bool CreateMainContext(int* width, int* height, int* api)
{
    VornaAppController* controller = VornaAppController::GetCurrent();
    // With no controller the && stops before the call, so false comes back and width, height and
    // api stay unwritten.
    return controller && controller->CreateMainContext(width, height, api);
}

// The only device this build has; it speaks for either API.
GfxDevice* MakeDevice(int)
{
    // No pointer is kept here, so the caller receives the only one to the new device.
    return new GfxDeviceNull();
}

void FramePresented(const VornaFrameStats&)
{
    if (VornaAppController* controller = VornaAppController::GetCurrent())
        controller->CallbackPresent();
}

void ExitProcess(int status)
{
    ExitPlayerProcess(status);
}

void SetupCommandLineFromGlue(int argc, const char** argv)
{
    SetupCommandLine(argc, argv);
}

// Several overrides share their name with a global function. The leading :: is what reaches the
// global one; without it the member would call itself without end.
class PlayerGlueShell : public PlayerShellGlue
{
  public:
    PlayerGlueShell()
    {
        PlayerGlueHost host;
        host.initializeRuntimeOnce = &InitializeRuntimeOnce;
        host.setupCommandLine = &SetupCommandLineFromGlue;
        host.startScriptingRuntime = &StartScripting;
        host.playerInitEngineNoGraphics = &InitEngineNoGraphics;
        host.playerInitEngineGraphics = &PlayerInitEngineGraphics;
        host.gfxInited = &GfxInited;
        host.loadFirstLevel = &LoadFirstLevel;
        host.playerLoop = &RunLoopStep;
        host.playerShutdown = &Shutdown;
        host.playerShutdownStatics = &PlayerShutdownStatics;
        host.changePauseState = &ChangePauseState;
        host.getPauseState = &GetPauseState;
        host.getTargetFrameRate = &GetTargetFrameRate;
        host.syncPlayerPrefs = &SyncPreferences;
        host.createMainContext = &CreateMainContext;
        host.makeDeviceForApi = &MakeDevice;
        host.framePresented = &FramePresented;
        host.exitProcess = &ExitProcess;
        // Installed last, when the entries above are set. The settings part still has its defaults
        // here; InitEngineNoGraphics overwrites it later.
        SetPlayerGlueHost(host);
    }

    // Failures end the process inside the glue, after their console line.
    int StartPlayerWithoutGraphics(const std::string& applicationFolder) override
    {
        ::StartPlayerWithoutGraphics(applicationFolder);
        return 0;
    }
    int StartPlayerGraphics() override
    {
        ::StartPlayerGraphics();
        return 0;
    }
    void LoadFirstLevelAndStart() override { ::LoadFirstLevelAndStart(); }
    void ProcessFrameInput() override { ::ProcessFrameInput(); }
    PlayerFrameResult RunPlayerFrame() override
    {
        // In any other pause state the frame is not run at all, and the caller is told so by the
        // result instead of by an error.
        if (GetPauseState() != kPlayerRunning)
            return PlayerFrameResult::Skipped;
        // A script's quit ends the process inside.
        ::RunPlayerFrame();
        return PlayerFrameResult::Ran;
    }
    void SetPlayerPaused(bool paused) override { ::SetPlayerPaused(paused); }
    void RunFrameWhilePaused() override { ::RunFrameWhilePaused(); }
    void ShutdownPlayerOnTerminate() override { ::ShutdownPlayerOnTerminate(); }
    void RequestQuit() override { SetPlayerQuitRequested(true); }
    int GetDisplayLinkFrameRate() override { return ::GetDisplayLinkFrameRate(); }
};
} // namespace

PlayerShellGlue& GetPlayerShellGlue()
{
    // Built on the first call, which is also the moment the host gets installed; later calls
    // return the same object.
    static PlayerGlueShell glue;
    return glue;
}
