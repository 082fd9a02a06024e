#pragma once

// Where a decoder writes: once the image's size is known, the target hands out the image to
// fill. The decoders refuse an image the target does not take at exactly that size and format,
// so no row is ever written outside what the target holds.

#include "Runtime/Textures/Image/ImageReference.h"
#include "Runtime/Textures/Image/OwnedImage.h"

#include <cstdint>

// The largest side a decoder accepts (the largest texture).
constexpr int kMaxDecodedImageSide = 10000;
// The most pixels a decoder accepts: checked against the size a header declares, before anything
// is allocated, so a small file cannot ask for gigabytes.
constexpr int64_t kMaxDecodedImagePixels = int64_t(4096) * 4096;

class ImageDecodeTarget
{
  public:
    virtual ~ImageDecodeTarget() = default;
    // The image to fill, or an empty one to refuse.
    virtual ImageReference PrepareImage(int width, int height, TextureFormat format) = 0;
};

// Decodes into an image of its own.
class OwnedImageDecodeTarget : public ImageDecodeTarget
{
  public:
    ImageReference PrepareImage(int width, int height, TextureFormat format) override
    {
        m_Image.SetImageSize(width, height, format, true);
        return m_Image;
    }
    const OwnedImage& GetImage() const { return m_Image; }

  private:
    OwnedImage m_Image;
};

// Whether the image the target answered can take width x height pixels of the format.
inline bool DecodeTargetFits(const ImageReference& image, int width, int height, TextureFormat format)
{
    return !image.IsEmpty() && image.GetWidth() == width && image.GetHeight() == height &&
           image.GetFormat() == format && image.GetRowBytes() >= GetRowBytesFromWidthAndFormat(width, format);
}
