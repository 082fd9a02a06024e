/*
 * Adapts integer format numbers and raw pointers to the image code of this folder. The size
 * queries check the format before they calculate, decoding is forwarded as is, and conversion
 * wraps both buffers in image references and blits between them, except for one pair of formats
 * that it copies by hand. The class keeps no state of its own, so its calls need no particular
 * order.
 */
#include "Runtime/Textures/Image/TextureImageServices.h"

#include "Runtime/Textures/Image/BlockDecompression.h"
#include "Runtime/Textures/Image/ImageReference.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Image/TextureFormat.h"

#include <cstddef>
#include <cstdint>

int TextureImageServices::ImageSize(int width, int height, int format) const
{
    if (!IsValidTextureFormat((TextureFormat)format))
        return 0;
    return CalculateImageSize(width, height, (TextureFormat)format);
}

int TextureImageServices::RowBytes(int width, int format) const
{
    // Block formats have no per-pixel row size, so they answer 0 just as invalid numbers do.
    if (!IsValidTextureFormat((TextureFormat)format) || IsCompressedTextureFormat((TextureFormat)format))
        return 0;
    return GetRowBytesFromWidthAndFormat(width, (TextureFormat)format);
}

bool TextureImageServices::Decompress(int format, int width, int height, const void* source, int outputWidth,
                                      int outputHeight, void* destination) const
{
    return DecompressPVRTCAndETC2((TextureFormat)format, width, height, source, outputWidth, outputHeight,
                                  destination);
}

bool TextureImageServices::Convert(int sourceFormat, int width, int height, int sourceRowBytes,
                                   const void* source, int destinationFormat, int destinationRowBytes,
                                   void* destination) const
{
    // 16-bit alpha has no blit layout; a device that samples it as 8-bit alpha takes the high
    // byte of each little-endian value.
    if (sourceFormat == kTexFormatAlphaLum16 && destinationFormat == kTexFormatAlpha8)
    {
        // Strides may exceed what the pixels need but not fall short: width 4 requires at least 8
        // source and 4 destination bytes per row. A width or height of 0 passes and copies
        // nothing.
        if (width < 0 || height < 0 || sourceRowBytes < width * 2 || destinationRowBytes < width)
            return false;
        for (int y = 0; y < height; ++y)
        {
            const uint8_t* from = static_cast<const uint8_t*>(source) + (size_t)y * sourceRowBytes;
            uint8_t* to = static_cast<uint8_t*>(destination) + (size_t)y * destinationRowBytes;
            // Bytes 34 12 hold the value 0x1234, and index x * 2 + 1 picks 0x12.
            for (int x = 0; x < width; ++x)
                to[x] = from[x * 2 + 1];
        }
        return true;
    }
    if (InitBlitFormatFromTextureFormat((TextureFormat)sourceFormat).flagsAndSize == 0 ||
        InitBlitFormatFromTextureFormat((TextureFormat)destinationFormat).flagsAndSize == 0)
        return false;
    // The cast only satisfies the constructor's mutable pointer; this reference serves as the
    // blit's source.
    const ImageReference from(width, height, sourceRowBytes, (TextureFormat)sourceFormat,
                              const_cast<void*>(source));
    const ImageReference to(width, height, destinationRowBytes, (TextureFormat)destinationFormat,
                            destination);
    to.BlitImage(from, kBlitCopy);
    return true;
}

bool TextureImageServices::GetImageLayout(const ImageReference& image, TextureImageLayout& layout) const
{
    // On failure layout keeps its old contents.
    if (image.IsEmpty())
        return false;
    layout.width = image.GetWidth();
    layout.height = image.GetHeight();
    layout.rowBytes = image.GetRowBytes();
    layout.format = image.GetFormat();
    layout.data = image.GetImageData();
    return true;
}
