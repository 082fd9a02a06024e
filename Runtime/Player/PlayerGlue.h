#pragma once
// The entry points the shell drives the player through: start-up in steps with their failure
// statuses, one loop step per display-link tick, activity changes mapped to pause states, the
// device for the main context, the shell's surfaces, displays and shell events, and the
// player-settings questions of the shell. What the player asks of the shell in turn goes through
// IPlayerShell. Main thread only.
//
// A failed start-up step prints its console line and returns the exit status; a frame after
// which a script asked to quit shuts the player down and says so. The application controller
// ends the run with the status, and the program ends the process with it.
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class GfxDevice;

enum class PlayerFrameResult
{
    Skipped, // paused
    Ran,
    Quit, // a script asked to quit: the player is shut down, the run ends with status 0
};

// The start-up, frame and activity entry points. The shell's controller drives the one of
// GetPlayerGlue(); its tests drive a subclass that records instead. The protected steps are the
// player's own calls, which the glue's tests replace.
class PlayerGlue
{
  public:
    virtual ~PlayerGlue() = default;

    // 0 on success, else the exit status (1, after the failure's console line).
    virtual int StartPlayerWithoutGraphics(const std::string& applicationFolder);
    virtual int StartPlayerGraphics();
    virtual void LoadFirstLevelAndStart();

    // The frame's sensors and touches; nothing while paused.
    virtual void ProcessFrameInput();
    virtual PlayerFrameResult RunPlayerFrame();
    virtual void SetPlayerPaused(bool paused);
    virtual void RunFrameWhilePaused();
    virtual void ShutdownPlayerOnTerminate();
    // What a script's quit does: the next frame ends the player.
    virtual void RequestQuit();
    // The display link's rate: the target frame rate, 30 when not above 0, at most 60.
    virtual int GetDisplayLinkFrameRate();

  protected:
    // The player without graphics on the bundle's data folder (PlayerInitEngineNoGraphics).
    virtual bool InitEngineWithoutGraphics(const std::string& dataFolder,
                                           const std::string& applicationFolder);
    virtual bool InitEngineGraphics();
    virtual void LoadFirstLevel();
    virtual void RunLoopStep();
    // PlayerShutdown(true, true), then the runtime's static cleanups.
    virtual void ShutdownPlayer();
    virtual void ChangePauseState(int state);
    virtual int GetPauseState();
};

// The process's glue.
PlayerGlue& GetPlayerGlue();

// Runs the runtime's once-per-process start-up and stores the command line; returns 1.
int InitRuntimeAndCommandLine(int argc, const char** argv);

// The player settings the shell asks about, copied from the player settings once the engine
// started without graphics.
struct PlayerShellSettings
{
    // 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape left, 4 auto-rotation.
    int defaultScreenOrientation = 4;
    int targetGlesGraphics = -1;
    int targetResolution = 0;
    int accelerometerFrequency = 60;
    bool useOSAutorotation = true;
    bool use32BitDisplayBuffer = true;
    bool use24BitDepthBuffer = false;
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
};
PlayerShellSettings& GetPlayerShellSettings();

// The screen manager's allowed orientations from the player settings' autorotation flags
// (portrait, upside down, landscape right, landscape left).
void ApplyPlayerSettingsOrientations();
// The requested orientation of a player-settings default: 0 portrait, 1 upside down,
// 2 landscape right, 3 landscape left; any other value requests nothing.
void SetOrientationFromDefault(int defaultOrientation);

// Graphics.
bool IsGLESApiAllowed(int api);
GfxDevice* CreateDeviceForMainContext();
void FinishPendingRendering();
void SetBackBufferSurfaces(int api, RenderSurfaceHandle color, RenderSurfaceHandle depth);
// Cameras always draw to the main display.
inline RenderSurfaceHandle GetSecondaryDisplaySurfaces()
{
    return nullptr;
}

// Player-settings queries.
bool GetUse32BitDisplayBuffer();
bool GetUse24BitDepthBuffer();
bool GetUseOSAutorotation();
int GetTargetResolutionSetting();
int GetAccelerometerFrequency();
// The quality level's anti-aliasing (or the default without quality settings), clamped to 0..4.
int GetTargetAntiAliasing(int defaultValue);

// Displays and shell events.
struct ShellScreen
{
    intptr_t nativeHandle;
    bool available;
};
void UpdateDisplayList(const std::vector<ShellScreen>& screens);
void NotifyBannerActionFinished();
void NotifyBannerLoaded();
void NotifyInterstitialLoaded();
// A loop step: fires each pending shell event once, then clears every flag.
void DispatchPendingShellEvents();
