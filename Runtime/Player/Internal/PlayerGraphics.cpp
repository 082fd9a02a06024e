/*
 * Forwards the player's frame steps to the current graphics device. The device is looked up anew
 * on every call and never kept, so it may appear or go away between two steps.
 */
#include "Runtime/Player/Internal/PlayerGraphics.h"

#include "Runtime/GfxDevice/GfxDevice.h"

bool HasGraphicsDevice()
{
    return GetGfxDevicePtr() != nullptr;
}

bool IsGfxValidState()
{
    GfxDevice* device = GetGfxDevicePtr();
    return !device || device->IsValidState();
}

bool HandleGfxInvalidState()
{
    GfxDevice* device = GetGfxDevicePtr();
    return !device || device->HandleInvalidState();
}

bool IsGfxInsideFrame()
{
    // The test is joined with && here and with || in the two state checks above, so a missing
    // device gives false here and true there.
    GfxDevice* device = GetGfxDevicePtr();
    return device && device->IsInsideFrame();
}

void GfxBeginFrame()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->BeginFrame();
}

void GfxEndFrame()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->EndFrame();
}

void GfxPresentFrame()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->PresentFrame(0);
}

void GfxResetFrameStats()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->ResetFrameStats();
}

void GfxFinish()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->FinishRendering();
}

void GfxResetCachedState()
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->InvalidateState();
}

std::string GetGpuUnsupportedReason()
{
    // The devices of this build support every GPU they can be made on.
    return std::string();
}
