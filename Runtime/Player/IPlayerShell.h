#pragma once
// What the player asks of the application shell (Classes/): the graphics-ready and
// frame-presented callbacks, a changed target frame rate, the main display's GL context and the
// device for it, and the motion sensors. The application controller installs itself. The
// interface is its null form: no shell, so no context and no device can be made.

#include "Runtime/Objects/FrameTimings.h"

#include <string>

class GfxDevice;

// The frame record handed to the shell when a frame is presented: the player loop's time
// accumulators of the frame (the rendering time is the previous frame's), the device's frame
// timing, then its draw counters.
struct VornaFrameStats
{
    FrameTimings timings;
    double frameStartTime;
    double frameTime;
    int drawCalls;
    int batches;
    int triangles;
    int vertices;
    int renderTargetChanges;
};

class IPlayerShell
{
  public:
    virtual ~IPlayerShell() = default;

    // The graphics device exists; the shell sets up its surfaces for it.
    virtual void GraphicsInitialized() {}
    // A frame was presented; the shell shows it.
    virtual void FramePresented(const VornaFrameStats& /*stats*/) {}
    // Scripts changed the target frame rate (0 or below: every display refresh).
    virtual void FrameRateChanged(int /*framesPerSecond*/) {}
    // Creates the main display's GL context at the target resolution and reports its size and
    // API (2 or 3); false when it cannot.
    virtual bool CreateMainContext(int& /*width*/, int& /*height*/, int& /*api*/) { return false; }
    // The device for a context of that API; null without one. The caller takes ownership.
    virtual GfxDevice* CreateDevice(int /*api*/) { return nullptr; }
    // The accelerometer: started with graphics, polled before each frame.
    virtual void StartMotionSensors() {}
    virtual void PollMotionSensors() {}
    // A script asks for a screenshot of the next presented frame (file name under the documents
    // folder, super-size factor).
    virtual void RequestScreenshot(const std::string& /*fileName*/, int /*superSize*/) {}
};

// The installed shell, or the null form while there is none.
IPlayerShell& GetPlayerShell();
// Installs the shell (null: the null form again); returns the previous one (null for the null
// form). It must outlive its installation.
IPlayerShell* SetPlayerShell(IPlayerShell* shell);
