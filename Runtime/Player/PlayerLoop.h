#pragma once
// One frame of the engine: every subsystem's step in a fixed order (see PlayerLoop.cpp), with
// the frame's timings accumulated into the frame-timing record and handed to the shell when
// the frame is presented. Main thread only.
#include <cstdint>

// True when the frame ran; false when it was skipped because the graphics device is in an
// invalid state. A nested call is refused with an error and returns true.
bool PlayerLoop();
// The camera and GUI rendering of one frame.
void RenderFrame();
// Presents the frame and zeroes the frame timings.
void ResetFrameTimings();
// Calls every native plug-in's render-event callback in registration order, each between the
// device's Begin- and EndPluginRendering (callbacks register with
// RegisterPluginRenderEventCallback, Runtime/GfxDevice/GfxDevice.h).
void SendPluginRenderEvent(int eventID);

// Frames run so far (wraps at 32 bits).
uint32_t GetPlayerLoopFrameCount();

// The frame's clock without a time manager (tests, tools): the time scale, and whether another
// fixed step runs. Null puts back the default: scale 1, no fixed step.
struct PlayerLoopClock
{
    float (*timeScale)();
    bool (*stepFixedTime)();
};
void SetPlayerLoopClock(const PlayerLoopClock* clock);
