#pragma once

// An image that owns its buffer: row bytes are width x bytes per pixel, the buffer has 16 bytes
// to spare (label NewDelete, 16-byte aligned) and exists only where an ImageReference would keep
// its data (plain format, sides at least 1). Contents are undefined after each (re)allocation
// until written. Moves hand the buffer over; copies are not allowed.

#include "Runtime/Textures/Image/ImageReference.h"

class OwnedImage : public ImageReference
{
  public:
    OwnedImage() = default;
    OwnedImage(int width, int height, TextureFormat format);
    ~OwnedImage();
    OwnedImage(const OwnedImage&) = delete;
    OwnedImage& operator=(const OwnedImage&) = delete;
    OwnedImage(OwnedImage&& other) noexcept;
    OwnedImage& operator=(OwnedImage&& other) noexcept;

    // Keeps the buffer (contents untouched) when it is big enough, and with exact only when the
    // need is the same; else a new one, nothing copied.
    void SetImageSize(int width, int height, TextureFormat format, bool exact);
    // A new buffer of the new size and format with the source blitted into it; the source may
    // be this image.
    void ReformatImage(const ImageReference& source, int width, int height, TextureFormat format,
                       BlitMode mode);
    // ReformatImage of itself when the size or format differs.
    void ReformatIfNeeded(int width, int height, TextureFormat format, BlitMode mode);

  private:
    // height x row bytes + bytes per pixel.
    static int64_t ComputeImageNeed(int width, int height, TextureFormat format);
    static uint8_t* AllocateImageBuffer(int width, int height, TextureFormat format);
    void FreeImageBuffer();
    void SetFields(int width, int height, TextureFormat format, uint8_t* buffer);
};
