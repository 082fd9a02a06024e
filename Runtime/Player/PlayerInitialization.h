#pragma once
// The player in two halves and its end: the engine without graphics while the application
// launches, the graphics half on the first activation; the pause state, the quit and the
// shutdown; and the two player settings scripts change at run time. Main thread.
#include <string>

// Prints the step's message and returns false when "mainData" is missing or a step fails.
bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder);
void MapBuiltinResourceFiles(const std::string& applicationFolder);
bool InitializeEngine();
bool PlayerInitEngineGraphics();
// Runs once; later calls return true at once.
bool InitializeEngineGraphics();
bool IsEngineGraphicsInitialized();

enum PlayerPauseState : int
{
    kPlayerRunning = 0,
    kPlayerPaused = 1,
    kPlayerPausedInactive = 2,
};
void ChangePauseState(int state);
int GetPauseState();

// A script's quit (Application.Quit and CancelQuit) and the shell's: the input manager's flag,
// and the player's own where there is no input manager.
void SetPlayerQuitRequested(bool requested);
bool IsPlayerQuitRequested();
// False when a script cancelled the quit (never when forced).
bool NotifyApplicationQuit(bool forced);
bool PlayerShutdown(bool fullCleanup, bool forced);
void CleanupEngine();
void CleanupAllObjects();

bool GetRunInBackground();
void SetRunInBackground(bool value);
// -1 while not set. Setting it tells the shell (IPlayerShell::FrameRateChanged).
int GetTargetFrameRate();
void SetTargetFrameRate(int value);

// The version banner: "4.5.4f1 (<revision>)".
std::string GetEngineVersionText();
