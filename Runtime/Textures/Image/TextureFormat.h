#pragma once

// The pixel-layout numbers of every texture and image, and what each one is:
//
//   1 Alpha8   2 ARGB 4:4:4:4   3 RGB24   4 RGBA32   5 ARGB32   6 128-bit float ARGB
//   7 RGB 5:6:5   8 BGR24   9 16-bit (two bytes)   10-12 DXT1/3/5   13 RGBA 4:4:4:4   14 BGRA32
//   30-33 PVRTC (2 and 4 bits, RGB and RGBA)   34 ETC1   35-36 ATC   38-40 valid, no storage
//   41-44 EAC   45-47 ETC2 (RGB, punch-through, RGBA8)   48-59 ASTC (two series of six sizes)
//
// 15-29 and 37 are not valid. Channel masks are read from the little-endian pixel value.

#include <cstdint>

typedef int32_t TextureFormat;

enum : TextureFormat
{
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatARGBFloat = 6,
    kTexFormatRGB565 = 7,
    kTexFormatBGR24 = 8,
    kTexFormatAlphaLum16 = 9,
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatRGBA4444 = 13,
    kTexFormatBGRA32 = 14,
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC_RGB4 = 34,
    kTexFormatATC_RGB4 = 35,
    kTexFormatATC_RGBA8 = 36,
    kTexFormatEAC_R = 41,
    kTexFormatEAC_R_SIGNED = 42,
    kTexFormatEAC_RG = 43,
    kTexFormatEAC_RG_SIGNED = 44,
    kTexFormatETC2_RGB = 45,
    kTexFormatETC2_RGBA1 = 46,
    kTexFormatETC2_RGBA8 = 47,
    kTexFormatASTC_RGB_4x4 = 48,
    kTexFormatASTC_RGBA_12x12 = 59,
};

// One past the highest format number.
constexpr int kTextureFormatCount = 60;

// 0 for the compressed and the invalid formats.
int GetBytesPerPixel(TextureFormat format);
int GetRowBytesFromWidthAndFormat(int width, TextureFormat format);

// 1-14, 30-36, 38-59.
bool IsValidTextureFormat(TextureFormat format);
// The formats an ImageReference addresses directly: 1-8, 13, 14.
bool IsPlainTextureFormat(TextureFormat format);
// Stored in blocks: 10-12, 30-36, 38-59 (37 counts as uncompressed).
bool IsCompressedTextureFormat(TextureFormat format);
bool IsDXTTextureFormat(TextureFormat format);
bool IsPVRTCTextureFormat(TextureFormat format);

// Device sizes of the format are multiples of this: 4 for 10-12, 34-36, 41-47, else 1.
int GetTextureSizeAllowedMultiple(TextureFormat format);
// The smallest side a mip level of the format is stored at: 16 for 30-31, 8 for 32-33, 4 for
// 10-12, 34-36, 41-47, else 1.
int GetMinimumTextureMipSize(TextureFormat format);

// "PVRTC", "DXT", "ETC1", "ATC", "ETC2", "EAC", else "UNKNOWN".
const char* GetCompressedTextureFamilyName(TextureFormat format);
