#pragma once
// Records what the OpenGL ES 2.0 device draws in some presented frames into a draw trace
// (GlesDrawTraceFile.h), for a program of its own to draw the same. While installed, the devices
// call GL through a table that keeps a copy of every buffer's and texture's contents (the only GL
// state that cannot be read back); in the traced frames each upload, clear and draw is written
// down with the state GL reports at that moment. Frames are counted by the device's
// PresentToDisplay, from 1. Calls outside the GL table (a context's own back-buffer set-up)
// are not seen. Main thread, before the device is made.

#include <cstdint>
#include <functional>
#include <string>

struct GlesDrawTrace;

struct GlesDrawTraceSettings
{
    // The first presented frame traced (1 or more) and how many follow it.
    int64_t firstFrame = 1;
    int64_t frameCount = 1;
    // Called once, on the main thread, when the last frame has been presented; the recording
    // table is gone by then.
    std::function<void(GlesDrawTrace&)> finished;
};

// Installs the recording table; a second call replaces the first recording.
void StartGlesDrawTrace(const GlesDrawTraceSettings& settings);
// Puts the process's table back and drops what was recorded (a run that ends before the last
// traced frame).
void StopGlesDrawTrace();
bool IsGlesDrawTraceActive();

// The device's present: counts the frame and, after the last traced one, hands the trace over.
void NoteGlesDrawTraceFramePresented();
