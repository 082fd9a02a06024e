/*
 * Writes and reads single pixels at coordinates that may lie outside the image. Both directions
 * first bring x and y inside by clamping or wrapping, then find the pixel's bytes and follow the
 * format's channel order. Writing rounds float channels to the stored depth, and reading returns
 * them as bytes. An unsupported format logs an error, after which a write changes nothing and a
 * read returns white.
 */
#include "Runtime/Textures/Image/ImagePixel.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Textures/Image/BlockDecompression.h"

namespace
{
const char* const kSetImagePixelUnsupported =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
const char* const kGetImagePixelUnsupported =
    "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";

// For a positive size the result is in 0 to size - 1. With size 4, coordinate -1 gives 0 when
// clamped and 3 when wrapped, and 5 gives 3 or 1.
int AddressImagePixel(int coordinate, int size, bool clamp)
{
    // Inside the image, as nearly every read is, neither mode moves the coordinate, and the
    // wrap's division is spared.
    if (coordinate >= 0 && coordinate < size)
        return coordinate;
    // An empty side has no valid index; returning here also keeps the remainder below from
    // dividing by zero.
    if (size <= 0)
        return 0;
    if (clamp)
        return coordinate < 0 ? 0 : (coordinate >= size ? size - 1 : coordinate);
    // The remainder takes the sign of the coordinate, -1 % 4 being -1, so a negative one needs
    // size added.
    const int wrapped = coordinate % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}

// Maps 0 to 1 onto 0 to scale, rounded to nearest: 0.5 gives 128 at scale 255 and 16 at scale 31.
uint8_t ImagePixelChannelByte(float c, float scale)
{
    // A NaN channel (a script's 0 / 0) counts as below the range: converting it is undefined.
    if (!(c >= 0.0f))
        return 0;
    // Tested before the cast, because converting a float too large for an int, such as infinity,
    // is undefined.
    if (c > 1.0f)
        return (uint8_t)scale;
    return (uint8_t)(int)(c * scale + 0.5f);
}

const ColorRGBA32 kImagePixelWhite(255, 255, 255, 255);
} // namespace

void SetImagePixel(const ImageReference& image, int x, int y, bool clamp, const ColorRGBAf& colour)
{
    const TextureFormat format = image.GetFormat();
    // Checked before the empty test, so an unsupported format is logged even for an image without
    // pixels.
    if (format != kTexFormatAlpha8 && format != kTexFormatRGB24 && format != kTexFormatRGBA32 &&
        format != kTexFormatARGB32 && format != kTexFormatRGB565)
    {
        ErrorString(kSetImagePixelUnsupported);
        return;
    }
    if (image.IsEmpty())
        return;
    x = AddressImagePixel(x, image.GetWidth(), clamp);
    y = AddressImagePixel(y, image.GetHeight(), clamp);
    uint8_t* p = image.GetRowPtr(y) + x * GetBytesPerPixel(format);
    const uint8_t r = ImagePixelChannelByte(colour.r, 255), g = ImagePixelChannelByte(colour.g, 255);
    const uint8_t b = ImagePixelChannelByte(colour.b, 255), a = ImagePixelChannelByte(colour.a, 255);
    switch (format)
    {
    case kTexFormatAlpha8:
        p[0] = a;
        break;
    case kTexFormatRGB24:
        p[0] = r, p[1] = g, p[2] = b;
        break;
    case kTexFormatRGBA32:
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
        break;
    case kTexFormatARGB32:
        p[0] = a, p[1] = r, p[2] = g, p[3] = b;
        break;
    default:
    {
        // RGB565, the one accepted format without a case of its own. It is quantised from the
        // float channels, not from the bytes above. Pure red packs to 0xF800 and is stored as
        // 0x00, 0xF8, low byte first on any host.
        const uint16_t v =
            (uint16_t)(ImagePixelChannelByte(colour.r, 31) << 11 | ImagePixelChannelByte(colour.g, 63) << 5 |
                       ImagePixelChannelByte(colour.b, 31));
        p[0] = (uint8_t)v;
        p[1] = (uint8_t)(v >> 8);
        break;
    }
    }
}

ColorRGBA32 GetImagePixel(const uint8_t* data, int width, int height, TextureFormat format, bool clamp, int x,
                          int y)
{
    x = AddressImagePixel(x, width, clamp);
    y = AddressImagePixel(y, height, clamp);
    if (IsDXTTextureFormat(format))
    {
        // The block holding the pixel goes to the block decoder, which decodes no DXT: without a
        // decoded block the pixel is unknown, so it reads as white like the other formats.
        const int blocksPerRow = width / 4 > 1 ? width / 4 : 1;
        const int blockBytes = format == kTexFormatDXT1 ? 8 : 16;
        const uint8_t* block = data + (size_t)(blocksPerRow * (y / 4) + x / 4) * blockBytes;
        uint8_t decoded[4 * 4 * 4];
        if (data && DecompressPVRTCAndETC2(format, 4, 4, block, 4, 4, decoded))
        {
            const uint8_t* p = decoded + ((y & 3) * 4 + (x & 3)) * 4;
            return ColorRGBA32(p[0], p[1], p[2], p[3]);
        }
        ErrorString(kGetImagePixelUnsupported);
        return kImagePixelWhite;
    }
    // The float and BGR24 formats have no case in the switch below, so they must be turned away
    // here, or its default would read them as 4-bit channels.
    if (!data || !IsPlainTextureFormat(format) || format == kTexFormatARGBFloat || format == kTexFormatBGR24)
    {
        ErrorString(kGetImagePixelUnsupported);
        return kImagePixelWhite;
    }
    // There is no pitch parameter: rows must follow each other at exactly the format's row size
    // for this width. The casts do the offset arithmetic in size_t, so large images do not
    // overflow an int.
    const uint8_t* p = data + (size_t)y * GetRowBytesFromWidthAndFormat(width, format) +
                       (size_t)x * GetBytesPerPixel(format);
    // The 16-bit formats' value; the one-byte format has no second byte to read.
    const uint32_t v16 = GetBytesPerPixel(format) == 2 ? (uint32_t(p[0]) | uint32_t(p[1]) << 8) : 0;
    switch (format)
    {
    case kTexFormatAlpha8:
        // The format stores no colour, so the pixel reads as white with the stored alpha.
        return ColorRGBA32(255, 255, 255, p[0]);
    case kTexFormatARGB4444:
        return ColorRGBA32((uint8_t)(((v16 >> 8) & 0xF) * 17), (uint8_t)(v16 & 0xF0),
                           (uint8_t)((v16 & 0xF) * 17), (uint8_t)((v16 >> 8) & 0xF0));
    case kTexFormatRGB24:
        return ColorRGBA32(p[0], p[1], p[2], 255);
    case kTexFormatRGBA32:
        return ColorRGBA32(p[0], p[1], p[2], p[3]);
    case kTexFormatARGB32:
        return ColorRGBA32(p[1], p[2], p[3], p[0]);
    case kTexFormatBGRA32:
        return ColorRGBA32(p[2], p[1], p[0], p[3]);
    case kTexFormatRGB565:
        // Each channel's top bits are repeated in its low bits, so full intensity reads as 255. A
        // stored red of 16 gives 128 | 4 = 132.
        return ColorRGBA32((uint8_t)((v16 >> 11) << 3 | v16 >> 13),
                           (uint8_t)(((v16 >> 5) & 0x3F) << 2 | ((v16 >> 9) & 3)),
                           (uint8_t)((v16 & 0x1F) << 3 | ((v16 >> 2) & 7)), 255);
    default: // kTexFormatRGBA4444
        return ColorRGBA32((uint8_t)((v16 >> 8) & 0xF0), (uint8_t)(((v16 >> 8) & 0xF) * 17),
                           (uint8_t)(v16 & 0xF0), (uint8_t)((v16 & 0xF) * 17));
    }
}
