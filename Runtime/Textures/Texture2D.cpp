/*
 * Keeps a texture's pixels in one CPU buffer and sends them to the graphics device under one or
 * two texture IDs. Pixels arrive through InitTexture or, when loading, ReadImageData; both then
 * recompute the device size and the power-of-two state from the data size. UploadTexture is the
 * central step: it picks the original pixels or temporary resized copies, uploads them, sets the
 * uploaded flags and drops the buffer of a texture that is not readable. Those flags decide what
 * DeleteDeviceTextures deletes, whether an upload counts as a first one, and which ID
 * GetUnscaledTextureID returns.
 */
#include "Runtime/Textures/Texture2D.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Textures/Image/BlockDecompression.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Image/ImageUtilities.h"
#include "Runtime/Textures/Image/OwnedImage.h"
#include "Runtime/Textures/Internal/TextureUploadQueue.h"
#include "Runtime/Textures/TextureQuality.h"

#include <algorithm>
#include <cstring>

// Sections: construction and sizing; updating; upload; loading; serialization.

VORNA_IMPLEMENT_OBJECT_CLASS(Texture2D, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(Texture2D)

// ---- construction and sizing -------------------------------------------------------------------

Texture2D::Texture2D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    // The second ID is reserved here, but UploadTexture fills it only when the data size and the
    // device size differ. Without a device it stays 0, which the release code reads as no ID to
    // give back.
    if (GfxDevice* device = GetTextureGfxDevice())
        m_UnscaledTexID = device->CreateTextureID();
}

Texture2D::~Texture2D()
{
    // Leaving the queue comes first: ThreadAwake put this pointer there, and a later drain would
    // otherwise reach a destroyed object.
    RemoveFromTextureUploadQueue(this);
    FreeImageBuffer();
    Texture2D::ReleaseGPUAndPhysicsResources();
}

bool Texture2D::ReleaseGPUAndPhysicsResources()
{
    // The device textures are deleted while their IDs are still held. Zeroing the ID afterwards
    // keeps a second call, such as the destructor's after an explicit release, from freeing it
    // twice.
    DeleteDeviceTextures();
    if (m_UnscaledTexID != 0)
    {
        if (GfxDevice* device = GetTextureGfxDevice())
            device->FreeTextureID(m_UnscaledTexID);
        m_UnscaledTexID = 0;
    }
    return Texture::ReleaseGPUAndPhysicsResources();
}

void Texture2D::Reset()
{
    Texture::Reset();
    m_TextureSettings.Reset();
}

MemoryLabel Texture2D::GetImageBufferLabel() const
{
    // Worked out from the object's own label on each call, so allocation and release agree as long
    // as both ask here. A buffer handed to InitTextureInternal must carry this label, because
    // FreeImageBuffer releases it under it.
    return GetMemoryLabel() == MemoryLabel::TextureCache ? MemoryLabel::TextureCache : MemoryLabel::Texture;
}

void Texture2D::FreeImageBuffer()
{
    FreeWithLabel(m_TexData, GetImageBufferLabel());
    m_TexData = nullptr;
}

int Texture2D::CalculateGLTextureSize(int side, bool mipMaps, TextureFormat format)
{
    const int multiple = GetTextureSizeAllowedMultiple(format);
    // Rounds up to the multiple: with a multiple of 4, side 5 gives (5 + 3) / 4 * 4 = 8, and side
    // 100 stays 100. If a power of two is then required, 100 becomes 128.
    int size = (side + multiple - 1) / multiple * multiple;
    const int npot = GetTextureGraphicsCaps().npotSupport;
    // Compressed formats need a power of two even under restricted support; for the rest the
    // mip-dependent check below decides.
    if (IsCompressedTextureFormat(format) && (npot == kNPOTNone || npot == kNPOTRestricted))
        size = NextPowerOfTwo(size);
    if (!IsNPOTAllowed(mipMaps))
        size = NextPowerOfTwo(size);
    return size;
}

void Texture2D::UpdatePOTStatus()
{
    m_PowerOfTwo = ::IsPowerOfTwo(m_Width) && ::IsPowerOfTwo(m_Height);
    // This overwrites the stored wrap mode, so a later change to a power-of-two size does not
    // bring the previous mode back.
    if (!m_PowerOfTwo && !m_MipMap && GetTextureGraphicsCaps().npotSupport == kNPOTRestricted)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

void Texture2D::UpdateDeviceSize()
{
    m_GLWidth = CalculateGLTextureSize(m_Width, m_MipMap, m_TextureFormat);
    m_GLHeight = CalculateGLTextureSize(m_Height, m_MipMap, m_TextureFormat);
    // A side of 0 gives a texel size of 1 instead of a division by zero. PrepareImagesForUpload
    // replaces these values with those of the data size when the pixels go up unchanged.
    SetTexelSize(m_GLWidth > 0 ? 1.0f / m_GLWidth : 1.0f, m_GLHeight > 0 ? 1.0f / m_GLHeight : 1.0f);
}

bool Texture2D::InitTexture(int width, int height, TextureFormat format, int flags, int imageCount,
                            intptr_t nativeHandle)
{
    // The unsigned cast lets one comparison catch both ends: -1 becomes 4294967295 and fails like
    // 10001 does. A side of 0 passes.
    if ((uint32_t)width > (uint32_t)kMaxTextureSide || (uint32_t)height > (uint32_t)kMaxTextureSide)
    {
        ErrorStringObject("Texture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ErrorStringObject("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    const bool mipMaps = (flags & kInitMipMaps) != 0;
    // Sizes are computed in 64 bits so the limit check below sees the true total: two images of
    // 10000 x 10000 at 16 bytes per pixel make 3200000000 bytes, beyond INT32_MAX, and are
    // refused.
    const int64_t imageSize =
        mipMaps ? CalculateMipChainSize64(width, height, format, CalculateMipMapCount(width, height, 1))
                : CalculateImageSize64(width, height, format);
    const int64_t total = imageSize * imageCount;
    // Uncompressed buffers get one spare pixel after the last image. It is not counted in
    // m_CompleteImageSize, so image offsets do not change.
    const int padding = IsCompressedTextureFormat(format) ? 0 : GetBytesPerPixel(format);
    if (imageCount < 0 || total > INT32_MAX || total + padding > INT32_MAX)
        return false;

    uint8_t* buffer = nullptr;
    if (nativeHandle != 0)
    {
        if (GfxDevice* device = GetTextureGfxDevice())
            device->RegisterNativeTexture(m_TexID, nativeHandle);
    }
    else
    {
        // At least one byte is requested, so an uncompressed or compressed texture with no images
        // or no area still has a real buffer.
        const size_t bytes = (size_t)std::max<int64_t>(total + padding, 1);
        buffer = static_cast<uint8_t*>(AllocateWithLabel(bytes, 32, GetImageBufferLabel()));
        if (!buffer)
            return false;
        std::memset(buffer, 0xCD, bytes);
    }

    // The size, format and buffer members change only from here on, which is why the refusals
    // above leave them as they were.
    InitTextureInternal(width, height, format, (int32_t)imageSize, buffer, flags, imageCount);
    return true;
}

void Texture2D::InitTextureInternal(int width, int height, TextureFormat format, int32_t imageSize,
                                    uint8_t* buffer, int flags, int imageCount)
{
    if (!(flags & kInitKeepDeviceTextures))
        DeleteDeviceTextures();
    // The old buffer is freed before the new one is taken over, so the caller must never pass the
    // current m_TexData as buffer.
    FreeImageBuffer();
    // The dimension returns to 2D whatever the image count; code that wants another dimension has
    // to set it after this call.
    m_TextureDimension = kTexDim2D;
    m_Width = width;
    m_Height = height;
    m_TextureFormat = format;
    m_CompleteImageSize = imageSize;
    m_TexData = buffer;
    m_MipMap = (flags & kInitMipMaps) != 0;
    m_InitFlags = flags;
    m_ImageCount = imageCount;
    // Both updates read the size, format and mip flag stored above, so they have to come last.
    UpdatePOTStatus();
    UpdateDeviceSize();
}

bool Texture2D::ResizeWithFormat(int width, int height, TextureFormat format, bool mipMaps)
{
    if (!m_IsReadable)
    {
        ErrorStringObject("Texture is not readable.", GetInstanceID());
        return false;
    }
    if (IsCompressedTextureFormat(format))
    {
        ErrorStringObject("Can't resize to a compressed texture format", GetInstanceID());
        return false;
    }
    // The init flags are rebuilt from mipMaps alone: a kInitDeviceFlag given earlier is lost, and
    // several images shrink to one.
    return InitTexture(width, height, format, mipMaps ? kInitMipMaps : 0, 1);
}

TextureID Texture2D::GetUnscaledTextureID() const
{
    // Falls back to the main ID while there is no second device texture, so callers get a usable
    // ID when the pixels went up unscaled.
    return m_UnscaledTextureUploaded ? m_UnscaledTexID : m_TexID;
}

bool Texture2D::AllowsNPOTSize() const
{
    const GraphicsCaps& caps = GetTextureGraphicsCaps();
    if (caps.npotSupport == kNPOTNone)
        return false;
    if (caps.npotSupport == kNPOTRestricted && caps.npotRestrictedExcludesCompressed &&
        IsCompressedTextureFormat(m_TextureFormat))
        return false;
    return IsNPOTAllowed(HasMipMap());
}

int Texture2D::CountMipmaps() const
{
    // Counts the levels of the device size, not of the stored data. Data of 5 x 5 on an 8 x 8
    // device texture has levels 8, 4, 2, 1 on the device, while the stored chain ends sooner;
    // ChooseSourceLevel bridges the difference.
    return m_MipMap ? CalculateMipMapCount(m_GLWidth, m_GLHeight, 1) : 1;
}

ImageReference Texture2D::GetImageReference(int imageIndex, int mipLevel) const
{
    if (!m_TexData || IsCompressedTextureFormat(m_TextureFormat) || imageIndex < 0 ||
        imageIndex >= m_ImageCount)
        return ImageReference();
    // Shifting a 32-bit int by 32 or more is undefined in C++, hence the cap; the sides bottom out
    // at 1 anyway.
    const int shift = std::min(mipLevel, 31);
    const int width = std::max(1, m_Width >> shift), height = std::max(1, m_Height >> shift);
    // Skips whole images, then the levels before the wanted one. For 8 x 8 at 4 bytes per pixel,
    // level 2 starts 256 + 64 = 320 bytes into its image. The level is not checked here, so it
    // must exist in the stored chain.
    uint8_t* data = m_TexData + (size_t)imageIndex * m_CompleteImageSize +
                    CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
    return ImageReference(width, height, GetRowBytesFromWidthAndFormat(width, m_TextureFormat),
                          m_TextureFormat, data);
}

// ---- updating ----------------------------------------------------------------------------------

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    // Has to precede the upload, since UploadTexture looks at m_IsReadable at its end to decide
    // whether the pixels are dropped.
    if (makeNoLongerReadable)
        MakeNoLongerReadable();
    // Compressed textures take the second path even when mip maps were asked for, because
    // RebuildMipMap refuses them with an error.
    if (!IsCompressedTextureFormat(m_TextureFormat) && updateMipmaps)
        UpdateImageData();
    else
        UpdateImageDataDontTouchMipmap();
}

void Texture2D::UpdateImageData()
{
    // The levels are rebuilt in the CPU buffer, so this must run before the upload, which may free
    // that buffer.
    RebuildMipMap();
    UploadTexture(false);
}

void Texture2D::UpdateImageDataDontTouchMipmap()
{
    UploadTexture(false);
}

void Texture2D::RebuildMipMap()
{
    if (!m_TexData || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    // Each image owns a full chain, so its smaller levels are generated from its own level 0 at
    // its own offset.
    for (int image = 0; image < m_ImageCount; ++image)
        CreateMipMaps(m_TexData + (size_t)image * m_CompleteImageSize, m_Width, m_Height, 1, m_TextureFormat);
}

// ---- upload ------------------------------------------------------------------------------------

int Texture2D::ChooseSourceLevel(int destinationWidth, int destinationHeight) const
{
    const int level = CalculateMipLevelForSize(m_Width, m_Height, destinationWidth, destinationHeight);
    // The wanted level is capped at the last stored one, as a destination may be smaller than any
    // level the data holds; without mip maps the answer is level 0.
    return m_MipMap ? std::min(level, CalculateMipMapCount(m_Width, m_Height, 1) - 1) : 0;
}

bool Texture2D::ExtractImageInternal(const ImageReference& destination, bool scale, int imageIndex) const
{
    if (!m_TexData)
    {
        ErrorStringObject("Texture is not accessible.", GetInstanceID());
        return false;
    }
    // The source level follows from the destination's size, not from a level number, so a caller
    // filling a chain just passes each level's size.
    const int level = ChooseSourceLevel(destination.GetWidth(), destination.GetHeight());
    const int width = std::max(1, m_Width >> level), height = std::max(1, m_Height >> level);
    auto blitLevel = [&](const ImageReference& source)
    {
        if (scale)
            destination.BlitImage(source, kBlitBilinear);
        else
        {
            // Keeps pixels at their own scale: a 5 x 5 level lands in the corner of an 8 x 8
            // destination, and the padding then covers the remaining columns and rows from its
            // edges.
            destination.BlitImage(source, kBlitCopy);
            PadImageEdges(destination, width, height);
        }
    };
    if (!IsCompressedTextureFormat(m_TextureFormat))
    {
        blitLevel(GetImageReference(imageIndex, level));
        return true;
    }
    // Small levels are stored at the format's minimum size: decode that, then keep the corner.
    const int minimum = GetMinimumTextureMipSize(m_TextureFormat);
    // Rounds up to whole 4-pixel blocks after applying the minimum. Width 5 with a minimum of 4
    // gives 8; width 2 with a minimum of 8 also gives 8.
    const int decodedWidth = (std::max(width, minimum) + 3) / 4 * 4;
    const int decodedHeight = (std::max(height, minimum) + 3) / 4 * 4;
    OwnedImage decoded(decodedWidth, decodedHeight, kTexFormatRGBA32);
    const uint8_t* source = m_TexData + (size_t)imageIndex * m_CompleteImageSize +
                            CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, level);
    if (decoded.IsEmpty() ||
        !DecompressPVRTCAndETC2Thunk(m_TextureFormat, width, height, source, decodedWidth, decodedHeight,
                                     decoded.GetImageData(), 0))
        return false;
    // Clips away the rows and columns that exist only through that rounding, so they cannot bleed
    // into the scaled or padded result.
    blitLevel(decoded.ClipImage(0, 0, width, height));
    return true;
}

bool Texture2D::ExtractImage(const ImageReference& destination, int imageIndex) const
{
    return ExtractImageInternal(destination, true, imageIndex);
}

void Texture2D::CopyCompressedMip(uint8_t* destination, int width, int height, int imageIndex) const
{
    if (!m_TexData)
    {
        ErrorStringObject("Texture data can not be accessed", GetInstanceID());
        return;
    }
    // Uses the same level choice as ExtractImageInternal, which keeps the padded blocks and the
    // scaled copy on the same source level.
    const int level = ChooseSourceLevel(width, height);
    const uint8_t* source = m_TexData + (size_t)imageIndex * m_CompleteImageSize +
                            CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, level);
    CopyBlockCompressedImage(m_TextureFormat, source, std::max(1, m_Width >> level),
                             std::max(1, m_Height >> level), destination, width, height, true);
}

bool Texture2D::AllocateUploadImage(UploadImage& image, TextureFormat format)
{
    // Both copies take the texture's device size, so a compressed texture is never sent at a size
    // that is no multiple of its blocks, even as its decoded copy.
    image.format = format;
    image.width = m_GLWidth;
    image.height = m_GLHeight;
    image.imageSize = m_MipMap ? CalculateFullMipChainSize(image.width, image.height, format)
                               : CalculateImageSize(image.width, image.height, format);
    // One allocation holds the images back to back, each with its levels, in the layout of
    // m_TexData. The max keeps room for one image when the count is 0.
    const size_t bytes = (size_t)image.imageSize * (size_t)std::max(m_ImageCount, 1);
    image.data = static_cast<uint8_t*>(AllocateWithLabel(bytes + 16, 32, MemoryLabel::Texture));
    image.owned = true;
    return image.data != nullptr;
}

void Texture2D::FreeUploadImage(UploadImage& image)
{
    // Images that merely point at m_TexData have owned set to false and must not be freed here.
    // Clearing the flag makes a repeated call harmless.
    if (image.owned)
        FreeWithLabel(image.data, MemoryLabel::Texture);
    image.data = nullptr;
    image.owned = false;
}

void Texture2D::FillUploadImageMip(const UploadImage& scaled, const UploadImage& padded, int image, int level)
{
    // Offsets are worked out separately for the two copies, since their formats may differ: the
    // scaled one of a compressed texture is RGBA32, while the padded one keeps the blocks.
    const int shift = std::min(level, 31);
    auto levelOf = [&](const UploadImage& upload, int& width, int& height) -> uint8_t*
    {
        width = std::max(1, upload.width >> shift);
        height = std::max(1, upload.height >> shift);
        return upload.data + (size_t)image * upload.imageSize +
               CalculateMipChainSize(upload.width, upload.height, upload.format, level);
    };
    int width, height;
    uint8_t* scaledLevel = levelOf(scaled, width, height);
    // A level that cannot be extracted (a block format without a decoder) goes up cleared.
    if (!ExtractImageInternal(ImageReference(width, height,
                                             GetRowBytesFromWidthAndFormat(width, scaled.format),
                                             scaled.format, scaledLevel),
                              true, image))
        std::memset(scaledLevel, 0, (size_t)CalculateImageSize(width, height, scaled.format));
    uint8_t* paddedLevel = levelOf(padded, width, height);
    // Compressed data is padded by copying blocks without decoding, so this copy can succeed for a
    // format that the scaled copy had to clear.
    if (IsCompressedTextureFormat(m_TextureFormat))
        CopyCompressedMip(paddedLevel, width, height, image);
    else
        ExtractImageInternal(ImageReference(width, height,
                                            GetRowBytesFromWidthAndFormat(width, padded.format),
                                            padded.format, paddedLevel),
                             false, image);
}

void Texture2D::PrepareImagesForUpload(UploadImage& scaled, UploadImage& padded)
{
    // Both start as borrowed views of the texture's own buffer, which is also the final result
    // when no resizing is needed.
    scaled = {m_TexData, m_Width, m_Height, m_TextureFormat, m_CompleteImageSize, false};
    padded = scaled;
    const int multiple = GetTextureSizeAllowedMultiple(m_TextureFormat);
    // With a multiple of 4, 130 x 64 needs copies because 130 % 4 is 2. A size of 100 x 60 passes
    // that test but still needs copies if the device refuses sizes that are not powers of two.
    // Both sides must be non-zero here; UploadTexture has turned such textures away earlier.
    if (m_Width % multiple == 0 && m_Height % multiple == 0 && (m_PowerOfTwo || AllowsNPOTSize()))
    {
        SetTexelSize(1.0f / m_Width, 1.0f / m_Height);
        return;
    }
    if (!AllocateUploadImage(scaled, IsCompressedTextureFormat(m_TextureFormat) ? kTexFormatRGBA32
                                                                                : m_TextureFormat) ||
        !AllocateUploadImage(padded, m_TextureFormat))
    {
        // Either allocation may have failed. Freeing through the owned flag covers both cases: a
        // padded image that was never allocated is still a borrowed view and is left alone.
        FreeUploadImage(scaled);
        FreeUploadImage(padded);
        scaled = {m_TexData, m_Width, m_Height, m_TextureFormat, m_CompleteImageSize, false};
        padded = scaled;
        return;
    }
    const int levels = CountMipmaps();
    for (int image = 0; image < m_ImageCount; ++image)
        for (int level = 0; level < levels; ++level)
            FillUploadImageMip(scaled, padded, image, level);
}

int Texture2D::UploadDimension() const
{
    return m_TextureDimension == 1 ? kTexDim2D : m_TextureDimension;
}

void Texture2D::UploadPlaceholderTexel(bool force)
{
    // The flag limits the warning to one per texture. ReadImageData sets it beforehand when it has
    // already logged why the pixels were dropped.
    if (!m_NoPixelsReported)
    {
        m_NoPixelsReported = true;
        ReportLogMessage(FormatString("Texture2D '%s' has no pixels (%d x %d); it is drawn plain grey",
                                      GetName(), m_Width, m_Height),
                         0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
    }
    GfxDevice* device = GetTextureGfxDevice();
    if (!device || (m_TextureUploaded && !force))
        return;
    // A texel of its own, so the ID never samples whatever the unit held before.
    static const uint8_t kGrey[4] = {128, 128, 128, 128};
    device->UploadTexture2D(m_TexID, kTexDim2D, kGrey, (int)sizeof kGrey, 1, 1, kTexFormatRGBA32, 1, 1u, 0,
                            m_LightmapFormat, GetActiveTextureColorSpace());
    // Marks the grey texel as a normal upload, so DeleteDeviceTextures removes it and an unforced
    // call does not send it again.
    m_TextureUploaded = true;
}

void Texture2D::UploadTexture(bool force)
{
    // Tested before the missing-buffer check, because a texture emptied by ReadImageData has
    // neither size nor pixels and should show the placeholder, not log an error.
    if (m_Width == 0 || m_Height == 0)
    {
        UploadPlaceholderTexel(force);
        return;
    }
    if (!m_TexData)
    {
        ErrorStringObject("No Texture memory available to upload", GetInstanceID());
        return;
    }
    GfxDevice* device = GetTextureGfxDevice();
    if (!device)
        return;
    UploadImage scaled, padded;
    PrepareImagesForUpload(scaled, padded);
    const int mipCount = CountMipmaps();
    // At least one level stays: with 4 levels and a limit of 5, 3 are skipped; with a single
    // level, none.
    const int skipped = std::min(GetMasterTextureLimit(), mipCount - 1);
    const uint32_t deviceFlag = (m_InitFlags & kInitDeviceFlag) ? 2u : 0u;
    const int colorSpace = GetActiveTextureColorSpace();
    // Bit 0 marks a first or forced upload, judged by the flag as it stood before this call.
    const uint32_t flags = ((force || !m_TextureUploaded) ? 1u : 0u) | deviceFlag;
    device->UploadTexture2D(m_TexID, UploadDimension(), scaled.data, scaled.imageSize, scaled.width,
                            scaled.height, scaled.format, mipCount, flags, skipped, m_LightmapFormat,
                            colorSpace);
    m_TextureSettings.Apply(m_TexID, UploadDimension(), m_MipMap, colorSpace);
    m_TextureUploaded = true;
    if (m_Width != m_GLWidth || m_Height != m_GLHeight)
    {
        // Computed before the flag below is set; the other way round, a first upload would not get
        // bit 0.
        const uint32_t unscaledFlags = ((force || !m_UnscaledTextureUploaded) ? 1u : 0u) | deviceFlag;
        // Must be set before GetUnscaledTextureID is called, which otherwise returns m_TexID, and
        // the padded copy would replace the scaled one.
        m_UnscaledTextureUploaded = true;
        device->UploadTexture2D(GetUnscaledTextureID(), UploadDimension(), padded.data, padded.imageSize,
                                padded.width, padded.height, padded.format, mipCount, unscaledFlags, skipped,
                                m_LightmapFormat, colorSpace);
        m_TextureSettings.Apply(GetUnscaledTextureID(), UploadDimension(), m_MipMap, colorSpace);
    }
    // The copies have to outlive both device calls. If they are views of m_TexData, these calls
    // leave the buffer in place for the test that follows.
    FreeUploadImage(scaled);
    FreeUploadImage(padded);
    if (!m_IsReadable)
    {
        FreeImageBuffer();
        // With the size at 0, serializing this texture states 0 bytes of image data, matching the
        // absent buffer.
        m_CompleteImageSize = 0;
    }
}

void Texture2D::ApplySettings()
{
    const int colorSpace = GetActiveTextureColorSpace();
    m_TextureSettings.Apply(m_TexID, GetDimension(), HasMipMap(), colorSpace);
    // The second texture is skipped until it exists, as its ID getter would return the main ID
    // again.
    if (m_UnscaledTextureUploaded)
        m_TextureSettings.Apply(GetUnscaledTextureID(), GetDimension(), HasMipMap(), colorSpace);
    NotifyMipBiasChanged();
}

void Texture2D::DeleteDeviceTextures()
{
    GfxDevice* device = GetTextureGfxDevice();
    if (m_TextureUploaded)
    {
        if (device)
            device->DeleteTexture(m_TexID);
        // Cleared even without a device, so the next upload counts as a first one. The ID itself
        // is kept and reused.
        m_TextureUploaded = false;
    }
    if (m_UnscaledTextureUploaded)
    {
        if (device)
            device->DeleteTexture(m_UnscaledTexID);
        m_UnscaledTextureUploaded = false;
    }
}

void Texture2D::UnloadFromGfxDevice(bool force)
{
    // Such a texture stays on the device unless forced, because UploadToGfxDevice will not bring
    // it back.
    if (m_IsUnreloadable && !force)
        return;
    DeleteDeviceTextures();
}

void Texture2D::UploadToGfxDevice()
{
    if (m_IsUnreloadable)
        return;
    // A readable texture without pixels also goes this way, and UploadTexture reports it or draws
    // the placeholder; it is not reread from disk.
    if (m_TexData || m_IsReadable)
    {
        UploadTexture(true);
        return;
    }
    // The pixels were dropped after the first upload: read them again (that load uploads).
    const GLTextureSettings settings = m_TextureSettings;
    // Reading the object again overwrites m_TextureSettings, so settings changed at run time are
    // saved before and put back after. ApplySettings then pushes them over those the reload
    // applied.
    GetPersistentManager().ReloadFromDisk(*this);
    m_TextureSettings = settings;
    ApplySettings();
}

// ---- loading -----------------------------------------------------------------------------------

void Texture2D::ThreadAwake()
{
    AppendToTextureUploadQueue(this);
}

void Texture2D::UploadQueuedTextures()
{
    DrainTextureUploadQueue(kUploadQueueLockedBytes);
}

size_t Texture2D::GetQueuedTextureCount()
{
    return GetTextureUploadQueueLength();
}

void Texture2D::FinishLoading(int mode)
{
    Texture::FinishLoading(mode);
    // A texture made from code usually gets its pixels later, so an empty one is left alone here
    // instead of logging an error in UploadTexture. A mode of 0 is treated alike.
    if ((mode & ~kFinishLoadingFromCode) == 0 && !m_TexData)
        return;
    // With this bit set, a texture that is already on the device is not sent twice.
    if ((mode & 2) && m_TextureUploaded)
        return;
    UploadTexture(false);
}

Texture2D* CreateTexture2DFromCode(int mode, MemoryLabel label)
{
    Texture2D* texture = CreateObjectFromCode<Texture2D>(label);
    if (!texture)
        return nullptr;
    texture->Reset();
    // The new object has no pixels yet, so with just the from-code mode this ends without an
    // upload.
    texture->FinishLoading(mode);
    return texture;
}

Texture2D* CreateUnregisteredTexture2D(MemoryLabel label)
{
    void* memory = AllocateObjectStorage<Texture2D>(label);
    // Storage and construction are separate steps, so a failed allocation returns null without
    // running the constructor.
    return memory != nullptr ? new (memory) Texture2D(label, kCreateObjectFromNonMainThread) : nullptr;
}

// ---- serialization -----------------------------------------------------------------------------

bool Texture2D::ReplaceImageBuffer(int64_t byteSize)
{
    DeleteDeviceTextures();
    // The old buffer goes before the new one is requested, so the two are never held together. On
    // failure the old pixels are gone and m_TexData is null.
    FreeImageBuffer();
    const int padding = IsCompressedTextureFormat(m_TextureFormat) ? 0 : GetBytesPerPixel(m_TextureFormat);
    m_TexData = static_cast<uint8_t*>(
        AllocateWithLabel((size_t)(byteSize + padding), 32, GetImageBufferLabel(), kAllocateOptionMayFail));
    return m_TexData != nullptr;
}

void Texture2D::ReadImageData(uint32_t byteSize, uint8_t* (*readBytes)(void*, uint8_t*, uint32_t),
                              void* serializer)
{
    // The size, format and counts were just read from the stream and are unchecked, while
    // m_TexData may still be the previous buffer. Nothing is sized from them until these tests
    // pass.
    const bool validSize =
        m_Width >= 0 && m_Width <= kMaxTextureSide && m_Height >= 0 && m_Height <= kMaxTextureSide;
    const bool validFormat = IsValidTextureFormat(m_TextureFormat);
    int64_t needed = 0;
    if (validSize && validFormat)
        needed = m_MipMap ? CalculateMipChainSize64(m_Width, m_Height, m_TextureFormat,
                                                    CalculateMipMapCount(m_Width, m_Height, 1))
                          : CalculateImageSize64(m_Width, m_Height, m_TextureFormat);
    // The 64-bit product exposes a byte count that wrapped: 6 images of 1000000000 bytes are
    // 6000000000, but 1705032704 as a 32-bit value, so the two differ and the data is refused.
    const int64_t stated = (int64_t)m_CompleteImageSize * m_ImageCount;
    // The block must equal the stated total exactly, while one image may be larger than needed.
    // Two 4 x 4 images at 4 bytes per pixel without mip maps need 64 bytes each, so a block of 128
    // fits.
    const bool fits = validSize && validFormat && m_ImageCount >= 0 && m_CompleteImageSize >= 0 &&
                      stated == (int64_t)byteSize && (byteSize == 0 || m_CompleteImageSize >= needed);
    if (fits && byteSize == 0)
    {
        // No pixels (dropped after an upload, or none): nothing to keep.
        DeleteDeviceTextures();
        FreeImageBuffer();
    }
    else if (!fits || !ReplaceImageBuffer(byteSize))
    {
        // The whole block is still requested, with a null target, because whatever follows in the
        // stream starts after it.
        readBytes(serializer, nullptr, byteSize);
        // Logged before the members are cleared, so the message shows the values that were read.
        ErrorStringObject(
            FormatString("Texture2D '%s': its image data (%u bytes) does not match its size %d x %d, "
                         "format %d, %d image(s) of %d bytes and mip maps; the pixels are dropped",
                         GetName(), byteSize, m_Width, m_Height, m_TextureFormat, m_ImageCount,
                         m_CompleteImageSize),
            GetInstanceID());
        DeleteDeviceTextures();
        FreeImageBuffer();
        m_NoPixelsReported = true; // said above; drawn as a texture without pixels
        // Zero sides send the next upload to the grey placeholder.
        m_Width = m_Height = 0;
        m_CompleteImageSize = 0;
        m_ImageCount = 0;
        // A valid format is needed before UpdateDeviceSize below, which rounds the sides by the
        // format's multiple.
        if (!validFormat)
            m_TextureFormat = kTexFormatARGB32;
    }
    else
        readBytes(serializer, m_TexData, byteSize);
    // Runs on every path, since even dropped pixels leave a new size behind.
    UpdateDeviceSize();
    UpdatePOTStatus();
}
