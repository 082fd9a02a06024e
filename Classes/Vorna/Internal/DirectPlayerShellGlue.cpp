/*
 * Implements the shell's view of the player by calling the runtime directly. Startup goes from the
 * scripting runtime and the engine without graphics, to graphics once a device exists, to the
 * first level; after that the shell calls for input and frames. The glue has no fields: pause
 * state, quit flag and settings are held by the runtime and read on each call.
 */
#include "Classes/Vorna/PlayerShellGlue.h"

#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Log/Console.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Player/PlayerInitialization.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerServices.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/RuntimeInitialization.h"
#include "Runtime/Services/ScreenManager.h"

namespace
{
// Returns 1, so a start method can report and fail in one statement; success is 0.
int FailStartup(const char* message)
{
    PrintConsole("   %s\n", message);
    return 1;
}

class DirectPlayerShellGlue : public PlayerShellGlue
{
public:
    int StartPlayerWithoutGraphics(const std::string& applicationFolder) override
    {
        const std::string dataFolder = JoinPaths(applicationFolder, "Data");
        const std::string managedFolder = JoinPaths(dataFolder, "Managed");
        if (!GetPlayerServices().StartScriptingRuntime(managedFolder))
            return FailStartup("mono intialization failed");
        if (!PlayerInitEngineNoGraphics(dataFolder, applicationFolder))
            return FailStartup("engine intialization failed");
        // Without player settings the screen manager is not initialized here and no orientation is
        // applied.
        if (PlayerSettings* settings = GetPlayerSettingsPtr())
        {
            InitializeScreenManager();
            ScreenManager& screen = GetScreenManager();
            screen.SetAllowedOrientation(kAllowPortrait, settings->allowedAutorotateToPortrait);
            screen.SetAllowedOrientation(kAllowPortraitUpsideDown, settings->allowedAutorotateToPortraitUpsideDown);
            screen.SetAllowedOrientation(kAllowLandscapeRight, settings->allowedAutorotateToLandscapeRight);
            screen.SetAllowedOrientation(kAllowLandscapeLeft, settings->allowedAutorotateToLandscapeLeft);
            // Indexed by the stored setting: 0 gives portrait, 4 gives auto-rotation. Other values
            // request nothing, so the table's order must not change.
            static const int kStartOrientation[] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft,
                                                    kAutoRotation};
            const int setting = settings->defaultScreenOrientation;
            if (setting >= 0 && setting <= 4)
                screen.SetRequestedOrientation(kStartOrientation[setting]);
        }
        return 0;
    }

    int StartPlayerGraphics() override
    {
        PlayerServices& services = GetPlayerServices();
        if (!services.HasGraphicsDevice())
            return FailStartup("gfx device intialization failed");
        if (!PlayerInitEngineGraphics())
            return FailStartup("gfx intialization failed");
        services.StartMotionSensors();
        return 0;
    }

    void LoadFirstLevelAndStart() override { LoadFirstLevel(); }

    void ProcessFrameInput() override
    {
        if (GetPauseState() != kPlayerRunning)
            return;
        GetPlayerServices().ProcessFrameInput();
    }

    // The quit flag is read after the loop, so the frame in which a script asks to quit still
    // completes. Quit means the player is already shut down.
    PlayerFrameResult RunPlayerFrame() override
    {
        if (GetPauseState() != kPlayerRunning)
            return PlayerFrameResult::Skipped;
        PlayerLoop();
        if (GetPlayerServices().GetQuitRequested())
        {
            PlayerShutdown(true, true);
            PlayerShutdownStatics();
            return PlayerFrameResult::Quit;
        }
        return PlayerFrameResult::Ran;
    }

    void SetPlayerPaused(bool paused) override
    {
        ChangePauseState(paused ? kPlayerPausedInactive : kPlayerRunning);
        // Preferences are written on pausing as well as on resuming.
        GetPlayerServices().SynchronizePreferences();
    }

    // Skips the pause check that RunPlayerFrame makes, so one frame can run in the paused state.
    void RunFrameWhilePaused() override { PlayerLoop(); }

    void ShutdownPlayerOnTerminate() override
    {
        PlayerShutdown(true, true);
        PlayerShutdownStatics();
    }

    void RequestQuit() override { GetPlayerServices().SetQuitRequested(true); }

    // A target of 0 or below gives 30, 45 stays 45, and 120 is held to 60.
    int GetDisplayLinkFrameRate() override
    {
        int fps = GetTargetFrameRate();
        if (fps <= 0)
            return 30;
        return fps > 60 ? 60 : fps;
    }
};
} // namespace

PlayerShellGlue& GetDirectPlayerShellGlue()
{
    // Built on the first call and shared by all callers, who get a reference and do not own it.
    static DirectPlayerShellGlue glue;
    return glue;
}
