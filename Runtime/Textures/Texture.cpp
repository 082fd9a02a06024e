/*
 * Implements the state shared by texture classes: the device texture ID, the sampler settings and
 * the link to the texture environments that bind it. The setters store a changed value and then
 * call ApplySettings, which sends the current members to the device and the mip bias to the users.
 */
#include "Runtime/Textures/Texture.h"

#include "Runtime/Core/Math/ActiveColorSpace.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Textures/TextureQuality.h"

#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(Texture, kAbstractClass)

Texture::Texture(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // Without a device the ID stays 0, which the release below takes as nothing to free.
    if (GfxDevice* device = GetTextureGfxDevice())
        m_TexID = device->CreateTextureID();
}

Texture::~Texture()
{
    Texture::ReleaseGPUAndPhysicsResources();
}

// May run more than once, for instance before destruction and again from the destructor: the ID is
// zeroed and the user list emptied. Users are removed from the back, so the index passed is that
// of the last one.
bool Texture::ReleaseGPUAndPhysicsResources()
{
    if (m_TexID != 0)
    {
        if (GfxDevice* device = GetTextureGfxDevice())
            device->FreeTextureID(m_TexID);
        m_TexID = 0;
    }
    // Every texture environment that binds the texture lets go of it.
    while (!GetTexEnvUsers().empty())
        RemoveTexEnvUser(GetTexEnvUsers().back(), (int)GetTexEnvUsers().size() - 1);
    return true;
}

void Texture::Reset()
{
    NamedObject::Reset();
    m_LightmapFormat = 0;
    m_ColorSpace = 0;
}

void Texture::CheckConsistency()
{
    NamedObject::CheckConsistency();
    m_TextureSettings.CheckConsistency();
}

int Texture::GetActiveTextureColorSpace() const
{
    return GetActiveColorSpace() == 1 ? m_ColorSpace : 0;
}

void Texture::ApplySettings()
{
    m_TextureSettings.Apply(m_TexID, GetDimension(), HasMipMap(), GetActiveTextureColorSpace());
    NotifyMipBiasChanged();
}

// The value is stored before ApplySettings, which reads the members. Code that edits GetSettings()
// directly has to call ApplySettings itself.
void Texture::SetFilterMode(int mode)
{
    if (m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
    if (m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySettings();
}

void Texture::SetMipMapBias(float bias)
{
    if (m_TextureSettings.m_MipBias == bias)
        return;
    m_TextureSettings.m_MipBias = bias;
    ApplySettings();
}

void Texture::SetLightmapFormat(int format)
{
    if (m_LightmapFormat == format)
        return;
    m_LightmapFormat = format;
    ApplySettings();
}

void Texture::SetStoredColorSpace(int colorSpace)
{
    if (m_ColorSpace == colorSpace)
        return;
    m_ColorSpace = colorSpace;
    ApplySettings();
}

bool Texture::CorrectVerticalTexelSize(Texture* texture, bool upright)
{
    GfxDevice* device = GetTextureGfxDevice();
    // GL samples a render texture the way it was drawn: nothing to correct.
    if (!texture || !device || device->UsesOpenGLTextureCoords())
        return true;
    const float size = texture->m_TexelSizeY;
    const bool wasNegative = size < 0.0f;
    // With size -0.01, upright gives 0.01 and returns false; not upright keeps -0.01 and returns
    // true. The sign is read before it is overwritten.
    texture->m_TexelSizeY = upright ? std::fabs(size) : -std::fabs(size);
    return wasNegative && !upright;
}
