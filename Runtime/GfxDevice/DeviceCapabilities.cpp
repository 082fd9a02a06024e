#include "Runtime/GfxDevice/DeviceCapabilities.h"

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
