#pragma once

// Texture2D: a texture with its pixels in memory, one or more images (a cubemap has six) of one
// size and format, each with an optional mip chain, uploaded to the device:
//
//   pixels     image i at i x m_CompleteImageSize; in an image level 0 first, then each level at
//              half the size (at least 1), each CalculateImageSize bytes; rows bottom first
//   upload     skips the master texture limit's top levels; a size the device cannot take goes
//              as a scaled copy plus a padded copy on a second (unscaled) device texture
//   readable   a texture that is not readable drops its pixels after its first upload; a later
//              re-upload rereads it from its file
//   loading    the loading thread queues what it read (ThreadAwake); the main thread drains the
//              queue in UploadQueuedTextures, holding the queue's lock while it uploads more than
//              512 KB so the loading thread waits
//
// Main thread, except ThreadAwake.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Textures/Image/ImageReference.h"
#include "Runtime/Textures/Image/TextureFormat.h"
#include "Runtime/Textures/Texture.h"

#include <cstdint>

class Texture2D : public Texture
{
    VORNA_DECLARE_OBJECT_CLASS(Texture2D, Texture, 28)
  public:
    // Init flags.
    enum : int32_t
    {
        kInitMipMaps = 1,
        // Keep the device textures (the new buffer replaces the old one all the same).
        kInitKeepDeviceTextures = 4,
        // Passed on to the device upload as its flag bit 1.
        kInitDeviceFlag = 8,
    };
    static constexpr int kMaxTextureSide = 10000;
    // Queued pixels above this are uploaded with the queue locked.
    static constexpr int kUploadQueueLockedBytes = 0x80000;

    Texture2D(MemoryLabel label, ObjectCreationMode mode);

    bool ReleaseGPUAndPhysicsResources() override;
    void FinishLoading(int mode) override;
    void ThreadAwake() override;
    void Reset() override;
    size_t GetExtraMemoryUsage() const override { return sizeof(Texture2D); }

    int GetDimension() const override { return m_TextureDimension; }
    bool ExtractImage(const ImageReference& destination, int imageIndex) const override;
    TextureID GetUnscaledTextureID() const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool AllowsNPOTSize() const override;
    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void ApplySettings() override;
    void UnloadFromGfxDevice(bool force) override;
    void UploadToGfxDevice() override;

    // A new buffer (filled with 0xCD) for the size, format and images. False, with the texture
    // as it was, for a side above 10000 or below 0 ("Texture has out of range width / height"),
    // an invalid format ("TextureFormat is invalid!"), or a size that overflows (no message).
    // With a native handle the device's texture is recorded instead and no buffer is made.
    virtual bool InitTexture(int width, int height, TextureFormat format, int flags, int imageCount,
                             intptr_t nativeHandle = 0);
    virtual void UploadTexture(bool force);
    virtual void RebuildMipMap();
    // RebuildMipMap, then upload.
    void UpdateImageData();
    void UpdateImageDataDontTouchMipmap();
    // makeNoLongerReadable drops the pixels after this upload for good (no reload from disk).
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    // InitTexture of one image; the old pixels are not kept. Refused when not readable or for a
    // compressed format.
    bool ResizeWithFormat(int width, int height, TextureFormat format, bool mipMaps);
    void DeleteDeviceTextures();

    // The view of one level of one image; empty without pixels or for a compressed format.
    ImageReference GetImageReference(int imageIndex, int mipLevel) const;
    // Pixel access from scripts and engine code; none of it touches the device copy, which
    // changes at the next upload. Each check logs its message with the texture's name.
    bool CheckPixelAccess() const;
    // Level 0 of the image under the wrap mode; (1, 1, 1, 1) on any failure.
    ColorRGBAf GetPixel(int imageIndex, int x, int y) const;
    void SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color);
    // Whether the block of pixels lies wholly inside the texture (sides of 0 allowed).
    bool ContainsPixelBlock(int x, int y, int width, int height) const;
    // A block of level 0 of image 0, rows bottom first, in one call: the same colours as GetPixel
    // and SetPixel pixel by pixel. False, with the reason logged, for a block outside the
    // texture, no pixels or a format that cannot take the call.
    bool GetPixels32(int x, int y, int width, int height, ColorRGBA32* destination) const;
    bool SetPixels32(int x, int y, int width, int height, const ColorRGBA32* source);
    bool GetPixels(int x, int y, int width, int height, ColorRGBAf* destination) const;
    bool SetPixels(int x, int y, int width, int height, const ColorRGBAf* source);
    // Copies a rectangle of the active render target (the back buffer: offset by the window
    // rectangle) into level 0 at the destination, clipped to the texture.
    void ReadPixels(int imageIndex, int sourceX, int sourceY, int width, int height, int destinationX,
                    int destinationY, bool flip, bool recalculateMipMaps);
    // The level as RGBA32; block formats are decoded, into at least their minimum size per side
    // (the destination must hold that). False without pixels or when decoding fails.
    bool ExtractImageRGBA32(int mipLevel, uint8_t* destination) const;
    // kind 0 PNG, 1 JPEG with the quality.
    bool EncodeTo(dynamic_array<uint8_t>& bytes, int kind, int quality) const;
    bool EncodeToPNG(dynamic_array<uint8_t>& bytes) const { return EncodeTo(bytes, 0, 75); }

    // Scales (or copies and pads the edges of) the nearest level into the destination;
    // compressed levels are decoded first. False without pixels or when decoding fails.
    bool ExtractImageInternal(const ImageReference& destination, bool scale, int imageIndex) const;

    TextureFormat GetTextureFormat() const { return m_TextureFormat; }
    int GetImageCount() const { return m_ImageCount; }
    int GetCompleteImageSize() const { return m_CompleteImageSize; }
    int GetInitFlags() const { return m_InitFlags; }
    uint8_t* GetRawImageData() const { return m_TexData; }
    bool HasPixels() const { return m_TexData != nullptr; }
    bool IsUploaded() const { return m_TextureUploaded; }
    bool IsUnscaledUploaded() const { return m_UnscaledTextureUploaded; }
    bool IsPowerOfTwo() const { return m_PowerOfTwo; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    // Cleared for a texture made from a download that failed its cross-domain check.
    bool IsReadAllowed() const { return m_ReadAllowed; }
    void SetReadAllowed(bool allowed) { m_ReadAllowed = allowed; }
    bool IsUnreloadable() const { return m_IsUnreloadable; }
    // Not readable, and unreloadable: the pixels go after the next upload and stay gone.
    void MakeNoLongerReadable()
    {
        m_IsReadable = false;
        m_IsUnreloadable = true;
    }

    // The device side of one data side: a multiple of the format's allowed multiple, and a power
    // of two where the device needs one.
    static int CalculateGLTextureSize(int side, bool mipMaps, TextureFormat format);
    // Uploads every texture the loading thread queued, in queue order.
    static void UploadQueuedTextures();
    static size_t GetQueuedTextureCount();

    VORNA_DECLARE_SERIALIZE(Texture2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~Texture2D() override;

    // Image data read from a stream: checked against the size, format, mip maps and image count
    // before it is kept (else dropped with a message); the device and texel sizes follow.
    void ReadImageData(uint32_t byteSize,
                       uint8_t* (*readBytes)(void* serializer, uint8_t* into, uint32_t size),
                       void* serializer);
    // The previous buffer freed and the device textures deleted; a new one of byteSize (plus the
    // padding), not filled. False when it cannot be had.
    bool ReplaceImageBuffer(int64_t byteSize);
    // Takes the checked size and the new buffer (null for a native texture) as the texture's own.
    void InitTextureInternal(int width, int height, TextureFormat format, int32_t imageSize, uint8_t* buffer,
                             int flags, int imageCount);
    void UpdatePOTStatus();
    void UpdateDeviceSize();
    // The block checks of the pixel-block calls, each logging its refusal.
    bool CheckPixelBlock(int x, int y, int width, int height) const;
    bool CheckReadablePixelBlock(int x, int y, int width, int height) const;
    // Level 0 of image 0 when the block lies inside and the format takes pixel writes; else empty.
    ImageReference WritablePixelBlock(int x, int y, int width, int height) const;
    void FreeImageBuffer();
    MemoryLabel GetImageBufferLabel() const;
    int UploadDimension() const;
    // Scaled and padded copies for a size the device cannot take directly.
    struct UploadImage
    {
        uint8_t* data;
        int width, height;
        TextureFormat format;
        int imageSize; // one image with its levels
        bool owned;
    };
    void PrepareImagesForUpload(UploadImage& scaled, UploadImage& padded);
    bool AllocateUploadImage(UploadImage& image, TextureFormat format);
    void FillUploadImageMip(const UploadImage& scaled, const UploadImage& padded, int image, int level);
    void CopyCompressedMip(uint8_t* destination, int width, int height, int imageIndex) const;
    void FreeUploadImage(UploadImage& image);
    int ChooseSourceLevel(int destinationWidth, int destinationHeight) const;
    // A texture of no width or height: one grey texel under its own ID, with one warning.
    void UploadPlaceholderTexel(bool force);

    uint8_t* m_TexData = nullptr;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    TextureFormat m_TextureFormat = kTexFormatARGB32;
    int32_t m_CompleteImageSize = 0;
    TextureID m_UnscaledTexID = 0;
    int32_t m_ImageCount = 0;
    int32_t m_TextureDimension = 0;
    int32_t m_GLWidth = 0;
    int32_t m_GLHeight = 0;
    int32_t m_InitFlags = 0;
    bool m_MipMap = false;
    bool m_PowerOfTwo = true;
    bool m_TextureUploaded = false;
    bool m_UnscaledTextureUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_IsUnreloadable = false;
    bool m_NoPixelsReported = false;
};

VORNA_DECLARE_CLASS_REGISTRAR(Texture2D)

// A texture made by code: allocated under the label, constructed, given an instance ID, reset
// and finished with the mode (4 for code).
Texture2D* CreateTexture2DFromCode(int mode, MemoryLabel label);
// A texture with no instance ID yet, as the loading thread may make one: not in the object map,
// not reset; the owner gives it an ID on the main thread (AssignNewInstanceID) or frees it with
// DestroyAndFreeObject.
Texture2D* CreateUnregisteredTexture2D(MemoryLabel label);

template <class TransferFunction> void Texture2D::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsRemapping)
        return; // only the name's fields, which hold no references
    transfer.Transfer(m_Width, "m_Width", 16);
    transfer.Transfer(m_Height, "m_Height", 16);
    transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize", 16);
    transfer.Transfer(m_TextureFormat, "m_TextureFormat", 1);
    transfer.Transfer(m_MipMap, "m_MipMap", 16);
    transfer.Transfer(m_IsReadable, "m_IsReadable", 0);
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", 16);
    transfer.Align();
    transfer.Transfer(m_ImageCount, "m_ImageCount", 16);
    transfer.Transfer(m_TextureDimension, "m_TextureDimension", 1);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings", 0);
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat", 0);
    transfer.Transfer(m_ColorSpace, "m_ColorSpace", 0);
    uint32_t byteSize = (uint32_t)((int64_t)m_CompleteImageSize * m_ImageCount);
    transfer.TransferTypeless(&byteSize, "image data", 0);
    if constexpr (TransferFunction::kIsReading)
    {
        ReadImageData(
            byteSize,
            [](void* serializer, uint8_t* into, uint32_t size) -> uint8_t*
            {
                static_cast<TransferFunction*>(serializer)->TransferTypelessData(size, into);
                return into;
            },
            &transfer);
    }
    else
        transfer.TransferTypelessData(byteSize, m_TexData);
}
