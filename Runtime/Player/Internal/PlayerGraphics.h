#pragma once
// The graphics device's frame protocol as the player uses it: without a device (before graphics
// start, in tests and tools) the state is valid, nothing is inside a frame and every step does
// nothing. Main thread.
#include <string>

bool HasGraphicsDevice();
bool IsGfxValidState();
// True when the device recovered (or there is none).
bool HandleGfxInvalidState();
bool IsGfxInsideFrame();
void GfxBeginFrame();
void GfxEndFrame();
void GfxPresentFrame();
void GfxResetFrameStats();
// Blocks until the device has finished all submitted work.
void GfxFinish();
// The device forgets its cached render state (after a level load).
void GfxResetCachedState();
// Empty when the GPU is supported.
std::string GetGpuUnsupportedReason();
