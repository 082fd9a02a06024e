/*
 * Brings sampler values into range and sends them to the device, working out the anisotropy from
 * the current process-wide limits at each Apply.
 */
#include "Runtime/Textures/GLTextureSettings.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Textures/TextureQuality.h"

#include <algorithm>

void GLTextureSettings::CheckConsistency()
{
    m_FilterMode = std::clamp(m_FilterMode, (int32_t)kTexFilterNearest, (int32_t)kTexFilterTrilinear);
    m_WrapMode = std::clamp(m_WrapMode, (int32_t)kTexWrapRepeat, (int32_t)kTexWrapClamp);
}

int GLTextureSettings::ComputeAnisoLevel() const
{
    if (m_Aniso == 0 || m_FilterMode == kTexFilterNearest)
        return 1;
    int minimum, maximum;
    GetAnisoLimits(minimum, maximum);
    // With limits 4 and 8, a level of 2 gives 4, 6 stays 6 and 16 gives 8. Levels of 0 have
    // already left, so a raised minimum doesn't reach them.
    if (m_Aniso < minimum)
        return minimum;
    return std::min(m_Aniso, maximum);
}

void GLTextureSettings::Apply(TextureID texture, int dimension, bool hasMipMaps, int colorSpace) const
{
    if (GfxDevice* device = GetTextureGfxDevice())
        device->SetTextureParams(texture, dimension, m_FilterMode, m_WrapMode, ComputeAnisoLevel(),
                                 hasMipMaps, colorSpace);
}
