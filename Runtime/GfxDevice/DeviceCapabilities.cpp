/*
 * Provides the capability record with its default format tables, a memory query and the light
 * pre-pass rule.
 */
#include "Runtime/GfxDevice/DeviceCapabilities.h"

#include <unistd.h>

DeviceCapabilities::DeviceCapabilities()
{
    for (int i = 0; i < kTextureFormatCount; ++i)
        textureFormats[i] = i <= 14;
    for (int i = 0; i < kRenderTextureFormatCount; ++i)
        renderTextureFormats[i] = i == 7 || i == 9;
}

DeviceCapabilities& GetDeviceCapabilities()
{
    static DeviceCapabilities s_DeviceCapabilities;
    return s_DeviceCapabilities;
}

int QueryPhysicalMemoryMB()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Multiplied in 64 bits, then shifted from bytes to MB: 262144 pages of 4096 bytes give 1024.
    return (int)(((long long)pages * pageSize) >> 20);
}

void DeriveLightPrePassSupport(DeviceCapabilities& caps, int physicalMB)
{
    // A physicalMB of 0 means unknown and passes.
    caps.hasLightPrePass = caps.shaderLevel >= 30 && caps.hasRenderTextures && caps.renderTextureFormats[1] &&
                           caps.hasDepthStencilTextures && caps.hasTwoSidedStencil &&
                           (physicalMB >= 450 || physicalMB == 0);
}
