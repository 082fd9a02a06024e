/*
 * Answers questions about a format number with one bytes-per-pixel table and inclusive range
 * checks on the numbering. A format is a plain integer, so callers can pass any value; the queries
 * hold no state and give 0, false, 1 or UNKNOWN for numbers that match nothing. The same ranges
 * recur in several functions, so a new or renumbered format has to be carried through each of
 * them.
 */
#include "Runtime/Textures/Image/TextureFormat.h"

namespace
{
// Indexed by format number.
constexpr int8_t kTextureFormatBytesPerPixel[kTextureFormatCount] = {
    0, 1, 2, 3, 4, 4, 16, 2, 3, 2, 0, 0, 0, 2, 4, // 0-14
};

bool IsTextureFormatInRange(TextureFormat format, int first, int last)
{
    return format >= first && format <= last;
}
} // namespace

int GetBytesPerPixel(TextureFormat format)
{
    if (format < 0 || format >= kTextureFormatCount)
        return 0;
    // The table spells out entries 0 to 14 and the language zeroes the rest, so PVRTC 30 reads 0
    // here.
    return kTextureFormatBytesPerPixel[format];
}

int GetRowBytesFromWidthAndFormat(int width, TextureFormat format)
{
    // Rows carry no padding: 5 pixels of RGB24 take 5 * 3 = 15 bytes.
    return width * GetBytesPerPixel(format);
}

bool IsValidTextureFormat(TextureFormat format)
{
    return IsTextureFormatInRange(format, 1, 14) || IsTextureFormatInRange(format, 30, 36) ||
           IsTextureFormatInRange(format, 38, 59);
}

bool IsPlainTextureFormat(TextureFormat format)
{
    return IsTextureFormatInRange(format, 1, 8) || format == kTexFormatRGBA4444 || format == kTexFormatBGRA32;
}

bool IsCompressedTextureFormat(TextureFormat format)
{
    return IsTextureFormatInRange(format, 10, 12) || IsTextureFormatInRange(format, 30, 36) ||
           IsTextureFormatInRange(format, 38, 59);
}

bool IsDXTTextureFormat(TextureFormat format)
{
    return IsTextureFormatInRange(format, kTexFormatDXT1, kTexFormatDXT5);
}

bool IsPVRTCTextureFormat(TextureFormat format)
{
    return IsTextureFormatInRange(format, kTexFormatPVRTC_RGB2, kTexFormatPVRTC_RGBA4);
}

int GetTextureSizeAllowedMultiple(TextureFormat format)
{
    if (IsDXTTextureFormat(format) || IsTextureFormatInRange(format, 34, 36) ||
        IsTextureFormatInRange(format, 41, 47))
        return 4;
    return 1;
}

int GetMinimumTextureMipSize(TextureFormat format)
{
    // PVRTC has to be caught before the fallback, whose multiple for 30-33 is 1.
    if (format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2)
        return 16;
    if (format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4)
        return 8;
    return GetTextureSizeAllowedMultiple(format);
}

const char* GetCompressedTextureFamilyName(TextureFormat format)
{
    if (IsPVRTCTextureFormat(format))
        return "PVRTC";
    if (IsDXTTextureFormat(format))
        return "DXT";
    if (format == kTexFormatETC_RGB4)
        return "ETC1";
    if (format == kTexFormatATC_RGB4 || format == kTexFormatATC_RGBA8)
        return "ATC";
    if (IsTextureFormatInRange(format, kTexFormatETC2_RGB, kTexFormatETC2_RGBA8))
        return "ETC2";
    if (IsTextureFormatInRange(format, kTexFormatEAC_R, kTexFormatEAC_RG_SIGNED))
        return "EAC";
    // ASTC ends up here too, although it counts as valid and compressed.
    return "UNKNOWN";
}
