// Texture2D's pixel access: single pixels, copies from the render target, RGBA32 extraction and
// encoding. The pixels change in memory only; the device copy follows at the next upload.

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Modules/ICameras.h"
#include "Runtime/Textures/Image/BlockDecompression.h"
#include "Runtime/Textures/Image/ImagePixel.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Image/JPEGCodec.h"
#include "Runtime/Textures/Image/OwnedImage.h"
#include "Runtime/Textures/Image/PNGCodec.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureQuality.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Block and other formats that single-pixel writes and encoding cannot take.
bool IsPixelAccessUnsupportedFormat(TextureFormat format)
{
    // These ranges rest on the numeric values of TextureFormat, so a renumbered or added format
    // has to be checked here too. For example 12 and 38 are refused, while 13 and 37 pass.
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 38 && format <= 59);
}

// Formats whose pixels read one by one; block calls refuse the others once, not per pixel.
bool IsPixelBlockReadableFormat(TextureFormat format)
{
    return IsPlainTextureFormat(format) && format != kTexFormatARGBFloat && format != kTexFormatBGR24;
}

const char* const kPixelAccessUnsupportedFormat =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";

// The format must hold exactly one %s. snprintf cuts the result to 319 characters plus the
// terminator, so a very long texture name shortens the message instead of overrunning the buffer.
std::string FormatPixelAccessMessage(const char* format, const char* text)
{
    char message[320];
    std::snprintf(message, sizeof(message), format, text);
    return message;
}

std::string FormatPixelAccessMessage(const char* format, int a)
{
    char message[160];
    std::snprintf(message, sizeof(message), format, a);
    return message;
}
} // namespace

// The data pointer alone decides the answer; m_IsReadable merely picks which error explains why
// the pointer is null. A failed check has already been logged, so callers just return.
bool Texture2D::CheckPixelAccess() const
{
    if (m_TexData)
        return true;
    if (m_IsReadable)
        ErrorStringObject(FormatPixelAccessMessage("Texture '%s' has no data", GetName()), GetInstanceID());
    else
        ErrorStringObject(FormatPixelAccessMessage(
                              "Texture '%s' is not readable, the texture memory can not be accessed from "
                              "scripts. You can make the texture readable in the Texture Import Settings.",
                              GetName()),
                          GetInstanceID());
    return false;
}

ColorRGBAf Texture2D::GetPixel(int imageIndex, int x, int y) const
{
    // Failure yields opaque white, which a caller cannot tell from a white pixel except by the
    // logged error.
    const ColorRGBAf failed(1.0f, 1.0f, 1.0f, 1.0f);
    if (!CheckPixelAccess())
        return failed;
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        ErrorStringObject(
            FormatPixelAccessMessage("GetPixel called on an undefined image (valid values are 0 - %d",
                                     m_ImageCount - 1),
            GetInstanceID());
        return failed;
    }
    // Images lie one after another, m_CompleteImageSize bytes apart, so image 2 starts at twice
    // that size. The cast makes the offset a size_t product. The coordinates are not range-checked
    // here: GetImagePixel receives them with a flag saying whether the wrap mode is clamp.
    const ColorRGBA32 pixel =
        GetImagePixel(m_TexData + (size_t)imageIndex * m_CompleteImageSize, m_Width, m_Height,
                      m_TextureFormat, m_TextureSettings.m_WrapMode == kTexWrapClamp, x, y);
    return pixel.ToFloat();
}

void Texture2D::SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color)
{
    if (!CheckPixelAccess())
        return;
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        ErrorStringObject(
            FormatPixelAccessMessage("SetPixel called on an undefined image (valid values are 0 - %d",
                                     m_ImageCount - 1),
            GetInstanceID());
        return;
    }
    // Level 0 is the one written. Smaller levels keep their old content until the mip maps are
    // rebuilt.
    const ImageReference image = GetImageReference(imageIndex, 0);
    // An empty reference has two possible causes, and the format test selects the message that
    // fits.
    if (image.IsEmpty())
    {
        ErrorStringObject(IsPixelAccessUnsupportedFormat(m_TextureFormat)
                              ? kPixelAccessUnsupportedFormat
                              : "Unable to retrieve image reference",
                          GetInstanceID());
        return;
    }
    SetImagePixel(image, x, y, m_TextureSettings.m_WrapMode == kTexWrapClamp, color);
}

// An empty block counts as inside, even right at the edge. In a texture 64 wide, x 60 with width 4
// reaches 64 and passes, width 5 reaches 65 and fails, and x 64 with width 0 passes.
bool Texture2D::ContainsPixelBlock(int x, int y, int width, int height) const
{
    // In 64 bits so that huge sides cannot wrap round into range.
    return x >= 0 && y >= 0 && width >= 0 && height >= 0 && (int64_t)x + width <= GetDataWidth() &&
           (int64_t)y + height <= GetDataHeight();
}

// Missing data is reported before a bad rectangle, so one call logs at most one error.
bool Texture2D::CheckPixelBlock(int x, int y, int width, int height) const
{
    if (!CheckPixelAccess())
        return false;
    if (ContainsPixelBlock(x, y, width, height))
        return true;
    // Six ints take at most 11 characters each, 66 together, which with the fixed text stays well
    // below 200.
    char message[200];
    std::snprintf(message, sizeof(message), "Pixel block (%d, %d, %d x %d) lies outside the %d x %d texture",
                  x, y, width, height, GetDataWidth(), GetDataHeight());
    ErrorStringObject(message, GetInstanceID());
    return false;
}

// The whole block is vetted before the first pixel is read, so the loops of GetPixels32 and
// GetPixels need no checks of their own, and a failed call leaves the destination untouched.
bool Texture2D::CheckReadablePixelBlock(int x, int y, int width, int height) const
{
    if (!CheckPixelBlock(x, y, width, height))
        return false;
    if (IsPixelBlockReadableFormat(m_TextureFormat))
        return true;
    ErrorStringObject(kPixelAccessUnsupportedFormat, GetInstanceID());
    return false;
}

// The destination must hold width * height pixels. They are packed without gaps, in the row order
// of the texture, whatever the row stride of the source.
bool Texture2D::GetPixels32(int x, int y, int width, int height, ColorRGBA32* destination) const
{
    if (!CheckReadablePixelBlock(x, y, width, height))
        return false;
    const ImageReference image = GetImageReference(0, 0);
    for (int row = 0; row < height; ++row)
    {
        // With width 8, row 2 starts at pixel 16. The cast comes before the product, so large
        // blocks do not overflow int.
        ColorRGBA32* out = destination + (size_t)row * width;
        // RGBA32 has the byte order of ColorRGBA32, so a row can be copied as it is. This depends
        // on that struct staying four bytes in the order r, g, b, a.
        if (m_TextureFormat == kTexFormatRGBA32 && !image.IsEmpty())
        {
            std::memcpy(out, image.GetRowPtr(y + row) + (size_t)x * 4, (size_t)width * 4);
            continue;
        }
        if (m_TextureFormat == kTexFormatARGB32 && !image.IsEmpty())
        {
            const uint8_t* p = image.GetRowPtr(y + row) + (size_t)x * 4;
            // Alpha comes first in the texture and last in the constructor: bytes 255, 10, 20, 30
            // become ColorRGBA32(10, 20, 30, 255).
            for (int i = 0; i < width; ++i, p += 4)
                out[i] = ColorRGBA32(p[1], p[2], p[3], p[0]);
            continue;
        }
        // Remaining formats are converted pixel by pixel. The block is known to lie inside the
        // texture, so passing true for clamping, whatever the wrap mode, changes no coordinate.
        for (int i = 0; i < width; ++i)
            out[i] = GetImagePixel(m_TexData, m_Width, m_Height, m_TextureFormat, true, x + i, y + row);
    }
    return true;
}

// Float counterpart of GetPixels32, with no row copy. Each pixel passes through ColorRGBA32 first,
// so the result is no finer than 8 bits per channel.
bool Texture2D::GetPixels(int x, int y, int width, int height, ColorRGBAf* destination) const
{
    if (!CheckReadablePixelBlock(x, y, width, height))
        return false;
    for (int row = 0; row < height; ++row)
    {
        for (int i = 0; i < width; ++i)
        {
            const ColorRGBA32 pixel =
                GetImagePixel(m_TexData, m_Width, m_Height, m_TextureFormat, true, x + i, y + row);
            destination[(size_t)row * width + i] = pixel.ToFloat();
        }
    }
    return true;
}

// Common gate of SetPixels32 and SetPixels. Each failure is logged here and ends in an empty
// reference, so the callers test IsEmpty and nothing else.
ImageReference Texture2D::WritablePixelBlock(int x, int y, int width, int height) const
{
    if (!CheckPixelBlock(x, y, width, height))
        return ImageReference();
    const ImageReference image = GetImageReference(0, 0);
    const TextureFormat format = m_TextureFormat;
    // Writing has its own list of formats, separate from the one for reading; a new format must be
    // added here before block writes accept it.
    const bool writable = format == kTexFormatAlpha8 || format == kTexFormatRGB24 ||
                          format == kTexFormatRGBA32 || format == kTexFormatARGB32 ||
                          format == kTexFormatRGB565;
    if (image.IsEmpty() || !writable)
        ErrorStringObject(writable ? "Unable to retrieve image reference" : kPixelAccessUnsupportedFormat,
                          GetInstanceID());
    // A writable format whose reference could not be obtained also returns empty here, because
    // image itself is empty then.
    return writable ? image : ImageReference();
}

// The source holds width * height packed pixels, in the layout GetPixels32 produces. Mip maps and
// the device copy are left alone.
bool Texture2D::SetPixels32(int x, int y, int width, int height, const ColorRGBA32* source)
{
    const ImageReference image = WritablePixelBlock(x, y, width, height);
    if (image.IsEmpty())
        return false;
    for (int row = 0; row < height; ++row)
    {
        const ColorRGBA32* in = source + (size_t)row * width;
        // Used by the two direct copies below. For ARGB32, x 3 starts 12 bytes into the row.
        uint8_t* p = image.GetRowPtr(y + row) + (size_t)x * GetBytesPerPixel(m_TextureFormat);
        if (m_TextureFormat == kTexFormatRGBA32)
        {
            std::memcpy(p, in, (size_t)width * 4);
            continue;
        }
        if (m_TextureFormat == kTexFormatARGB32)
        {
            // Reverse of the ARGB32 branch in GetPixels32: alpha moves back to the first byte.
            for (int i = 0; i < width; ++i, p += 4)
                p[0] = in[i].a, p[1] = in[i].r, p[2] = in[i].g, p[3] = in[i].b;
            continue;
        }
        // Alpha8, RGB24 and RGB565 reach this loop, and SetImagePixel does the conversion from a
        // float colour.
        for (int i = 0; i < width; ++i)
            SetImagePixel(image, x + i, y + row, true, in[i].ToFloat());
    }
    return true;
}

bool Texture2D::SetPixels(int x, int y, int width, int height, const ColorRGBAf* source)
{
    const ImageReference image = WritablePixelBlock(x, y, width, height);
    if (image.IsEmpty())
        return false;
    for (int row = 0; row < height; ++row)
    {
        for (int i = 0; i < width; ++i)
            SetImagePixel(image, x + i, y + row, true, source[(size_t)row * width + i]);
    }
    return true;
}

// Copies a rectangle of the active render target into level 0 of one image. The destination corner
// must lie inside the texture, but a rectangle that reaches too far is clipped, not refused.
void Texture2D::ReadPixels(int imageIndex, int sourceX, int sourceY, int width, int height, int destinationX,
                           int destinationY, bool flip, bool recalculateMipMaps)
{
    if (destinationX < 0 || destinationY < 0 || destinationX >= GetDataWidth() ||
        destinationY >= GetDataHeight())
    {
        ErrorStringObject("Trying to read pixels out of bounds", GetInstanceID());
        return;
    }
    if (width < 0 || height < 0)
    {
        ErrorStringObject("Negative read pixels rectangle width|height", GetInstanceID());
        return;
    }
    GfxDevice* device = GetTextureGfxDevice();
    if (!device)
        return;
    // With no active render texture the pixels come from the back buffer.
    const bool toBackBuffer = device->GetActiveRenderTexture() == nullptr;
    // This case is logged without returning, so the read still goes ahead.
    if (!device->IsInsideFrame() && toBackBuffer)
        ErrorStringObject("ReadPixels was called to read pixels from system frame buffer, while not inside "
                          "drawing frame.",
                          GetInstanceID());
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        char message[128];
        std::snprintf(message, sizeof(message),
                      "ReadPixels called on undefined image %d (valid values are 0 - %d", imageIndex,
                      m_ImageCount - 1);
        ErrorStringObject(message, GetInstanceID());
        return;
    }
    const int renderer = device->GetRenderer();
    const bool glesDevice = renderer == kGfxRendererOpenGLES20 ||
                            renderer == kGfxRendererOpenGLES20Alternate || renderer == kGfxRendererOpenGLES30;
    // Alpha8 is accepted on the GLES renderers alone; elsewhere it ends in the error like other
    // formats.
    if (m_TextureFormat != kTexFormatRGB24 && m_TextureFormat != kTexFormatARGB32 &&
        !(m_TextureFormat == kTexFormatAlpha8 && glesDevice))
    {
        ErrorStringObject("Unsupported image format - the texture needs to be ARGB32 or RGB24",
                          GetInstanceID());
        return;
    }
    ImageReference image = GetImageReference(imageIndex, 0);
    if (image.IsEmpty())
    {
        ErrorStringObject("Unable to retrieve image reference", GetInstanceID());
        return;
    }
    // Back buffer coordinates are relative to the camera window, so its origin is added. This has
    // to precede the clipping below, which works on final source positions.
    if (toBackBuffer)
    {
        int window[4];
        if (GetCameras().GetWindowRect(window))
        {
            sourceX += window[0];
            sourceY += window[1];
        }
    }
    // The part left of the source edge is cut from the width while the destination stays put:
    // sourceX -10 with width 100 becomes sourceX 0 with width 90, still written from destinationX.
    if (sourceX < 0)
    {
        width += sourceX;
        sourceX = 0;
    }
    if (sourceY < 0)
    {
        height += sourceY;
        sourceY = 0;
    }
    // What is left is limited to the room in the texture: 256 wide with destinationX 200 leaves at
    // most 56 columns.
    width = std::min(width, GetDataWidth() - destinationX);
    height = std::min(height, GetDataHeight() - destinationY);
    // Clipping can consume the whole rectangle, as sourceX -50 with width 30 gives -20. Nothing is
    // read then, and no error is logged.
    if (width <= 0 || height <= 0)
        return;
    device->ReadbackImage(image, sourceX, sourceY, width, height, destinationX, destinationY);
    // The flip covers just the rectangle written, so the rest of the image keeps its orientation.
    if (flip)
        image.ClipImage(destinationX, destinationY, width, height).FlipImageY();
    // Runs after the flip, so that the smaller levels are built from the final pixels.
    if (recalculateMipMaps && m_MipMap)
        RebuildMipMap();
}

// Converts one level of the first image into tightly packed RGBA32. For compressed formats the
// sides are raised to the format's minimum, and the destination must hold that raised size: if the
// minimum is 4, a 1 x 1 level writes 4 x 4 pixels, 64 bytes. Failures return false without a log
// entry.
bool Texture2D::ExtractImageRGBA32(int mipLevel, uint8_t* destination) const
{
    if (!m_TexData || !destination || mipLevel < 0 || mipLevel >= CountMipmaps())
        return false;
    // Sides halve per level and stop at 1: level 5 of a 64 x 16 texture is 2 x 1.
    const int width = std::max(1, m_Width >> mipLevel);
    const int height = std::max(1, m_Height >> mipLevel);
    if (!IsCompressedTextureFormat(m_TextureFormat))
    {
        const ImageReference source = GetImageReference(0, mipLevel);
        if (source.IsEmpty())
            return false;
        // The target wraps the caller's buffer, so the blit converts straight into it.
        ImageReference target(width, height, width * 4, kTexFormatRGBA32, destination);
        target.BlitImage(source, kBlitCopy);
        return true;
    }
    const int minimum = GetMinimumTextureMipSize(m_TextureFormat);
    const int raisedWidth = std::max(width, minimum);
    const int raisedHeight = std::max(height, minimum);
    // Skips the levels stored before mipLevel.
    const uint8_t* source = m_TexData + CalculateMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
    // Sides that are multiples of the minimum decode directly into the destination, with no
    // temporary image.
    if (raisedWidth % minimum == 0 && raisedHeight % minimum == 0)
        return DecompressPVRTCAndETC2(m_TextureFormat, raisedWidth, raisedHeight, source, raisedWidth,
                                      raisedHeight, destination);
    // Rounds up to the next multiple: with a minimum of 4, a side of 6 gives (6 + 3) / 4 * 4 = 8.
    // The decoder then writes 8 x 8 pixels, more than the destination is sized for, hence the
    // temporary image.
    const int roundedWidth = (raisedWidth + minimum - 1) / minimum * minimum;
    const int roundedHeight = (raisedHeight + minimum - 1) / minimum * minimum;
    OwnedImage decoded(roundedWidth, roundedHeight, kTexFormatRGBA32);
    if (decoded.IsEmpty() || !DecompressPVRTCAndETC2(m_TextureFormat, raisedWidth, raisedHeight, source,
                                                     roundedWidth, roundedHeight, decoded.GetImageData()))
        return false;
    // Copies the wanted part of each row and drops the padding at the right and in the last rows.
    for (int y = 0; y < raisedHeight; ++y)
        std::memcpy(destination + (size_t)y * raisedWidth * 4, decoded.GetRowPtr(y), (size_t)raisedWidth * 4);
    return true;
}

// Encodes level 0 of the first image, as PNG for kind 0 and JPEG for kind 1; quality matters to
// JPEG alone. Another kind leaves encoded false and so fails.
bool Texture2D::EncodeTo(dynamic_array<uint8_t>& bytes, int kind, int quality) const
{
    if (IsPixelAccessUnsupportedFormat(m_TextureFormat))
    {
        ErrorStringObject(kPixelAccessUnsupportedFormat, GetInstanceID());
        return false;
    }
    const ImageReference image = GetImageReference(0, 0);
    if (image.IsEmpty())
    {
        ErrorStringObject("Unable to retrieve image reference", GetInstanceID());
        return false;
    }
    bool encoded = false;
    if (kind == 0)
        encoded = EncodeImageToPNG(image, bytes);
    else if (kind == 1)
        encoded = EncodeImageToJPEG(image, bytes, quality);
    if (!encoded)
    {
        ErrorStringObject(FormatPixelAccessMessage("Failed to encode to %s", kind == 0 ? "PNG" : "JPG"),
                          GetInstanceID());
        return false;
    }
    return true;
}
