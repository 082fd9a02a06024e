#pragma once

// A texture's sampler settings, as they are serialized ("GLTextureSettings") and sent to the
// device. The mip bias reaches shaders through the texture-environment users, not the sampler.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

enum TextureFilterMode : int32_t
{
    kTexFilterNearest = 0,
    kTexFilterBilinear = 1,
    kTexFilterTrilinear = 2,
};

enum TextureWrapMode : int32_t
{
    kTexWrapRepeat = 0,
    kTexWrapClamp = 1,
};

struct GLTextureSettings
{
    int32_t m_FilterMode = kTexFilterBilinear;
    // 0: no anisotropy.
    int32_t m_Aniso = 1;
    float m_MipBias = 0.0f;
    int32_t m_WrapMode = kTexWrapRepeat;

    void Reset() { *this = GLTextureSettings(); }
    // Filter into 0..2 and wrap into 0..1; anisotropy and bias are left alone.
    void CheckConsistency();
    // 1 without anisotropy or filtering, else m_Aniso within the process-wide limits.
    int ComputeAnisoLevel() const;
    // The sampler state of the device texture (nothing without a device); colorSpace 1 samples
    // as sRGB.
    void Apply(TextureID texture, int dimension, bool hasMipMaps, int colorSpace) const;

    static const char* GetTypeString() { return "GLTextureSettings"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_FilterMode, "m_FilterMode");
        transfer.Transfer(m_Aniso, "m_Aniso");
        transfer.Transfer(m_MipBias, "m_MipBias");
        transfer.Transfer(m_WrapMode, "m_WrapMode");
    }
};
