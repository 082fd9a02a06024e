/*
 * Maps a texture format number to the values OpenGL ES 2.0 needs for it, and picks another format
 * when the context cannot take it. A sparse list of rows is spread once into a table indexed by
 * format, which the lookups then read. GetUploadFormatGLES20 combines a table record with the
 * device capabilities to choose between direct upload, conversion and CPU decoding. For a
 * compressed upload, GetCompressedUploadParams then gives the level's internal format and byte
 * count.
 */
#include "Runtime/GfxDevice/GLES20/TextureFormatsGLES20.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"

#include <algorithm>

namespace
{
// Extension values that not every header carries.
constexpr int kGLES20SrgbExt = 0x8C40;
constexpr int kGLES20SrgbAlphaExt = 0x8C42;
constexpr int kGLES20HalfFloatOes = 0x8D61;
constexpr int kGLES20BgraExt = 0x80E1;
constexpr int kGLES20Dxt1 = 0x83F0;
constexpr int kGLES20Dxt3 = 0x83F2;
constexpr int kGLES20Dxt5 = 0x83F3;
constexpr int kGLES20SrgbDxt1 = 0x8C4C;
constexpr int kGLES20SrgbDxt3 = 0x8C4E;
constexpr int kGLES20SrgbDxt5 = 0x8C4F;
constexpr int kGLES20PvrtcRgb2 = 0x8C01;
constexpr int kGLES20PvrtcRgba2 = 0x8C03;
constexpr int kGLES20PvrtcRgb4 = 0x8C00;
constexpr int kGLES20PvrtcRgba4 = 0x8C02;
constexpr int kGLES20Etc1 = 0x8D64;
constexpr int kGLES20AtcRgb = 0x8C92;
constexpr int kGLES20AtcRgba = 0x87EE;

constexpr int kGLES20TextureFormatCount = 60;

struct GLES20TextureFormatRow
{
    int format;
    GLES20TextureFormat record;
};

// A glFormat of 0 means no direct upload, so the fallback column decides: format 8 goes up as 3,
// format 9 as 1. Format 6 has both, its fallback serving contexts without half-float support.
const GLES20TextureFormatRow kGLES20TextureFormatRows[] = {
    {1, {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 0}},
    // Alpha sits in the top nibble of ARGB4444, where GL's 4:4:4:4 holds red: converted to
    // RGBA4444 first, or every channel would shift by one.
    {2, {0, 0, 0, 13}},
    {3, {GL_RGB, kGLES20SrgbExt, GL_UNSIGNED_BYTE, 0}},
    {4, {GL_RGBA, kGLES20SrgbAlphaExt, GL_UNSIGNED_BYTE, 0}},
    {5, {0, 0, 0, 4}},
    {6, {GL_RGBA, kGLES20SrgbAlphaExt, kGLES20HalfFloatOes, 4}},
    {7, {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0}},
    {8, {0, 0, 0, 3}},
    {9, {0, 0, 0, 1}},
    {10, {kGLES20Dxt1, kGLES20SrgbDxt1, 0, 0}},
    {11, {kGLES20Dxt3, kGLES20SrgbDxt3, 0, 0}},
    {12, {kGLES20Dxt5, kGLES20SrgbDxt5, 0, 0}},
    {13, {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0}},
    {14, {kGLES20BgraExt, kGLES20BgraExt, GL_UNSIGNED_BYTE, 0}},
    {30, {kGLES20PvrtcRgb2, 0, 0, 0}},
    {31, {kGLES20PvrtcRgba2, 0, 0, 0}},
    {32, {kGLES20PvrtcRgb4, 0, 0, 0}},
    {33, {kGLES20PvrtcRgba4, 0, 0, 0}},
    {34, {kGLES20Etc1, 0, 0, 0}},
    {35, {kGLES20AtcRgb, 0, 0, 0}},
    {36, {kGLES20AtcRgba, 0, 0, 0}},
};

// Formats without a row, such as 15 to 29, keep an empty record: no GL format and no fallback.
struct GLES20TextureFormatTable
{
    GLES20TextureFormat records[kGLES20TextureFormatCount] = {};
    GLES20TextureFormatTable()
    {
        // The row's format is used as the index unchecked, so each row has to stay below
        // kGLES20TextureFormatCount.
        for (const GLES20TextureFormatRow& row : kGLES20TextureFormatRows)
            records[row.format] = row.record;
    }
};

const GLES20TextureFormatTable s_GLES20TextureFormats;
const GLES20TextureFormat kGLES20NoTextureFormat = {};
} // namespace

const GLES20TextureFormat& GetGLES20TextureFormat(int format)
{
    if (format < 0 || format >= kGLES20TextureFormatCount)
        return kGLES20NoTextureFormat;
    return s_GLES20TextureFormats.records[format];
}

bool IsCompressedTextureFamilyGLES20(int format)
{
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 38 && format <= 59);
}

GLES20UploadFormat GetUploadFormatGLES20(int format)
{
    GLES20UploadFormat result;
    result.compressedUpload = IsCompressedTextureFamilyGLES20(format);
    const GLES20TextureFormat& record = GetGLES20TextureFormat(format);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool supported =
        format >= 0 && format < DeviceCapabilities::kTextureFormatCount && caps.textureFormats[format];
    if (record.glFormat > 0 && supported)
    {
        result.format = format;
        return result;
    }
    // Example: DXT5 (12) on a context without it has no fallback, so 4 is chosen and decompress is
    // set below; the uploader then decodes instead of converting.
    result.format = record.fallback > 0 ? record.fallback : 4;
    if (result.compressedUpload)
    {
        result.compressedUpload = false;
        result.decompress = true;
        const char* family = nullptr;
        if (format >= 30 && format <= 33)
            family = "PVRTC";
        else if (format >= 10 && format <= 12)
            family = "DXT";
        else if (format == 34)
            family = "ETC";
        else if (format == 35 || format == 36)
            family = "ATC";
        // Formats 38 to 59 are decoded too but have no family name, so they print nothing.
        if (family)
            PrintConsole("WARNING: %s texture format is not supported, decompressing texture\n", family);
    }
    return result;
}

bool UsesSrgbUploadFormat(int colorSpace, bool hasSRGB)
{
    return hasSRGB && (colorSpace == 1 || colorSpace == 2);
}

bool GetCompressedUploadParams(int format, bool srgb, int width, int height, uint32_t& internalFormat,
                               int& byteSize)
{
    const GLES20TextureFormat& record = GetGLES20TextureFormat(format);
    // The PVRTC, ETC and ATC rows have no sRGB value, so asking for sRGB there returns false,
    // though byteSize is still filled in.
    const int chosen = srgb ? record.srgbFormat : record.glFormat;
    internalFormat = chosen > 0 ? (uint32_t)chosen : 0;
    // Partial blocks count as whole ones: a 10x6 level has 3 x 2 = 6 blocks, 48 bytes at 8 bytes a
    // block.
    const int64_t blocks = (int64_t)((width + 3) / 4) * ((height + 3) / 4);
    int64_t size = 0;
    switch (format)
    {
    case 10:
    case 35:
    case 34:
        size = blocks * 8;
        break;
    case 11:
    case 12:
    case 36:
        size = blocks * 16;
        break;
    case 30:
    case 31:
        // PVRTC levels have a smallest stored size, 16x8 pixels at 2 bits and 8x8 at 4 bits, so a
        // 4x4 level takes 32 bytes in both cases.
        size = ((int64_t)std::max(width, 16) * 2 * std::max(height, 8) + 7) / 8;
        break;
    case 32:
    case 33:
        size = ((int64_t)std::max(width, 8) * 4 * std::max(height, 8) + 7) / 8;
        break;
    default:
        break;
    }
    byteSize = (int)size;
    return internalFormat != 0;
}
