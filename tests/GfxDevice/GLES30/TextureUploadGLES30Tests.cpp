// Texture uploads of the OpenGL ES 3.0 device: its own format table (ETC2, EAC and ASTC drawn as
// uploaded, the other block formats decoded, formats without a GL form converted), the mip
// chain, cube maps and sub-rectangles.

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Memory/ExternalAllocation.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "Runtime/GfxDevice/GLES30/TextureFormatsGLES30.h"
#include "Runtime/Textures/Image/BlockDecompression.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "tests/GfxDevice/GLES30/GLES30TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const uint8_t kGLES30Palette[5][4] = {
    {230, 40, 40, 255}, {40, 200, 60, 255}, {50, 80, 230, 255}, {240, 220, 60, 160}, {230, 230, 230, 90}};

const uint8_t* PaletteColor(int cell, int block)
{
    return kGLES30Palette[(cell + block) % 5];
}

// An EAC channel block of one value: multiplier 0, so every index adds at most a step of one.
void AppendEacBlock(std::vector<uint8_t>& out, uint8_t base)
{
    const uint8_t block[8] = {base, 0x00, 0, 0, 0, 0, 0, 0};
    out.insert(out.end(), block, block + 8);
}

// An ETC2 colour block in differential mode (the opaque bit set), about one colour.
void AppendEtc2ColorBlock(std::vector<uint8_t>& out, const uint8_t* rgb)
{
    const uint8_t block[8] = {(uint8_t)(rgb[0] & 0xF8),
                              (uint8_t)(rgb[1] & 0xF8),
                              (uint8_t)(rgb[2] & 0xF8),
                              0x02,
                              0x00,
                              0x00,
                              0x00,
                              0x00};
    out.insert(out.end(), block, block + 8);
}

// An ASTC void-extent block: one LDR colour over the whole block.
void AppendAstcSolidBlock(std::vector<uint8_t>& out, const uint8_t* rgba)
{
    const uint8_t head[8] = {0xFC, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    out.insert(out.end(), head, head + 8);
    for (int c = 0; c < 4; ++c)
    {
        out.push_back(rgba[c]);
        out.push_back(rgba[c]);
    }
}

int AstcBlockSide(int format)
{
    static const int kSides[6] = {4, 5, 6, 8, 10, 12};
    return kSides[(format - 48) % 6];
}

// Blocks of the cell's palette colours, one per block of a width x height image.
std::vector<uint8_t> MakeGLES30CompressedImage(int format, int cell, int width, int height)
{
    std::vector<uint8_t> out;
    const int side = format >= 48 ? AstcBlockSide(format) : 4;
    const int blocks = ((width + side - 1) / side) * ((height + side - 1) / side);
    for (int block = 0; block < blocks; ++block)
    {
        const uint8_t* color = PaletteColor(cell, block);
        switch (format)
        {
        case 41: // R11
        case 42: // signed R11: positive bases only, so the red shows
            AppendEacBlock(out, format == 41 ? color[0] : (uint8_t)(color[0] / 2));
            break;
        case 43: // RG11
        case 44:
            AppendEacBlock(out, format == 43 ? color[0] : (uint8_t)(color[0] / 2));
            AppendEacBlock(out, format == 43 ? color[1] : (uint8_t)(color[1] / 2));
            break;
        case 45:
        case 46:
            AppendEtc2ColorBlock(out, color);
            break;
        case 47:
            AppendEacBlock(out, color[3]);
            AppendEtc2ColorBlock(out, color);
            break;
        default:
            AppendAstcSolidBlock(out, color);
            break;
        }
    }
    return out;
}

// Deterministic bytes for formats the CPU decodes whatever the bits are.
std::vector<uint8_t> MakeGLES30NoiseBlocks(int size, uint32_t seed)
{
    std::vector<uint8_t> out((size_t)size);
    uint32_t state = seed;
    for (uint8_t& byte : out)
    {
        state = state * 1664525u + 1013904223u;
        byte = (uint8_t)(state >> 24);
    }
    return out;
}

// The pattern with opaque alpha (formats without alpha read back 255).
std::vector<uint8_t> OpaqueGLES30Pattern(int width, int height)
{
    std::vector<uint8_t> rgba = MakeGLES20TexturePattern(width, height);
    for (size_t p = 3; p < rgba.size(); p += 4)
        rgba[p] = 255;
    return rgba;
}

// The bytes the device reported to the memory profiler for the texture: a second record under
// the same key is refused with a message that names the first one's size.
int RecordedTextureBytes(TextureID texture)
{
    LogCapture log;
    TrackExternalAllocation(GlesDeviceCore::TextureUploadMemoryKey(texture), 1, nullptr, "probe", 1);
    for (const LogCapture::Entry& entry : log.Entries())
    {
        const size_t at = entry.message.find(" size ");
        if (at != std::string::npos)
            return std::atoi(entry.message.c_str() + at + 6);
    }
    return -1;
}

GLint BoundTextureParameter(GLenum target, GLenum parameter)
{
    GLint value = -1;
    glGetTexParameteriv(target, parameter, &value);
    return value;
}
} // namespace

TEST(GLES30TextureFormats, TableRowsAndFamilyNames)
{
    struct Row
    {
        int format;
        int kind;
        unsigned internalFormat;
        int convertTo;
        const char* family;
    };
    const Row rows[] = {
        {1, kGLES30FormatNative, GL_ALPHA, 0, "UNKNOWN"},
        {2, kGLES30FormatConvert, 0, 13, "UNKNOWN"},
        {4, kGLES30FormatNative, GL_RGBA8, 0, "UNKNOWN"},
        {5, kGLES30FormatConvert, 0, 4, "UNKNOWN"},
        {8, kGLES30FormatConvert, 0, 3, "UNKNOWN"},
        {9, kGLES30FormatNative, GL_LUMINANCE_ALPHA, 0, "UNKNOWN"},
        {11, kGLES30FormatCompressed, 0x83F2, 0, "DXT"},
        {14, kGLES30FormatNone, 0, 0, "UNKNOWN"},
        {31, kGLES30FormatCompressed, 0x8C03, 0, "PVRTC"},
        {34, kGLES30FormatCompressed, GL_COMPRESSED_RGB8_ETC2, 0, "ETC1"},
        {36, kGLES30FormatCompressed, 0x87EE, 0, "ATC"},
        {37, kGLES30FormatConvert, 0, 4, "UNKNOWN"},
        {39, kGLES30FormatNone, 0, 0, "UNKNOWN"},
        {42, kGLES30FormatCompressed, GL_COMPRESSED_SIGNED_R11_EAC, 0, "EAC"},
        {46, kGLES30FormatCompressed, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, 0, "ETC2"},
        {47, kGLES30FormatCompressed, GL_COMPRESSED_RGBA8_ETC2_EAC, 0, "ETC2"},
        {48, kGLES30FormatCompressed, 0x93B0, 0, "UNKNOWN"},
        {53, kGLES30FormatCompressed, 0x93BD, 0, "UNKNOWN"},
        {57, kGLES30FormatCompressed, 0x93B7, 0, "UNKNOWN"},
        {60, kGLES30FormatNone, 0, 0, "UNKNOWN"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.format);
        const GLES30TextureFormat& record = GetGLES30TextureFormat(row.format);
        EXPECT_EQ(record.kind, row.kind);
        EXPECT_EQ(record.internalFormat, row.internalFormat);
        EXPECT_EQ(record.convertTo, row.convertTo);
        EXPECT_STREQ(GetCompressedTextureFamilyNameGLES30(row.format), row.family);
    }
    EXPECT_EQ(GetGLES30TextureFormat(4).srgbInternalFormat, (unsigned)GL_SRGB8_ALPHA8);
    EXPECT_EQ(GetGLES30TextureFormat(10).srgbInternalFormat, 0x8C4Cu);
}

// Every compressed family the context samples, uploaded compressed and drawn: EAC (R, signed R,
// RG, signed RG), ETC2 (RGB, punch-through alpha, RGBA), the twelve ASTC formats, and last a
// PVRTC texture the CPU decodes.
TEST_F(GLES30DeviceTest, CompressedFormatsOfTheContextDrawAsUploaded)
{
    const int formats[20] = {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 33};
    GLES20TextureQuads quads(Device());
    ASSERT_TRUE(quads.IsReady());
    const float clear[4] = {0.1f, 0.1f, 0.3f, 1.0f};
    BeginFlatFrame(clear);

    std::vector<TextureID> textures;
    LogCapture log;
    GLES30CallLog calls;
    for (int cell = 0; cell < 20; ++cell)
    {
        const int format = formats[cell];
        SCOPED_TRACE(format);
        const int size = format >= 48 ? 12 : 8;
        const std::vector<uint8_t> data =
            format == 33 ? MakeGLES30NoiseBlocks(CalculateImageSize(size, size, format), 77u)
                         : MakeGLES30CompressedImage(format, cell, size, size);
        ASSERT_EQ((int)data.size(), CalculateImageSize(size, size, format));
        const TextureID texture = Device().CreateTextureID();
        textures.push_back(texture);
        Device().UploadTexture2D(texture, kTexDim2D, data.data(), (int)data.size(), size, size, format, 1, 0,
                                 0, 0, 0);
        Device().SetTextureParams(texture, kTexDim2D, 0, 1, 1, false, 0);
        const float x0 = -1.0f + (float)(cell % 5) * 0.4f + 0.03f,
                    y0 = 1.0f - (float)(cell / 5 + 1) * 0.5f + 0.03f;
        quads.Draw(texture, x0, y0, x0 + 0.34f, y0 + 0.44f);
    }
    ExpectFrameMatchesGolden("compressed-formats-gles3");
    EXPECT_EQ(calls.Count("glCompressedTexImage2D"), 19);
    EXPECT_EQ(log.ConsoleText().find("WARNING: EAC"), std::string::npos);
    EXPECT_EQ(log.ConsoleText().find("WARNING: ETC2"), std::string::npos);
    EXPECT_NE(
        log.ConsoleText().find("WARNING: PVRTC compressed texture format not supported, decompressing!\n"),
        std::string::npos);
    EXPECT_TRUE(TakeGLES20DebugErrors().empty());
    for (TextureID texture : textures)
        Device().DeleteTexture(texture);
}

// One 8x8 level per row: which call defines it, what the console and the log say, and what GL
// holds afterwards where the level can be read back.
TEST_F(GLES30DeviceTest, EachFormatKindTakesItsUploadPath)
{
    enum Expect
    {
        kPattern,   // the opaque pattern, as converted and back
        kDecoded,   // what the CPU decoder makes of the bytes
        kZeros,     // nothing decodable
        kNotRead,   // not a colour-renderable format
        kUndefined, // no level defined
    };
    struct Row
    {
        const char* name;
        int format;
        const char* call;
        const char* warning;
        const char* error;
        Expect expect;
        int tolerance;
    };
    const Row rows[] = {
        {"rgba32 native", 4, "glTexImage2D", nullptr, nullptr, kPattern, 0},
        {"argb32 converted", 5, "glTexImage2D", "no native support for texture format 5, converting to 4!\n",
         nullptr, kPattern, 0},
        {"argb4444 converted to rgba4444", 2, "glTexImage2D",
         "no native support for texture format 2, converting to 13!\n", nullptr, kPattern, 9},
        {"bgr24 converted", 8, "glTexImage2D", "no native support for texture format 8, converting to 3!\n",
         nullptr, kPattern, 0},
        {"bgra32 without a form of its own", 14, "glTexImage2D",
         "no native support for texture format 14, converting to 4!\n", nullptr, kPattern, 0},
        {"etc2 compressed", 45, "glCompressedTexImage2D", nullptr, nullptr, kNotRead, 0},
        {"pvrtc decoded", 32, "glTexImage2D",
         "WARNING: PVRTC compressed texture format not supported, decompressing!\n", nullptr, kDecoded, 0},
        {"atc without a decoder", 35, "glTexImage2D",
         "WARNING: ATC compressed texture format not supported, decompressing!\n",
         "Decompressing level 0 failed!", kZeros, 0},
        {"no layout to convert", 37, nullptr, "converting to 4!\n", "Format not supported: 37!", kUndefined,
         0},
    };
    const std::vector<uint8_t> pattern = OpaqueGLES30Pattern(8, 8);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> data;
        if (IsCompressedTextureFormat(row.format))
            data = MakeGLES30NoiseBlocks(CalculateImageSize(8, 8, row.format), 5u);
        else if (row.format != 37)
            data = ConvertGLES20Pattern(pattern, 8, 8, row.format);
        else
            data.assign(256, 0x7F);
        const TextureID texture = Device().CreateTextureID();
        LogCapture log;
        GLES30CallLog calls;
        Device().UploadTexture2D(texture, kTexDim2D, data.data(), (int)data.size(), 8, 8, row.format, 1, 0, 0,
                                 0, 0);
        EXPECT_EQ(calls.Count("glTexImage2D") + calls.Count("glCompressedTexImage2D"), row.call ? 1 : 0);
        if (row.call)
        {
            EXPECT_EQ(calls.Count(row.call), 1);
        }
        if (row.warning)
            EXPECT_NE(log.ConsoleText().find(row.warning), std::string::npos) << log.ConsoleText();
        else
            EXPECT_EQ(log.ConsoleText().find("WARNING"), std::string::npos) << log.ConsoleText();
        if (row.error)
            EXPECT_TRUE(log.Contains(row.error));
        else
            EXPECT_TRUE(log.Entries().empty());
        EXPECT_TRUE(TakeGLES20DebugErrors().empty());

        std::vector<uint8_t> expected;
        if (row.expect == kPattern)
            expected = pattern;
        else if (row.expect == kZeros)
            expected.assign(8 * 8 * 4, 0);
        else if (row.expect == kDecoded)
        {
            expected.assign(8 * 8 * 4, 0);
            ASSERT_TRUE(DecompressPVRTCAndETC2(row.format, 8, 8, data.data(), 8, 8, expected.data()));
        }
        if (!expected.empty())
        {
            const std::vector<uint8_t> read = ReadGLES20TextureLevel(Device(), texture, 8, 8);
            for (int p = 0; p < 64; p += 3)
                ExpectGLES20PixelNear(&read[(size_t)p * 4], &expected[(size_t)p * 4], row.tolerance, "pixel");
        }
        Device().DeleteTexture(texture);
    }
}

// Two bytes a texel with alpha in the high byte: alpha samples that byte, and every texel reads
// the same (plain luminance would alternate the two bytes).
TEST_F(GLES30DeviceTest, AlphaLuminancePairsSampleTheirHighByteAsAlpha)
{
    GLES20TextureQuads quads(Device());
    ASSERT_TRUE(quads.IsReady());
    const float clear[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    BeginFlatFrame(clear);
    std::vector<uint8_t> data;
    for (int i = 0; i < 64; ++i)
    {
        data.push_back(0x20); // luminance
        data.push_back(0xF0); // alpha
    }
    const TextureID texture = Device().CreateTextureID();
    Device().UploadTexture2D(texture, kTexDim2D, data.data(), (int)data.size(), 8, 8, 9, 1, 0, 0, 0, 0);
    Device().SetTextureParams(texture, kTexDim2D, 0, 1, 1, false, 0);
    quads.Draw(texture, -1.0f, -1.0f, 1.0f, 1.0f);
    const std::vector<uint8_t> frame = ReadFrame();
    // The quad's program shows rgb * 0.8 + alpha * 0.2.
    const int grey = (int)(0x20 * 0.8 + 0xF0 * 0.2 + 0.5);
    for (int p : {0, 1, 2, 33, 64 * 32 + 31})
        EXPECT_NEAR((int)frame[(size_t)p * 4], grey, 2) << "pixel " << p;
    Device().DeleteTexture(texture);
}

TEST_F(GLES30DeviceTest, MipChainsCubeMapsAndTheirRecordedBytes)
{
    // Five levels of 16x16, two skipped: source levels 2-4 become GL levels 0-2.
    std::vector<uint8_t> data;
    std::vector<std::vector<uint8_t>> levels;
    for (int level = 0, w = 16; level < 5; ++level, w = std::max(w / 2, 1))
    {
        std::vector<uint8_t> rgba = OpaqueGLES30Pattern(w, w);
        for (size_t p = 2; p < rgba.size(); p += 4)
            rgba[p] = (uint8_t)(level * 50);
        levels.push_back(rgba);
        data.insert(data.end(), rgba.begin(), rgba.end());
    }
    const TextureID texture = Device().CreateTextureID();
    Device().UploadTexture2D(texture, kTexDim2D, data.data(), (int)data.size(), 16, 16, 4, 5, 0, 2, 0, 0);
    EXPECT_EQ(BoundTextureParameter(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL), 2);
    EXPECT_EQ(RecordedTextureBytes(texture), (4 * 4 + 2 * 2 + 1) * 4);
    const std::vector<uint8_t> read = ReadGLES20TextureLevel(Device(), texture, 4, 4);
    for (int p = 0; p < 16; ++p)
        ExpectGLES20PixelNear(&read[(size_t)p * 4], &levels[2][(size_t)p * 4], 0, "level 2 as GL level 0");
    Device().DeleteTexture(texture);

    // Decoded levels narrower than a block: the rows GL reads are the level's, not the padded
    // decode's (4x4 down to 1x1, the first skipped).
    const std::vector<uint8_t> pvrtc = MakeGLES30NoiseBlocks(3 * 32, 9u);
    const TextureID decoded = Device().CreateTextureID();
    Device().UploadTexture2D(decoded, kTexDim2D, pvrtc.data(), (int)pvrtc.size(), 4, 4, 32, 3, 0, 1, 0, 0);
    std::vector<uint8_t> expected(4 * 4 * 4, 0);
    ASSERT_TRUE(DecompressPVRTCAndETC2(32, 2, 2, pvrtc.data() + 32, 4, 4, expected.data()));
    const std::vector<uint8_t> twoByTwo = ReadGLES20TextureLevel(Device(), decoded, 2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            ExpectGLES20PixelNear(&twoByTwo[(size_t)(y * 2 + x) * 4], &expected[(size_t)(y * 4 + x) * 4], 0,
                                  "pixel");
    EXPECT_EQ(RecordedTextureBytes(decoded), 2 * 4 * 4 * 4);
    Device().DeleteTexture(decoded);

    // A cube of 4x4 with two levels: six faces recorded, the maximum level on the cube target.
    std::vector<uint8_t> faces;
    for (int face = 0; face < 6; ++face)
        for (int w : {4, 2})
        {
            const std::vector<uint8_t> rgba = OpaqueGLES30Pattern(w, w);
            faces.insert(faces.end(), rgba.begin(), rgba.end());
        }
    const TextureID cube = Device().CreateTextureID();
    Device().UploadTextureCube(cube, faces.data(), (int)faces.size(), (int)faces.size() / 6, 4, 4, 2, 0, 0);
    EXPECT_EQ(BoundTextureParameter(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL), 1);
    EXPECT_EQ(RecordedTextureBytes(cube), (int)faces.size());
    EXPECT_TRUE(TakeGLES20DebugErrors().empty());
    Device().DeleteTexture(cube);
}

TEST_F(GLES30DeviceTest, SubRectanglesPerFormatKind)
{
    const std::vector<uint8_t> pattern = OpaqueGLES30Pattern(8, 8);
    const std::vector<uint8_t> base = ConvertGLES20Pattern(pattern, 8, 8, 4);
    const TextureID texture = Device().CreateTextureID();
    // A 4x4 rectangle of ARGB32 converted into the RGBA32 texture.
    Device().UploadTexture2D(texture, kTexDim2D, base.data(), (int)base.size(), 8, 8, 4, 1, 0, 0, 0, 0);
    std::vector<uint8_t> rect;
    const uint8_t green[4] = {0, 255, 0, 255};
    for (int i = 0; i < 16; ++i)
        rect.insert(rect.end(), green, green + 4);
    const std::vector<uint8_t> argb = ConvertGLES20Pattern(rect, 4, 4, 5);
    {
        LogCapture log;
        GLES30CallLog calls;
        Device().UploadTextureSubData2D(texture, argb.data(), (int)argb.size(), 0, 2, 2, 4, 4, 5, 0);
        EXPECT_EQ(calls.Count("glTexSubImage2D"), 1);
        EXPECT_NE(log.ConsoleText().find("no native support for texture format 5, converting to 4!\n"),
                  std::string::npos);
    }
    const std::vector<uint8_t> read = ReadGLES20TextureLevel(Device(), texture, 8, 8);
    ExpectGLES20PixelNear(&read[(size_t)(3 * 8 + 3) * 4], green, 0, "inside");
    ExpectGLES20PixelNear(&read[(size_t)(1 * 8 + 1) * 4], &pattern[(size_t)(1 * 8 + 1) * 4], 0, "outside");
    Device().DeleteTexture(texture);

    // A compressed texture the context samples takes its blocks in place.
    const std::vector<uint8_t> dxt = MakeGLES30NoiseBlocks(CalculateImageSize(8, 8, 10), 3u);
    const TextureID compressed = Device().CreateTextureID();
    Device().UploadTexture2D(compressed, kTexDim2D, dxt.data(), (int)dxt.size(), 8, 8, 10, 1, 0, 0, 0, 0);
    {
        GLES30CallLog calls;
        Device().UploadTextureSubData2D(compressed, dxt.data(), 8, 0, 4, 4, 4, 4, 10, 0);
        EXPECT_EQ(calls.Count("glCompressedTexSubImage2D"), 1);
    }
    EXPECT_TRUE(TakeGLES20DebugErrors().empty());
    Device().DeleteTexture(compressed);

    // An ID without a GL name is left alone.
    GLES30CallLog calls;
    Device().UploadTextureSubData2D(Device().CreateTextureID(), argb.data(), (int)argb.size(), 0, 0, 0, 4, 4,
                                    5, 0);
    EXPECT_TRUE(calls.Calls().empty());
}
