/*
 * Checks, uploads and mipmaps six equal faces that lie one after another in a single Texture2D
 * buffer. InitTexture refuses a bad size before the base class sees it, so later steps use one
 * edge length for both sides and find face n at n * m_CompleteImageSize. UploadTexture sends the
 * whole buffer, then gives up the CPU copy of a texture that isn't readable, so RebuildMipMap has
 * to run before that upload.
 */
#include "Runtime/Textures/Cubemap.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Image/ImageUtilities.h"
#include "Runtime/Textures/TextureQuality.h"

VORNA_IMPLEMENT_OBJECT_CLASS(Cubemap, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(Cubemap)

Cubemap::Cubemap(MemoryLabel label, ObjectCreationMode mode)
    : Texture2D(label, mode), m_SourceTextures(kFaceCount)
{
}

Cubemap::~Cubemap() = default;

bool Cubemap::InitTexture(int width, int height, TextureFormat format, int flags, int, intptr_t nativeHandle)
{
    if (!::IsPowerOfTwo(width) || !::IsPowerOfTwo(height))
    {
        ErrorStringObject("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height)
    {
        ErrorStringObject("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    return Texture2D::InitTexture(width, width, format, flags, kFaceCount, nativeHandle);
}

void Cubemap::UploadTexture(bool force)
{
    if (GetGLWidth() != GetGLHeight() || m_ImageCount != kFaceCount)
        ErrorStringObject("GetGLWidth() != GetGLHeight() || m_ImageCount != 6", GetInstanceID());
    if (!m_TexData)
    {
        ErrorStringObject("No Texture memory available to upload", GetInstanceID());
        return;
    }
    GfxDevice* device = GetTextureGfxDevice();
    if (!device)
        return;
    const uint32_t flags = (force || !m_TextureUploaded) ? 1u : 0u;
    device->UploadTextureCube(m_TexID, m_TexData, kFaceCount * m_CompleteImageSize, m_CompleteImageSize,
                              GetGLWidth(), m_TextureFormat, CountMipmaps(), flags,
                              GetActiveTextureColorSpace());
    // Each upload replaces the wrap mode that was loaded or set, and does so before ApplySettings
    // so that the settings applied include it.
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    ApplySettings();
    m_TextureUploaded = true;
    if (!m_IsReadable)
    {
        FreeImageBuffer();
        m_CompleteImageSize = 0;
    }
}

void Cubemap::RebuildMipMap()
{
    if (!m_TexData || !m_MipMap)
        return;
    // Compressed pixels can't be averaged in place, so such a texture keeps the mip levels it has.
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (m_ImageCount != kFaceCount)
    {
        ErrorStringObject("Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    // Every face carries its own mip chain, so the chains are built one at a time.
    for (int face = 0; face < kFaceCount; ++face)
        CreateMipMaps(m_TexData + (size_t)face * m_CompleteImageSize, m_Width, m_Width, 1, m_TextureFormat);
}

Cubemap* NewCubemapFromCode(int mode, MemoryLabel label)
{
    Cubemap* cubemap = CreateObjectFromCode<Cubemap>(label);
    if (!cubemap)
        return nullptr;
    cubemap->Reset();
    cubemap->FinishLoading(mode);
    return cubemap;
}
