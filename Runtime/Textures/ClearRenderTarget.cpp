/*
 * Forwards the clear, arguments unchanged, to whatever device GetGfxDevicePtr returns at that
 * moment.
 */
#include "Runtime/Textures/ClearRenderTarget.h"

#include "Runtime/GfxDevice/GfxDevice.h"

void ClearRenderTarget(unsigned int clearFlags, const float colour[4], float depth, int stencil)
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->Clear(clearFlags, colour, depth, stencil);
}
