/*
 * Keeps all levels of a volume texture in one memory buffer and mirrors them to the graphics
 * device on request. InitTexture and ReadImageData replace the buffer and delete the device copy,
 * which would no longer match it. Apply, FinishLoading and UploadToGfxDevice all end in
 * UploadTexture, which sets m_TextureUploaded; DeleteDeviceTexture clears it. Unloading from the
 * device leaves the buffer in place, so a later upload can restore the texture.
 */
#include "Runtime/Textures/Texture3D.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Textures/Image/ImageReference.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Image/ImageUtilities.h"
#include "Runtime/Textures/TextureQuality.h"

#include <algorithm>
#include <cstring>

VORNA_IMPLEMENT_OBJECT_CLASS(Texture3D, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(Texture3D)

namespace
{
bool IsTexture3DFormat(TextureFormat format)
{
    return format <= kTexFormatAlphaLum16 && IsValidTextureFormat(format);
}
} // namespace

Texture3D::Texture3D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

Texture3D::~Texture3D()
{
    FreeData();
    // The class is named because virtual dispatch in a destructor does not reach further derived
    // classes anyway.
    Texture3D::ReleaseGPUAndPhysicsResources();
}

// The null pointer is how RebuildMipMap, UploadTexture and ExtractImage know that there is no
// data. m_DataSize is left as it is, and ReadImageData relies on that: it frees first and then
// allocates by m_DataSize.
void Texture3D::FreeData()
{
    FreeWithLabel(m_Data, MemoryLabel::Texture);
    m_Data = nullptr;
}

bool Texture3D::ReleaseGPUAndPhysicsResources()
{
    DeleteDeviceTexture();
    return Texture::ReleaseGPUAndPhysicsResources();
}

void Texture3D::Reset()
{
    Texture::Reset();
    m_TextureSettings.Reset();
}

int64_t Texture3D::CalculateDataSize(int width, int height, int depth, TextureFormat format, bool mipMaps)
{
    const int levels = mipMaps ? CalculateMipMapCount(width, height, depth) : 1;
    int64_t total = 0;
    // Each side halves on its own and stops at 1. With mip maps, 4 x 2 x 1 at 4 bytes per pixel
    // takes 32 + 8 + 4 = 44 bytes. The cast on the first factor keeps the whole product in 64
    // bits.
    for (int i = 0; i < levels; ++i)
        total += (int64_t)GetBytesPerPixel(format) * std::max(1, width >> i) * std::max(1, height >> i) *
                 std::max(1, depth >> i);
    return total;
}

// Checks and allocation come before any change, so a false return leaves the previous texture
// intact. A failed allocation returns false without logging.
bool Texture3D::InitTexture(int width, int height, int depth, TextureFormat format, bool mipMaps)
{
    if (!::IsPowerOfTwo(width) || !::IsPowerOfTwo(height) || !::IsPowerOfTwo(depth))
    {
        ErrorStringObject("Texture3D has non-power of two size", GetInstanceID());
        return false;
    }
    if (!IsTexture3DFormat(format))
    {
        ErrorStringObject("Invalid texture format for Texture3D", GetInstanceID());
        return false;
    }
    if (width > kMaxSide || height > kMaxSide || depth > kMaxSide)
    {
        ErrorStringObject("Texture3D has out of range width / height / depth", GetInstanceID());
        return false;
    }
    const int64_t size = CalculateDataSize(width, height, depth, format, mipMaps);
    // One pixel more than the levels need is allocated; m_DataSize leaves it out.
    const size_t bytes = (size_t)(size + GetBytesPerPixel(format));
    uint8_t* buffer =
        static_cast<uint8_t*>(AllocateWithLabel(bytes, 32, MemoryLabel::Texture, kAllocateOptionMayFail));
    if (!buffer)
        return false;
    std::memset(buffer, 0xCD, bytes);
    FreeData();
    DeleteDeviceTexture();
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = (uint32_t)format;
    m_MipMap = mipMaps;
    m_Data = buffer;
    m_DataSize = (uint32_t)size;
    SetTexelSize(1.0f / width, 1.0f / height);
    return true;
}

int Texture3D::CountMipmaps() const
{
    return m_MipMap ? CalculateMipMapCount(m_Width, m_Height, m_Depth) : 1;
}

void Texture3D::Apply(bool updateMipmaps)
{
    // Rebuilding comes first, so the upload carries the new levels.
    if (updateMipmaps)
        RebuildMipMap();
    UploadTexture(false);
}

void Texture3D::RebuildMipMap()
{
    // Without mip maps the buffer ends after level 0, and building further levels would write past
    // it.
    if (!m_MipMap || !m_Data)
        return;
    if (IsCompressedTextureFormat((TextureFormat)m_Format))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    CreateMipMaps(m_Data, m_Width, m_Height, m_Depth, (TextureFormat)m_Format);
}

bool Texture3D::UploadTexture(bool force)
{
    GfxDevice* device = GetTextureGfxDevice();
    if (!device || !device->GetGraphicsCaps().has3DTextures || !m_Data)
        return false;
    // The last argument is 1 for a first or forced upload and 0 when an existing device copy is
    // refreshed.
    device->UploadTexture3D(m_TexID, m_Data, (int)m_DataSize, m_Width, m_Height, m_Depth, (int)m_Format,
                            CountMipmaps(), (force || !m_TextureUploaded) ? 1u : 0u);
    ApplySettings();
    m_TextureUploaded = true;
    return true;
}

void Texture3D::DeleteDeviceTexture()
{
    if (!m_TextureUploaded)
        return;
    if (GfxDevice* device = GetTextureGfxDevice())
        device->DeleteTexture(m_TexID);
    // Cleared even when no device exists, so the next upload counts as a first one.
    m_TextureUploaded = false;
}

void Texture3D::FinishLoading(int mode)
{
    Texture::FinishLoading(mode);
    // A texture made by code usually has no data yet at this point; its upload then waits for
    // Apply.
    if ((mode & ~kFinishLoadingFromCode) != 0 || m_Data)
        UploadTexture(false);
}

// The force argument is ignored, as the buffer stays in memory in either case.
void Texture3D::UnloadFromGfxDevice(bool)
{
    DeleteDeviceTexture();
}

void Texture3D::UploadToGfxDevice()
{
    UploadTexture(true);
}

bool Texture3D::ExtractImage(const ImageReference& destination, int) const
{
    if (!m_Data)
        return false;
    const TextureFormat format = (TextureFormat)m_Format;
    // The buffer starts with the first slice of level 0, so a flat image reference over m_Data
    // needs no offset or copy.
    destination.BlitImage(
        ImageReference(m_Width, m_Height, GetRowBytesFromWidthAndFormat(m_Width, format), format, m_Data),
        kBlitBilinear);
    return true;
}

// Called while reading, after the sides, format and m_DataSize have been filled in from the
// stream, so these are checked before memory is allocated by them.
void Texture3D::ReadImageData(uint32_t byteSize, uint8_t* (*readBytes)(void*, uint8_t*, uint32_t),
                              void* serializer)
{
    const TextureFormat format = (TextureFormat)m_Format;
    const bool validShape = ::IsPowerOfTwo(m_Width) && ::IsPowerOfTwo(m_Height) && ::IsPowerOfTwo(m_Depth) &&
                            m_Width <= kMaxSide && m_Height <= kMaxSide && m_Depth <= kMaxSide &&
                            IsTexture3DFormat(format);
    const bool empty = byteSize == 0 && m_DataSize == 0;
    // A bad shape stops the test before its size is computed. The stored size must equal the
    // incoming bytes and cover all levels: 2 x 2 x 2 at 4 bytes without mip maps needs 32, so 16
    // is refused, while a surplus is accepted.
    const bool fits = validShape && byteSize == m_DataSize &&
                      (int64_t)m_DataSize >= CalculateDataSize(m_Width, m_Height, m_Depth, format, m_MipMap);
    FreeData();
    DeleteDeviceTexture();
    if (!empty && fits)
    {
        m_Data = static_cast<uint8_t*>(AllocateWithLabel((size_t)m_DataSize + GetBytesPerPixel(format), 32,
                                                         MemoryLabel::Texture, kAllocateOptionMayFail));
    }
    // A null m_Data here means empty, refused or failed allocation alike.
    if (m_Data)
        readBytes(serializer, m_Data, byteSize);
    else
    {
        // The serializer still gets the same byte count, now with no target, so the transfer takes
        // place even though the data is dropped.
        readBytes(serializer, nullptr, byteSize);
        if (!empty)
            ErrorStringObject(
                FormatString("Texture3D '%s': its image data (%u bytes) does not match its size %d x %d "
                             "x %d, format %u and mip maps; the data is dropped",
                             GetName(), byteSize, m_Width, m_Height, m_Depth, m_Format),
                GetInstanceID());
        m_DataSize = 0;
    }
    // Sides from the stream may be zero or negative, so the division is guarded.
    SetTexelSize(m_Width > 0 ? 1.0f / m_Width : 1.0f, m_Height > 0 ? 1.0f / m_Height : 1.0f);
}

Texture3D* NewTexture3DFromCode(int mode, MemoryLabel label)
{
    Texture3D* texture = CreateObjectFromCode<Texture3D>(label);
    if (!texture)
        return nullptr;
    texture->Reset();
    texture->FinishLoading(mode);
    return texture;
}
