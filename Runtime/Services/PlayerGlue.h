#pragma once

// The entry points the shell drives the player through: start-up in four steps with their
// failure exits, one loop step per display-link tick, activity changes mapped to pause states,
// the device for the main context, the shell's surfaces, displays and shell events, and the
// player-settings questions of the shell. Main thread only.
//
// What these steps call of the player (runtime start, engine init, the loop, shutdown, pause
// state, quality and player settings, managed calls) comes through PlayerGlueHost, which the
// player installs at start-up.

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// The player settings the shell asks about.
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

// The frame record handed to the shell when a frame is presented: the player's frame timing,
// then the device's draw counters.
struct VornaFrameStats
{
    double frameStartTime;
    double frameTime;
    int drawCalls;
    int batches;
    int triangles;
    int vertices;
    int renderTargetChanges;
};

struct PlayerGlueHost
{
    void (*initializeRuntimeOnce)() = nullptr;
    void (*setupCommandLine)(int argc, const char** argv) = nullptr;
    bool (*startScriptingRuntime)(const std::vector<std::string>& assemblyFolders,
                                  const std::string& configFolder) = nullptr;
    bool (*playerInitEngineNoGraphics)(const std::string& dataPath, const std::string& bundlePath) = nullptr;
    bool (*playerInitEngineGraphics)() = nullptr;
    void (*gfxInited)() = nullptr;
    void (*startMotionSensors)() = nullptr;
    void (*pollMotionSensors)() = nullptr;
    void (*loadFirstLevel)() = nullptr;
    void (*playerLoop)() = nullptr;
    void (*playerShutdown)() = nullptr;
    void (*playerShutdownStatics)() = nullptr;
    // 0 running, 1 paused, 2 paused because the application is inactive.
    void (*changePauseState)(int state) = nullptr;
    int (*getPauseState)() = nullptr;
    int (*getTargetFrameRate)() = nullptr;
    // The current quality level's anti-aliasing sample count; false without quality settings.
    bool (*getQualityAntiAliasing)(int* samples) = nullptr;
    bool (*syncPlayerPrefs)() = nullptr;
    // Creates the main display's GL context at the target resolution and reports its size and
    // API (2 or 3); false when it cannot.
    bool (*createMainContext)(int* width, int* height, int* api) = nullptr;
    // The device for a context of that API (2 or 3); null without one.
    GfxDevice* (*makeDeviceForApi)(int api) = nullptr;
    // Hands a presented frame to the shell.
    void (*framePresented)(const VornaFrameStats& stats) = nullptr;
    // Invokes a cached managed static method without arguments.
    void (*invokeManagedStatic)(const char* className, const char* methodName) = nullptr;
    // Invokes the managed Display.RecreateDisplayList with the screens' native handles.
    void (*recreateDisplayList)(const std::vector<intptr_t>& screens) = nullptr;
    // Ends the process (std::exit when null).
    void (*exitProcess)(int status) = nullptr;
    PlayerShellSettings settings;
};

void SetPlayerGlueHost(const PlayerGlueHost& host);
PlayerGlueHost& GetPlayerGlueHost();

// Start-up, in the order the shell calls them. A failure prints its console line and ends the
// process with status 1.
int InitRuntimeAndCommandLine(int argc, const char** argv);
void StartPlayerWithoutGraphics(const std::string& bundlePath);
void StartPlayerGraphics();
void LoadFirstLevelAndStart();

// Frame.
void ProcessFrameInput();
void RunPlayerFrame();
void NotifyFramePresented(GfxDevice& device);
int GetDisplayLinkFrameRate();

// Activity.
void SetPlayerPaused(bool paused);
void RunFrameWhilePaused();
void ShutdownPlayerOnTerminate();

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
