#include "Runtime/Player/QualitySetting.h"

#include <algorithm>

namespace
{
int ClampWithoutThree(int value)
{
    value = std::clamp(value, 1, 4);
    return value == 3 ? 2 : value;
}

int SnapAntiAliasing(int value)
{
    if (value <= 1)
        return 0;
    if (value <= 3)
        return 2;
    if (value <= 7)
        return 4;
    return 8;
}
} // namespace

void QualitySetting::Clamp()
{
    pixelLightCount = std::max(pixelLightCount, 0);
    shadows = std::clamp(shadows, 0, 2);
    shadowResolution = std::clamp(shadowResolution, 0, 3);
    shadowProjection = std::clamp(shadowProjection, 0, 1);
    shadowCascades = ClampWithoutThree(shadowCascades);
    // Written so that NaN from a damaged file also becomes 0.
    if (!(shadowDistance >= 0.0f))
        shadowDistance = 0.0f;
    blendWeights = ClampWithoutThree(blendWeights);
    textureQuality = std::clamp(textureQuality, 0, 10);
    anisotropicTextures = std::clamp(anisotropicTextures, 0, 3);
    antiAliasing = SnapAntiAliasing(antiAliasing);
    vSyncCount = std::clamp(vSyncCount, 0, 2);
    if (!(lodBias > 0.0f))
        lodBias = 0.0f;
    maximumLODLevel = std::clamp(maximumLODLevel, 0, 7);
}
