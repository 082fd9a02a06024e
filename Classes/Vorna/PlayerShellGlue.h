#pragma once
// The plain entry points the shell drives the engine through: start-up in steps, one frame per
// display-link tick, pause on activity changes and the quit paths. A failed start-up step
// reports its status instead of ending the process, so the host loop can end the run.
#include <string>

enum class PlayerFrameResult
{
    Skipped, // paused
    Ran,
    Quit, // a script asked to quit: the player is shut down, the run ends with status 0
};

class PlayerShellGlue
{
  public:
    virtual ~PlayerShellGlue() = default;

    // 0 on success, else the exit status (after the failure's console line).
    virtual int StartPlayerWithoutGraphics(const std::string& applicationFolder) = 0;
    virtual int StartPlayerGraphics() = 0;
    virtual void LoadFirstLevelAndStart() = 0;

    virtual void ProcessFrameInput() = 0;
    virtual PlayerFrameResult RunPlayerFrame() = 0;
    virtual void SetPlayerPaused(bool paused) = 0;
    virtual void RunFrameWhilePaused() = 0;
    virtual void ShutdownPlayerOnTerminate() = 0;
    // What a script's quit does: the next frame ends the player.
    virtual void RequestQuit() = 0;
    // The display link's rate: the target frame rate, 30 when not above 0, at most 60.
    virtual int GetDisplayLinkFrameRate() = 0;
};

// The platform glue's entry points, with the player and this shell installed as its host.
PlayerShellGlue& GetPlayerShellGlue();
