/*
 * Maps texture format numbers to the values GL needs for an upload. A sparse list of rows is
 * spread once, during static initialisation, into an array indexed by format number, so a lookup
 * is a bounds check and one access. The record's kind tells the caller how to go on: upload with
 * format and type, upload compressed blocks, or convert to another format and look that one up.
 * Numbers without a row keep a zeroed record, which reads as kind none.
 */
#include "Runtime/GfxDevice/GLES30/TextureFormatsGLES30.h"

#include <GLES3/gl3.h>

namespace
{
// Extension values that the 3.0 header does not carry.
constexpr unsigned kGLES30Dxt1 = 0x83F0;
constexpr unsigned kGLES30Dxt3 = 0x83F2;
constexpr unsigned kGLES30Dxt5 = 0x83F3;
constexpr unsigned kGLES30SrgbDxt1 = 0x8C4C;
constexpr unsigned kGLES30SrgbDxt3 = 0x8C4E;
constexpr unsigned kGLES30SrgbDxt5 = 0x8C4F;
constexpr unsigned kGLES30PvrtcRgb2 = 0x8C01;
constexpr unsigned kGLES30PvrtcRgba2 = 0x8C03;
constexpr unsigned kGLES30PvrtcRgb4 = 0x8C00;
constexpr unsigned kGLES30PvrtcRgba4 = 0x8C02;
constexpr unsigned kGLES30AtcRgb = 0x8C92;
constexpr unsigned kGLES30AtcRgba = 0x87EE;
// GL_COMPRESSED_RGBA_ASTC_4x4, 5x5, 6x6, 8x8, 10x10 and 12x12 (KHR).
constexpr unsigned kGLES30Astc[6] = {0x93B0, 0x93B2, 0x93B4, 0x93B7, 0x93BB, 0x93BD};

// One more than the highest format number in the rows. The table constructor does not check its
// index, so a row numbered 60 or above needs this raised first.
constexpr int kGLES30TextureFormatCount = 60;

struct GLES30TextureFormatRow
{
    int format;
    GLES30TextureFormat record;
};

constexpr GLES30TextureFormat Native(unsigned internalFormat, unsigned srgb, unsigned format, unsigned type)
{
    return {kGLES30FormatNative, internalFormat, srgb, format, type, 0};
}
// Only the target number is filled in. The targets used below, 3, 4 and 13, are native rows
// themselves, so a second lookup ends the chain.
constexpr GLES30TextureFormat Convert(int to)
{
    return {kGLES30FormatConvert, 0, 0, 0, 0, to};
}
// Format and type stay 0 because glCompressedTexImage2D takes neither. Only the DXT rows pass an
// sRGB form.
constexpr GLES30TextureFormat Compressed(unsigned internalFormat, unsigned srgb = 0)
{
    return {kGLES30FormatCompressed, internalFormat, srgb, 0, 0, 0};
}

// Order does not matter, as each row carries its own number; 0, 14 to 29 and 38 to 40 have none.
// Formats 48 to 53 and 54 to 59 share the same six ASTC values, since ASTC has no separate formats
// with and without alpha.
const GLES30TextureFormatRow kGLES30TextureFormatRows[] = {
    {1, Native(GL_ALPHA, 0, GL_ALPHA, GL_UNSIGNED_BYTE)},
    // ARGB4444 keeps alpha in the top nibble, where GL's 4:4:4:4 holds red: converted to
    // RGBA4444 first, or every channel would shift by one.
    {2, Convert(13)},
    {3, Native(GL_RGB8, GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE)},
    {4, Native(GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE)},
    {5, Convert(4)},
    {6, Native(GL_RGBA16F, 0, GL_RGBA, GL_HALF_FLOAT)},
    {7, Native(GL_RGB565, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5)},
    {8, Convert(3)},
    // Two bytes a texel with the alpha value in the high one: as luminance-alpha pairs, so alpha
    // samples the value (plain luminance would read one byte a texel).
    {9, Native(GL_LUMINANCE_ALPHA, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE)},
    {10, Compressed(kGLES30Dxt1, kGLES30SrgbDxt1)},
    {11, Compressed(kGLES30Dxt3, kGLES30SrgbDxt3)},
    {12, Compressed(kGLES30Dxt5, kGLES30SrgbDxt5)},
    {13, Native(GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4)},
    {30, Compressed(kGLES30PvrtcRgb2)},
    {31, Compressed(kGLES30PvrtcRgba2)},
    {32, Compressed(kGLES30PvrtcRgb4)},
    {33, Compressed(kGLES30PvrtcRgba4)},
    // ETC1 data is valid ETC2.
    {34, Compressed(GL_COMPRESSED_RGB8_ETC2)},
    {35, Compressed(kGLES30AtcRgb)},
    {36, Compressed(kGLES30AtcRgba)},
    {37, Convert(4)},
    {41, Compressed(GL_COMPRESSED_R11_EAC)},
    {42, Compressed(GL_COMPRESSED_SIGNED_R11_EAC)},
    {43, Compressed(GL_COMPRESSED_RG11_EAC)},
    {44, Compressed(GL_COMPRESSED_SIGNED_RG11_EAC)},
    {45, Compressed(GL_COMPRESSED_RGB8_ETC2)},
    {46, Compressed(GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2)},
    {47, Compressed(GL_COMPRESSED_RGBA8_ETC2_EAC)},
    {48, Compressed(kGLES30Astc[0])},
    {49, Compressed(kGLES30Astc[1])},
    {50, Compressed(kGLES30Astc[2])},
    {51, Compressed(kGLES30Astc[3])},
    {52, Compressed(kGLES30Astc[4])},
    {53, Compressed(kGLES30Astc[5])},
    {54, Compressed(kGLES30Astc[0])},
    {55, Compressed(kGLES30Astc[1])},
    {56, Compressed(kGLES30Astc[2])},
    {57, Compressed(kGLES30Astc[3])},
    {58, Compressed(kGLES30Astc[4])},
    {59, Compressed(kGLES30Astc[5])},
};

struct GLES30TextureFormatTable
{
    GLES30TextureFormat records[kGLES30TextureFormatCount] = {};
    GLES30TextureFormatTable()
    {
        // If two rows carried the same number, the later one would silently win.
        for (const GLES30TextureFormatRow& row : kGLES30TextureFormatRows)
            records[row.format] = row.record;
    }
};

const GLES30TextureFormatTable s_GLES30TextureFormats;
// Lookups return references, so the empty record needs static lifetime too.
const GLES30TextureFormat kGLES30NoTextureFormat = {};
} // namespace

const GLES30TextureFormat& GetGLES30TextureFormat(int format)
{
    if (format < 0 || format >= kGLES30TextureFormatCount)
        return kGLES30NoTextureFormat;
    return s_GLES30TextureFormats.records[format];
}

// The ranges do not overlap, so the order of the tests is free. Format 34 is named ETC1 after its
// data, although it is uploaded as ETC2; uncompressed formats and 48 to 59 fall through to
// UNKNOWN.
const char* GetCompressedTextureFamilyNameGLES30(int format)
{
    if (format >= 30 && format <= 33)
        return "PVRTC";
    if (format >= 10 && format <= 12)
        return "DXT";
    if (format == 34)
        return "ETC1";
    if (format == 35 || format == 36)
        return "ATC";
    if (format >= 45 && format <= 47)
        return "ETC2";
    if (format >= 41 && format <= 44)
        return "EAC";
    return "UNKNOWN";
}
