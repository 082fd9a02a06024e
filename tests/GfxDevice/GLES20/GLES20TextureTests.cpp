/*
 * Uploads textures and render targets to the GLES device and checks what came out. The builders at
 * the top make fixed source bytes, tests push them through the device, and the result is compared
 * with a golden frame, with pixels read back through a framebuffer, or with the captured log text.
 * Format choice depends on the global device capabilities, which some tests edit in place through
 * a reference and put back at the end. Those tests use only EXPECT checks between edit and
 * restore, because a failed ASSERT returns at once and would leave the edited table to the tests
 * that follow.
 */
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/TextureFormatsGLES20.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Textures/Image/BlockDecompression.h"
#include "Runtime/Textures/Image/ImageReference.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Image/TextureImageServices.h"
#include "Runtime/Textures/Procedural/ProceduralTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The observer receives only the call's name, so the list to fill has to be reached through this
// pointer. It is null outside the one test that records, and must be cleared before that test's
// local vector goes away.
std::vector<std::string>* s_GLES20TextureCalls = nullptr;
void RecordGLES20TextureCall(const char* name)
{
    // With no list set, a call that still reaches the observer is dropped.
    if (s_GLES20TextureCalls)
        s_GLES20TextureCalls->push_back(name);
}

// Appends one 16-bit colour as two bytes, low byte first, which is how DXT blocks store their end
// colours. Channels are expected in 0..255, since a larger value would spill into its neighbour's
// bits.
void AppendGLES20Rgb565(std::vector<uint8_t>& out, int r, int g, int b)
{
    // Red keeps 5 bits, green 6 and blue 5, and the lower bits are cut off, not rounded. Pure red
    // gives 31 << 11 = 0xF800, pushed as 0x00 then 0xF8.
    const uint16_t value = (uint16_t)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    out.push_back((uint8_t)(value & 0xFF));
    out.push_back((uint8_t)(value >> 8));
}

// DXT1 blocks of an 8x8 image: each block a two-colour ramp, index rows 0, 2, 3, 1.
std::vector<uint8_t> MakeGLES20Dxt1(bool withAlphaBlock)
{
    std::vector<uint8_t> out;
    // Two end colours per block, as r, g, b twice. Their order matters in DXT1: a first value
    // above the second gives four-colour mode, otherwise three colours with index 3 as black.
    // Red/blue is 0xF800 over 0x001F, so four colours; green/yellow is 0x07E0 under 0xFFE0, so the
    // second block takes the three-colour mode. DXT5 reads its colour part as four colours in both
    // cases.
    const int colors[4][6] = {{255, 0, 0, 0, 0, 255},
                              {0, 255, 0, 255, 255, 0},
                              {255, 255, 255, 0, 0, 0},
                              {255, 0, 255, 0, 255, 255}};
    for (int block = 0; block < 4; ++block)
    {
        // DXT5 puts 8 alpha bytes ahead of the 8 colour bytes: two end values, then 48 bits of
        // 3-bit indices. As alpha0 is above alpha1, the other six indices blend between 255 and
        // 64. Odd blocks have index 0 throughout and so stay opaque.
        if (withAlphaBlock)
        {
            out.push_back(255); // alpha0
            out.push_back(64);  // alpha1
            for (int i = 0; i < 6; ++i)
                out.push_back(block & 1 ? 0x00 : 0x49);
        }
        AppendGLES20Rgb565(out, colors[block][0], colors[block][1], colors[block][2]);
        AppendGLES20Rgb565(out, colors[block][3], colors[block][4], colors[block][5]);
        // One byte is a row of four 2-bit indices, so a repeated pair fills the row with one
        // colour: 0xAA is binary 10 10 10 10, index 2 four times.
        const uint8_t rows[4] = {0x00, 0xAA, 0xFF, 0x55};
        out.insert(out.end(), rows, rows + 4);
    }
    return out;
}

// ETC1 blocks of an 8x8 image in individual mode: two half-block colours, a ramp of indices.
std::vector<uint8_t> MakeGLES20Etc1()
{
    std::vector<uint8_t> out;
    // In individual mode a byte holds one channel for both halves, the high four bits for the
    // first and the low four for the second, and 4 bits widen by 17. A red byte of 0xF2 is
    // therefore 15 and 2, or 255 and 34.
    const uint8_t halves[4][3] = {
        {0xF2, 0x1F, 0x28}, {0x2F, 0xF0, 0x82}, {0x88, 0x4C, 0xF0}, {0xC4, 0xC4, 0x0C}};
    for (int block = 0; block < 4; ++block)
    {
        out.insert(out.end(), halves[block], halves[block] + 3);
        // With flip 0 the two halves stand side by side, with flip 1 one is above the other, so
        // alternating it by block puts both layouts in the image. The diff bit has to stay 0, or
        // the colour bytes would be read as a base and a difference.
        out.push_back((uint8_t)(block & 1)); // tables 0/0, diff 0, flip by block
        const uint8_t indices[4] = {0x0F, 0x33, 0x55, 0xF0};
        out.insert(out.end(), indices, indices + 4);
    }
    return out;
}

// Deterministic bytes for formats the CPU decodes whatever the bits are.
std::vector<uint8_t> MakeGLES20NoiseBlocks(int size)
{
    // The start value is fixed and the unsigned arithmetic wraps at 32 bits, so a given size
    // yields the same bytes on each run and a golden can be kept for them.
    std::vector<uint8_t> out((size_t)size);
    uint32_t state = 0x12345678u;
    for (uint8_t& byte : out)
    {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after very few
        // steps.
        byte = (uint8_t)(state >> 24);
    }
    return out;
}

// Gives the bytes of one level in the requested format. The DXT and ETC builders ignore width and
// height and return four blocks, so those formats may only be asked for at 8x8. Their checks come
// before the general compressed one, which would otherwise hand them noise.
std::vector<uint8_t> MakeGLES20TextureData(int format, int width, int height)
{
    if (format == kTexFormatDXT1)
        return MakeGLES20Dxt1(false);
    if (format == kTexFormatDXT5)
        return MakeGLES20Dxt1(true);
    // ETC2 RGB decodes individual-mode ETC1 blocks to the same picture, so both formats share one
    // builder.
    if (format == kTexFormatETC_RGB4 || format == kTexFormatETC2_RGB)
        return MakeGLES20Etc1();
    if (IsCompressedTextureFormat(format))
        return MakeGLES20NoiseBlocks(CalculateImageSize(width, height, format));
    return ConvertGLES20Pattern(MakeGLES20TexturePattern(width, height), width, height, format);
}

} // namespace

// Draws sixteen formats as a 4x4 grid in a single frame, so one golden covers the plain,
// converted, compressed and CPU-decoded paths together.
TEST_F(GLES20DeviceTest, TexturedQuadsOfEachUploadedFormat)
{
    struct FormatCell
    {
        int format;
        int mipCount;
    };
    // Plain, converted on the CPU (5, 8, 9), compressed on Mesa (DXT, ETC1) and decoded on the
    // CPU (PVRTC, ETC2; ATC has no decoder and shows black).
    const FormatCell cells[16] = {{1, 1},  {2, 1},  {3, 1},  {4, 1},  {5, 1},  {7, 1},  {8, 1},  {13, 1},
                                  {14, 1}, {10, 1}, {12, 1}, {34, 1}, {32, 1}, {45, 1}, {35, 1}, {4, 4}};
    GLES20TextureQuads quads(Device());
    ASSERT_TRUE(quads.IsReady());
    const float clear[4] = {0.1f, 0.1f, 0.3f, 1.0f};
    BeginFlatFrame(clear);

    // Starts ahead of the uploads, because the decoder's failure and the format warnings checked
    // after the loop are logged while the textures go up.
    LogCapture log;
    std::vector<TextureID> textures;
    for (int i = 0; i < 16; ++i)
    {
        SCOPED_TRACE(cells[i].format);
        // The mipmapped cell starts at 16 so that skipping one level leaves 8x8, the size of the
        // other cells.
        const int size = cells[i].mipCount > 1 ? 16 : 8;
        std::vector<uint8_t> data;
        int w = size, h = size;
        // Levels are laid end to end, largest first, with no padding between them. For the last
        // cell that is 16, 8, 4 and 2 pixels wide.
        for (int level = 0; level < cells[i].mipCount; ++level)
        {
            const std::vector<uint8_t> levelData = MakeGLES20TextureData(cells[i].format, w, h);
            data.insert(data.end(), levelData.begin(), levelData.end());
            w = std::max(w / 2, 1);
            h = std::max(h / 2, 1);
        }
        const TextureID texture = Device().CreateTextureID();
        textures.push_back(texture);
        // The mipmapped one skips its first level: the 8x8 level draws.
        Device().UploadTexture2D(texture, kTexDim2D, data.data(), (int)data.size(), size, size,
                                 cells[i].format, cells[i].mipCount, 0, cells[i].mipCount > 1 ? 1 : 0, 0, 0);
        Device().SetTextureParams(texture, kTexDim2D, 0, 1, 1, cells[i].mipCount > 1, 0);
        EXPECT_NE(Device().GetNativeTexturePointer(texture), 0);
        // Cells are half a unit wide and fill from the top left, with a 0.03 margin. Cell 5 is
        // column 1, row 1, so x0 = -1 + 0.5 + 0.03 = -0.47 and y0 = 1 - 1 + 0.03 = 0.03; at 0.44
        // wide it covers about 14 of the frame's 64 pixels.
        const float x0 = -1.0f + (float)(i % 4) * 0.5f + 0.03f, y0 = 1.0f - (float)(i / 4 + 1) * 0.5f + 0.03f;
        quads.Draw(texture, x0, y0, x0 + 0.44f, y0 + 0.44f);
    }
    // The textures are deleted only after this, since the frame is drawn from them.
    ExpectFrameMatchesGolden("textured-quads-formats");
    // ATC has no CPU decoder: the level is zeros, and the failure is said.
    EXPECT_TRUE(log.Contains("Decompressing level 0 failed!"));
    // The 2.0 and 3.0 devices word this warning differently, while the golden frame is the same
    // for both.
    const char* atcWarning = GetTestGlesApi() == 3
                                 ? "WARNING: ATC compressed texture format not supported, decompressing!\n"
                                 : "WARNING: ATC texture format is not supported, decompressing texture\n";
    EXPECT_NE(log.ConsoleText().find(atcWarning), std::string::npos);
    for (TextureID texture : textures)
        Device().DeleteTexture(texture);
    // A second loop, so the check runs once all sixteen are deleted: a deleted id has to report no
    // native texture.
    for (TextureID texture : textures)
        EXPECT_EQ(Device().GetNativeTexturePointer(texture), 0);
}

// A procedural texture without an engine shows its baked image, or the opaque blue placeholder
// when it has none: left a baked 4 x 4 checker of red and yellow, right the placeholder.
TEST_F(GLES20DeviceTest, ProceduralTexturesDrawTheirBakedImageOrThePlaceholder)
{
    GLES20TextureQuads quads(Device());
    ASSERT_TRUE(quads.IsReady());
    const float clear[4] = {0.1f, 0.1f, 0.3f, 1.0f};
    BeginFlatFrame(clear);

    ProceduralTexture* baked = CreateObjectFromCode<ProceduralTexture>(MemoryLabel::ProceduralTexture);
    baked->Reset();
    // Nearest filtering keeps the sixteen texels as hard squares when each is stretched over
    // several pixels; blending would smear the checker.
    baked->GetSettings().m_FilterMode = kTexFilterNearest;
    std::vector<uint8_t>& pixels = baked->GetBakedDataForWriting();
    for (int i = 0; i < 16; ++i)
    {
        // Column plus row even is red, odd is yellow. Only green differs between the two, so texel
        // 0 is (255, 0, 0, 255) and texel 1 is (255, 255, 0, 255).
        const bool red = ((i % 4) + (i / 4)) % 2 == 0;
        const uint8_t texel[4] = {255, (uint8_t)(red ? 0 : 255), 0, 255};
        pixels.insert(pixels.end(), texel, texel + 4);
    }
    // Width, height, level count and format have to agree with the 4 * 4 * 4 = 64 bytes written
    // above. Both are in place before FinishLoading, after which the upload state is expected to
    // be the baked one.
    baked->SetBakedParameters({4, 4, 1, kTexFormatRGBA32});
    baked->FinishLoading(kFinishLoadingFromFile);
    ProceduralTexture* placeholder = CreateObjectFromCode<ProceduralTexture>(MemoryLabel::ProceduralTexture);
    // No baked bytes or parameters are given here, and that alone is what leads to the placeholder
    // state.
    placeholder->Reset();
    placeholder->FinishLoading(kFinishLoadingFromFile);
    ASSERT_EQ(baked->GetUploadState(), ProceduralTexture::kUploadBaked);
    ASSERT_EQ(placeholder->GetUploadState(), ProceduralTexture::kUploadPlaceholder);

    quads.Draw(baked->GetTextureID(), -0.9f, -0.5f, -0.1f, 0.3f);
    quads.Draw(placeholder->GetTextureID(), 0.1f, -0.5f, 0.9f, 0.3f);
    ExpectFrameMatchesGolden("procedural-baked-and-placeholder");
    DeleteObjectAndUnpersist(baked);
    DeleteObjectAndUnpersist(placeholder);
}

// Compares GL's own level 0 with the source level that should have landed there, which covers both
// channel conversion and the skipping of leading levels.
TEST_F(GLES20DeviceTest, UploadsReadBackThroughAFramebuffer)
{
    struct UploadCase
    {
        const char* name;
        int format;
        int size;
        int mipCount;
        int skip;
        int readSize;      // level 0 as GL holds it
        int sourceLevel;   // the source level expected there
        int tolerance = 1; // 4-bit channels round to 17 steps
    };
    // Skipping 2 of the 16-pixel chain leaves 4x4, source level 2. A skip of 5 with only two
    // levels is held to the last one, so the 8-pixel chain also ends at 4x4, source level 1. For
    // ARGB4444 the tolerance is 9, as rounding to steps of 17 can move a channel by up to 8.5.
    const UploadCase cases[] = {
        {"rgba32", kTexFormatRGBA32, 8, 1, 0, 8, 0},
        {"argb32 converted to rgba32", kTexFormatARGB32, 8, 1, 0, 8, 0},
        {"argb4444 converted to rgba4444", kTexFormatARGB4444, 8, 1, 0, 8, 0, 9},
        {"bgr24 converted to rgb24", kTexFormatBGR24, 8, 1, 0, 8, 0},
        {"bgra32 with a bgra internal format", kTexFormatBGRA32, 8, 1, 0, 8, 0},
        {"skip two of four levels", kTexFormatRGBA32, 16, 4, 2, 4, 2},
        {"skip clamped to the last level", kTexFormatRGBA32, 8, 2, 5, 4, 1},
    };
    for (const UploadCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        // Each level a different solid-ish pattern: the level index in blue.
        std::vector<uint8_t> data;
        std::vector<std::vector<uint8_t>> rgbaLevels;
        int w = row.size;
        for (int level = 0; level < row.mipCount; ++level)
        {
            std::vector<uint8_t> rgba = MakeGLES20TexturePattern(w, w);
            for (size_t p = 0; p < rgba.size(); p += 4)
            {
                // Blue identifies the level: 0, 60, 120, 180. Were the wrong level uploaded, blue
                // would be off by at least 60, far beyond the tolerances.
                rgba[p + 2] = (uint8_t)(level * 60);
                // RGB24 has no alpha and reads back as 255, so an opaque source lets one
                // comparison serve all rows.
                rgba[p + 3] = 255;
            }
            // Kept as RGBA before conversion, because the readback is RGBA8 whatever format was
            // uploaded.
            rgbaLevels.push_back(rgba);
            const std::vector<uint8_t> levelData = ConvertGLES20Pattern(rgba, w, w, row.format);
            data.insert(data.end(), levelData.begin(), levelData.end());
            w = std::max(w / 2, 1);
        }
        const TextureID texture = Device().CreateTextureID();
        Device().UploadTexture2D(texture, kTexDim2D, data.data(), (int)data.size(), row.size, row.size,
                                 row.format, row.mipCount, 0, row.skip, 0, 0);
        const std::vector<uint8_t> read =
            ReadGLES20TextureLevel(Device(), texture, row.readSize, row.readSize);
        const std::vector<uint8_t>& expected = rgbaLevels[row.sourceLevel];
        // Every fifth pixel is enough: 5 shares no factor with the widths 8 and 4, so the samples
        // move through all columns instead of staying in one.
        for (int p = 0; p < row.readSize * row.readSize; p += 5)
            ExpectGLES20PixelNear(&read[(size_t)p * 4], &expected[(size_t)p * 4], row.tolerance, "pixel");
        Device().DeleteTexture(texture);
    }
}

// A decoder that paints every texel (1, 2, 3, 4), for DXT, which the textures' decoders leave.
class GLES20FixedDecoder : public TextureImageServices
{
  public:
    // Ignores the blocks and reports success, so the values GL ends up holding show only what the
    // device did after decoding. The destination must have room for outputWidth * outputHeight * 4
    // bytes.
    bool Decompress(int, int, int, const void*, int outputWidth, int outputHeight,
                    void* destination) const override
    {
        uint8_t* out = static_cast<uint8_t*>(destination);
        for (int i = 0; i < outputWidth * outputHeight; ++i)
            for (int c = 0; c < 4; ++c)
                out[i * 4 + c] = (uint8_t)(c + 1);
        return true;
    }
};

// Runs DXT1 and DXT5 through the CPU path by declaring both unsupported, then looks at the order
// of the bytes that reach GL.
TEST_F(GLES20DeviceTest, DecodedDxtWithAlphaIsByteSwappedOncePerLevel)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    const DeviceCapabilities saved = caps;
    caps.textureFormats[kTexFormatDXT1] = caps.textureFormats[kTexFormatDXT5] = false;
    GLES20FixedDecoder decoder;
    // The decoder lives on this test's stack, so the previous services have to be put back before
    // the test returns.
    ITextureImages* previous = SetTextureImages(&decoder);
    struct Row
    {
        int format;
        uint8_t texel[4]; // what GL holds
        const char* console;
    };
    // DXT1 arrives as decoded, DXT5 reversed from (1, 2, 3, 4) to (4, 3, 2, 1). A second swap on
    // the same level would restore 1, 2, 3, 4 and fail. The console text shows the warning once
    // per upload but the swap line once for each of the two levels.
    const Row rows[] = {{kTexFormatDXT1,
                         {1, 2, 3, 4},
                         "WARNING: DXT texture format is not supported, decompressing texture\n"},
                        {kTexFormatDXT5,
                         {4, 3, 2, 1},
                         "WARNING: DXT texture format is not supported, decompressing texture\n"
                         "swapping DXT channels\nswapping DXT channels\n"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.format);
        // The contents can be zero because the fixed decoder does not read them; only the length
        // has to suit a two-level chain.
        const std::vector<uint8_t> blocks((size_t)CalculateMipChainSize(8, 8, row.format, 2), 0);
        const TextureID texture = Device().CreateTextureID();
        // A fresh capture for each row, since the console text is compared as a whole and lines of
        // the earlier row would break the match.
        LogCapture log;
        Device().UploadTexture2D(texture, kTexDim2D, blocks.data(), (int)blocks.size(), 8, 8, row.format, 2,
                                 0, 0, 0, 0);
        EXPECT_EQ(log.ConsoleText(), row.console);
        const std::vector<uint8_t> read = ReadGLES20TextureLevel(Device(), texture, 8, 8);
        ExpectGLES20PixelNear(read.data(), row.texel, 0, "texel");
        Device().DeleteTexture(texture);
    }
    SetTextureImages(previous);
    caps = saved;
}

TEST_F(GLES20DeviceTest, CpuDecodedLevelsArePackedToTheirWidth)
{
    // A 2x2 ETC2 level decodes as a 4x4 block; the upload must carry 2-pixel rows.
    const std::vector<uint8_t> block = MakeGLES20Etc1();
    // Room for the full 4x4 block, 64 bytes. This direct decode is the reference that the uploaded
    // 2x2 level is held against.
    std::vector<uint8_t> decoded(4 * 4 * 4);
    ASSERT_TRUE(DecompressPVRTCAndETC2(kTexFormatETC2_RGB, 4, 4, block.data(), 4, 4, decoded.data()));
    const TextureID texture = Device().CreateTextureID();
    Device().UploadTexture2D(texture, kTexDim2D, block.data(), 8, 2, 2, kTexFormatETC2_RGB, 1, 0, 0, 0, 0);
    const std::vector<uint8_t> read = ReadGLES20TextureLevel(Device(), texture, 2, 2);
    // The two buffers have different row lengths: the texel at (0, 1) is entry 2 of the readback
    // but entry 4 of the decoded block. Had the upload kept 4-pixel rows, entry 2 of the block
    // would show up there instead.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            ExpectGLES20PixelNear(&read[(size_t)(y * 2 + x) * 4], &decoded[(size_t)(y * 4 + x) * 4], 0,
                                  "pixel");
    Device().DeleteTexture(texture);
}

// A refused upload has to leave a message that names the reason, and the device must stay usable
// for the next row.
TEST_F(GLES20DeviceTest, BadUploadsAreRefusedWithAMessage)
{
    struct BadUpload
    {
        const char* name;
        int dimension;
        int dataSize;
        int format;
        int mipCount;
        const char* message;
    };
    // 256 bytes, exactly one 8x8 RGBA32 level.
    const std::vector<uint8_t> data(8 * 8 * 4, 0x7F);
    // The sizes decide which level is named. 100 bytes fall short of the 256 for level 0; 256
    // bytes cover level 0 but not the further 64 of level 1 in a three-level chain, so the message
    // says level 1.
    const BadUpload cases[] = {
        {"wrong dimension", kTexDim3D, 256, kTexFormatRGBA32, 1,
         "Incorrect texture dimension! (dimension = 3)"},
        {"data shorter than the level", kTexDim2D, 100, kTexFormatRGBA32, 1,
         "Texture data too short for mip level 0"},
        {"data shorter than the chain", kTexDim2D, 256, kTexFormatRGBA32, 3,
         "Texture data too short for mip level 1"},
        {"a format without entry", kTexDim2D, 256, 20, 1, "Format not supported: 20!"},
    };
    for (const BadUpload& row : cases)
    {
        SCOPED_TRACE(row.name);
        LogCapture log;
        const TextureID texture = Device().CreateTextureID();
        Device().UploadTexture2D(texture, row.dimension, data.data(), row.dataSize, 8, 8, row.format,
                                 row.mipCount, 0, 0, 0, 0);
        EXPECT_TRUE(log.Contains(row.message));
        Device().DeleteTexture(texture);
    }
    LogCapture log;
    // 4 * 4 * 4 texels of 4 bytes are the 256 passed, so the refusal cannot come from a short
    // buffer.
    Device().UploadTexture3D(Device().CreateTextureID(), data.data(), 256, 4, 4, 4, kTexFormatRGBA32, 1, 0);
    EXPECT_TRUE(log.Contains("3D textures are not supported by OpenGLES!"));
    const TextureID texture = Device().CreateTextureID();
    // A valid upload first, so that the rectangle below is refused for its length alone: 4x4
    // RGBA32 needs 64 bytes and 16 are given.
    Device().UploadTexture2D(texture, kTexDim2D, data.data(), 256, 8, 8, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    Device().UploadTextureSubData2D(texture, data.data(), 16, 0, 0, 0, 4, 4, kTexFormatRGBA32, 0);
    EXPECT_TRUE(log.Contains("Texture data too short for a 4x4 rectangle"));
    Device().DeleteTexture(texture);
}

TEST_F(GLES20DeviceTest, SubRectanglesAndCubeFaces)
{
    const TextureID texture = Device().CreateTextureID();
    std::vector<uint8_t> base(8 * 8 * 4, 0);
    Device().UploadTexture2D(texture, kTexDim2D, base.data(), (int)base.size(), 8, 8, kTexFormatRGBA32, 1, 0,
                             0, 0, 0);
    // ARGB32 patch: converted to RGBA on the way.
    const uint8_t argb[4] = {255, 200, 100, 50};
    std::vector<uint8_t> patch;
    for (int i = 0; i < 4; ++i)
        patch.insert(patch.end(), argb, argb + 4);
    // Covers columns 2 and 3 of rows 3 and 4. The bytes go in as alpha, red, green, blue and come
    // out as (200, 100, 50, 255).
    Device().UploadTextureSubData2D(texture, patch.data(), (int)patch.size(), 0, 2, 3, 2, 2, kTexFormatARGB32,
                                    0);
    const std::vector<uint8_t> read = ReadGLES20TextureLevel(Device(), texture, 8, 8);
    const uint8_t inside[4] = {200, 100, 50, 255}, outside[4] = {0, 0, 0, 0};
    // Checks the patch's first and last corner, (2, 3) and (3, 4), and then (4, 3), the pixel just
    // right of it, which must still hold the zeros of the base upload.
    ExpectGLES20PixelNear(&read[(size_t)(3 * 8 + 2) * 4], inside, 0, "inside");
    ExpectGLES20PixelNear(&read[(size_t)(4 * 8 + 3) * 4], inside, 0, "inside");
    ExpectGLES20PixelNear(&read[(size_t)(3 * 8 + 4) * 4], outside, 0, "outside");
    Device().DeleteTexture(texture);

    // Six faces of 4x4 RGBA, two levels each.
    const int faceSize = CalculateMipChainSize(4, 4, kTexFormatRGBA32, 2);
    std::vector<uint8_t> cube((size_t)faceSize * 6);
    for (int face = 0; face < 6; ++face)
        std::fill(cube.begin() + face * faceSize, cube.begin() + (face + 1) * faceSize, (uint8_t)(face * 40));
    const TextureID cubeTexture = Device().CreateTextureID();
    LogCapture log;
    Device().UploadTextureCube(cubeTexture, cube.data(), (int)cube.size(), faceSize, 4, kTexFormatRGBA32, 2,
                               0, 0);
    // Has to come before the short upload, because both share this capture. The second call passes
    // five faces, 400 bytes of the 480 needed.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_NE(Device().GetNativeTexturePointer(cubeTexture), 0);
    Device().UploadTextureCube(cubeTexture, cube.data(), faceSize * 5, faceSize, 4, kTexFormatRGBA32, 2, 0,
                               0);
    EXPECT_TRUE(log.Contains("Cube map data too short"));
    Device().DeleteTexture(cubeTexture);
}

TEST(GLES20TextureFormats, SrgbFormsOnlyWhereTheContextHasThem)
{
    struct SrgbRow
    {
        int colorSpace;
        bool hasSRGB;
        bool srgb;
    };
    // Colour spaces 1 and 2 take the sRGB form only if the context has it; 0 and 3 stay plain even
    // when it does.
    const SrgbRow rows[] = {
        {0, true, false},  {1, true, true},   {2, true, true},   {3, true, false},
        {0, false, false}, {1, false, false}, {2, false, false},
    };
    for (const SrgbRow& row : rows)
        EXPECT_EQ(UsesSrgbUploadFormat(row.colorSpace, row.hasSRGB), row.srgb)
            << "colour space " << row.colorSpace << ", sRGB formats " << row.hasSRGB;
}

TEST_F(GLES20DeviceTest, AnSrgbUploadWithoutTheExtensionTakesThePlainForm)
{
    // Linear rendering is offered exactly where the sRGB formats exist.
    EXPECT_EQ(Device().GetGraphicsCaps().hasLinearColorSpace, GetDeviceCapabilities().hasSRGB);

    DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool saved = caps.hasSRGB;
    // Set after the check above, which needs the context's real value, and put back once the
    // pixels are read.
    caps.hasSRGB = false;
    const std::vector<uint8_t> rgba = MakeGLES20TexturePattern(8, 8);
    const TextureID texture = Device().CreateTextureID();
    Device().UploadTexture2D(texture, kTexDim2D, rgba.data(), (int)rgba.size(), 8, 8, kTexFormatRGBA32, 1, 0,
                             0, 0, 1);
    // The 16 bytes are taken as two packed rows of 2 pixels, so the second row of the rectangle
    // comes from pixels 2 and 3 of the pattern's first row, not from its second row.
    Device().UploadTextureSubData2D(texture, rgba.data(), 16, 0, 0, 0, 2, 2, kTexFormatRGBA32, 1);
    const std::vector<uint8_t> read = ReadGLES20TextureLevel(Device(), texture, 8, 8);
    caps.hasSRGB = saved;
    std::vector<uint8_t> expected = rgba;
    // Repeats that layout for the expected image: for y = 1, bytes 8 to 15 of the source go to
    // byte 32, the start of row 1. It copies from the untouched source, not from the image being
    // changed.
    for (int y = 0; y < 2; ++y)
        std::memcpy(&expected[(size_t)y * 8 * 4], &rgba[(size_t)y * 2 * 4], 8);
    // Zero tolerance, because a plain upload stores the bytes unchanged, while an sRGB conversion
    // on the way would shift the middle values.
    for (int p = 0; p < 64; ++p)
        ExpectGLES20PixelNear(&read[(size_t)p * 4], &expected[(size_t)p * 4], 0, "pixel");
    Device().DeleteTexture(texture);
}

// Needs no context: both functions are asked directly, and the format table is filled by hand.
TEST(GLES20TextureFormats, UploadFormatsAndCompressedSizes)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    const DeviceCapabilities saved = caps;
    // Everything is switched off and four formats back on, so the expected rows do not depend on
    // the machine's GPU.
    std::fill(std::begin(caps.textureFormats), std::end(caps.textureFormats), false);
    caps.textureFormats[kTexFormatRGBA32] = caps.textureFormats[kTexFormatRGB24] = true;
    caps.textureFormats[kTexFormatAlpha8] = caps.textureFormats[kTexFormatDXT1] = true;
    struct FormatRow
    {
        int format;
        int upload;
        bool compressed;
        bool decompress;
        const char* warning;
    };
    // Plain formats that are missing turn into a supported one without a word, and the unknown
    // format 20 falls back to 4. Missing compressed formats are marked for decoding, with a
    // warning except for ETC2, which is decoded silently.
    const FormatRow rows[] = {
        {kTexFormatRGBA32, 4, false, false, ""},
        {kTexFormatARGB4444, kTexFormatRGBA4444, false, false, ""},
        {kTexFormatARGB32, 4, false, false, ""},
        {kTexFormatBGR24, 3, false, false, ""},
        {kTexFormatAlphaLum16, 1, false, false, ""},
        {20, 4, false, false, ""},
        {kTexFormatDXT1, kTexFormatDXT1, true, false, ""},
        {kTexFormatDXT5, 4, false, true,
         "WARNING: DXT texture format is not supported, decompressing texture\n"},
        {kTexFormatPVRTC_RGB2, 4, false, true,
         "WARNING: PVRTC texture format is not supported, decompressing texture\n"},
        {kTexFormatETC_RGB4, 4, false, true,
         "WARNING: ETC texture format is not supported, decompressing texture\n"},
        {kTexFormatATC_RGBA8, 4, false, true,
         "WARNING: ATC texture format is not supported, decompressing texture\n"},
        {kTexFormatETC2_RGB, 4, false, true, ""},
    };
    for (const FormatRow& row : rows)
    {
        SCOPED_TRACE(row.format);
        LogCapture log;
        const GLES20UploadFormat upload = GetUploadFormatGLES20(row.format);
        EXPECT_EQ(upload.format, row.upload);
        EXPECT_EQ(upload.compressedUpload, row.compressed);
        EXPECT_EQ(upload.decompress, row.decompress);
        EXPECT_EQ(log.ConsoleText(), row.warning);
    }
    caps = saved;

    struct SizeRow
    {
        int format;
        int width, height;
        int bytes;
    };
    // Sizes round up to whole blocks: 5x5 DXT5 is 2x2 blocks of 16 bytes, 64 in all, and a 1x1 ETC
    // level still takes one 8-byte block. PVRTC has a larger minimum, 32 bytes even for a single
    // pixel.
    const SizeRow sizes[] = {{kTexFormatPVRTC_RGB2, 1, 1, 32}, {kTexFormatPVRTC_RGBA4, 1, 1, 32},
                             {kTexFormatETC_RGB4, 1, 1, 8},    {kTexFormatDXT1, 8, 8, 32},
                             {kTexFormatDXT5, 5, 5, 64},       {kTexFormatATC_RGB4, 4, 4, 8}};
    for (const SizeRow& row : sizes)
    {
        SCOPED_TRACE(row.format);
        uint32_t internalFormat = 0;
        int bytes = 0;
        EXPECT_TRUE(
            GetCompressedUploadParams(row.format, false, row.width, row.height, internalFormat, bytes));
        EXPECT_EQ(bytes, row.bytes);
        EXPECT_NE(internalFormat, 0u);
    }
    // Starts at 1 so that the zero checked below can only have been written by the failing call.
    uint32_t internalFormat = 1;
    int bytes = 0;
    EXPECT_FALSE(GetCompressedUploadParams(kTexFormatETC_RGB4, true, 4, 4, internalFormat, bytes));
    EXPECT_EQ(internalFormat, 0u);
}

TEST_F(GLES20DeviceTest, RenderIntoARenderTextureAndSampleIt)
{
    GLES20TextureQuads quads(Device());
    ASSERT_TRUE(quads.IsReady());
    const TextureID target = Device().CreateTextureID();
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(target, 16, 16, 1, 16, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 16, 16, 1, kTexDim2D, 1, 0);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(Device().CreateRenderColorSurface(0, 16, 16, 1, 0, kTexDim2D, 7, 0), nullptr)
        << "no such format";

    // Into the render texture: a red ground with a textured square in its upper right.
    Device().SetRenderTargets(1, &color, depth, 0, -1);
    EXPECT_EQ(Device().GetActiveRenderColorSurface(0), color);
    Device().SetViewport(0, 0, 16, 16);
    SetOrthoCamera();
    Device().SetBlendState(OpaqueBlend(), 0.0f);
    // The render texture has its own clear and states here because BeginFlatFrame is not used in
    // this test; the states set now also serve the back buffer frame further down.
    Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
    Device().SetRasterState(Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    const float red[4] = {0.8f, 0.1f, 0.1f, 1.0f};
    Device().Clear(kGfxClearAll, red, 1.0f, 0);
    const std::vector<uint8_t> pattern = MakeGLES20TexturePattern(8, 8);
    const TextureID source = Device().CreateTextureID();
    Device().UploadTexture2D(source, kTexDim2D, pattern.data(), (int)pattern.size(), 8, 8, kTexFormatRGBA32,
                             1, 0, 0, 0, 0);
    Device().SetTextureParams(source, kTexDim2D, 0, 1, 1, false, 0);
    // The upper right quarter of the target, pixels 8 to 15 both ways in the 16x16 surface.
    quads.Draw(source, 0.0f, 0.0f, 1.0f, 1.0f);

    // Back to the back buffer: the render texture drawn twice, once stretched.
    RenderSurfaceHandle backColor = Device().GetBackBufferColorSurface();
    // The render texture has to be unbound before it is sampled, since GL leaves reading a texture
    // that is also the current target undefined.
    Device().SetRenderTargets(1, &backColor, Device().GetBackBufferDepthSurface(), 0, -1);
    // The viewport is still 16x16 from the render texture, so it is set again for the 64-pixel
    // frame.
    Device().SetViewport(0, 0, kGoldenFrameSize, kGoldenFrameSize);
    const float clear[4] = {0.1f, 0.1f, 0.3f, 1.0f};
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    quads.Draw(target, -0.9f, -0.9f, 0.1f, 0.1f);
    quads.Draw(target, 0.2f, 0.2f, 0.9f, 0.9f);
    ExpectFrameMatchesGolden("render-texture-sampled");
    const size_t framebuffers = Device20().GetFramebufferCount();
    // One for the back buffer and one for the colour and depth pair. Device20 is a plain cast,
    // valid only when the 2.0 device is running.
    EXPECT_EQ(framebuffers, 2u);

    // The back buffer's own surfaces are refused; the render texture's go with their framebuffer.
    RenderSurfaceHandle backToken = Device().GetBackBufferColorSurface();
    // Destroying clears the handle passed in, as the colour surface shows below. Here the copy
    // must still equal the back buffer's surface, which proves the request was refused.
    Device().DestroyRenderSurface(backToken);
    EXPECT_EQ(backToken, Device().GetBackBufferColorSurface());
    Device().DestroyRenderSurface(color);
    Device().DestroyRenderSurface(depth);
    EXPECT_EQ(color, nullptr);
    EXPECT_EQ(Device20().GetFramebufferCount(), 1u);
    // The target's texture went with its colour surface, so only the source texture is left to
    // delete.
    EXPECT_EQ(Device().GetNativeTexturePointer(target), 0);
    Device().DeleteTexture(source);
}

TEST_F(GLES20DeviceTest, DestroyingTheActiveRenderTextureFallsBackToTheBackBuffer)
{
    const TextureID target = Device().CreateTextureID();
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(target, 8, 8, 1, 0, kTexDim2D, 0, 0);
    ASSERT_NE(color, nullptr);
    Device().SetRenderTargets(1, &color, nullptr, 0, -1);
    const float green[4] = {0, 1, 0, 1};
    Device().Clear(kGfxClearColor, green, 1.0f, 0);
    LogCapture log;
    // The surface is still the current target at this point, which is what sets off the warning
    // and the switch.
    Device().DestroyRenderSurface(color);
    EXPECT_TRUE(
        log.Contains("RenderTexture warning: Destroying active render texture. Switching to main context."));
    EXPECT_EQ(Device().GetActiveRenderColorSurface(0), Device().GetBackBufferColorSurface());
    const float blue[4] = {0, 0, 1, 1};
    // Drawing straight after the switch, with no new SetRenderTargets, must land in the back
    // buffer. Blue in the frame shows that it did.
    Device().Clear(kGfxClearColor, blue, 1.0f, 0);
    const std::vector<uint8_t> frame = ReadFrame();
    const uint8_t expected[4] = {0, 0, 255, 255};
    ExpectGLES20PixelNear(frame.data(), expected, 0, "back buffer");
}

TEST_F(GLES20DeviceTest, ReadbackIsClippedToTheImage)
{
    const float clear[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    Device().Clear(kGfxClearColor, clear, 1.0f, 0);
    struct ReadbackCase
    {
        const char* name;
        int format;
        int destX, destY, width, height;
        bool succeeds;
        int lastX, lastY; // the farthest pixel written
    };
    // At offset (5, 6) a 64x64 request into the 8x8 image is cut to 3x2 pixels, which makes (7, 7)
    // the last one written. An origin at column 8 leaves nothing to write, so the call fails.
    const ReadbackCase cases[] = {
        {"whole rgb24", kTexFormatRGB24, 0, 0, 8, 8, true, 7, 7},
        {"offset and too large", kTexFormatRGBA32, 5, 6, 64, 64, true, 7, 7},
        {"origin outside", kTexFormatRGBA32, 8, 0, 4, 4, false, -1, -1},
        {"not a readback format", kTexFormatAlphaLum16, 0, 0, 4, 4, false, -1, -1},
    };
    for (const ReadbackCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        const int rowBytes = GetRowBytesFromWidthAndFormat(8, row.format);
        std::vector<uint8_t> pixels((size_t)rowBytes * 8, 0);
        ImageReference image(8, 8, rowBytes, row.format, pixels.data());
        EXPECT_EQ(Device().ReadbackImage(image, 0, 0, row.width, row.height, row.destX, row.destY),
                  row.succeeds);
        // Failed rows carry -1 as their last pixel, which must not reach the index below.
        if (!row.succeeds)
            continue;
        const uint8_t* written =
            &pixels[(size_t)row.lastY * rowBytes + (size_t)row.lastX * GetBytesPerPixel(row.format)];
        EXPECT_EQ(written[0], 255);
        // Half of 255 is 127.5, which may be stored as 127 or 128.
        EXPECT_NEAR(written[1], 128, 1);
        // The buffer starts as zeros, so the first byte may change only when the destination
        // starts at (0, 0). The row at offset (5, 6) must leave it alone.
        EXPECT_EQ(pixels[0] != 0, row.destX == 0 && row.destY == 0);
    }
}

// Render targets of the 2.0 device: the same setup again counts nothing, the framebuffer and the
// viewport reach GL only when something is drawn, single-channel formats are render textures,
// and the default format follows the active colour surface.
TEST_F(GLES20DeviceTest, RenderTargetsBindLazilyAndReportTheirFormat)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    ASSERT_TRUE(caps.renderTextureFormats[16]);
    const TextureID red = Device().CreateTextureID();
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(red, 8, 8, 1, 0, kTexDim2D, 16, 0);
    ASSERT_NE(color, nullptr);
    // Compared as a difference, as other work in the frame may already have counted target
    // changes. Two identical calls have to add one.
    const int changes = Device().GetFrameStats().renderTargetChanges;
    Device().SetRenderTargets(1, &color, nullptr, 0, -1);
    Device().SetRenderTargets(1, &color, nullptr, 0, -1);
    EXPECT_EQ(Device().GetFrameStats().renderTargetChanges, changes + 1);
    EXPECT_EQ(Device().GetDefaultRTFormat(), 16);
    // Format 2 is preferred for HDR where it can be rendered to; otherwise the active surface's
    // format, 16, is the answer.
    EXPECT_EQ(Device().GetDefaultHDRRTFormat(), caps.renderTextureFormats[2] ? 2 : 16);

    std::vector<std::string> calls;
    // The list is set before the observer is installed, so that no call made in between is lost.
    s_GLES20TextureCalls = &calls;
    GlesCallObserver previous = SetGlesCallObserver(&RecordGLES20TextureCall);
    Device().SetViewport(0, 0, 8, 8);
    // The target set above and this viewport are both still pending: neither has made a GL call.
    // The clear is the first thing that needs them, and has to send both.
    EXPECT_TRUE(calls.empty());
    const float half[4] = {0.5f, 0, 0, 1};
    Device().Clear(kGfxClearColor, half, 1.0f, 0);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "glBindFramebuffer"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "glViewport"), calls.end());
    // Recording ends before the readback, whose own GL calls are not part of what is tested.
    SetGlesCallObserver(previous);
    s_GLES20TextureCalls = nullptr;
    const std::vector<uint8_t> read = ReadGLES20TextureLevel(Device(), red, 8, 8);
    EXPECT_NEAR(read[0], 128, 1);

    RenderSurfaceHandle backColor = Device().GetBackBufferColorSurface();
    Device().SetRenderTargets(1, &backColor, Device().GetBackBufferDepthSurface(), 0, -1);
    EXPECT_EQ(Device().GetDefaultRTFormat(), 0); // the display's 8-bit RGBA
    // A depth-only target offers no colour format: the default is the display's.
    if (caps.renderTextureFormats[1])
    {
        RenderSurfaceHandle depthOnly = Device().CreateRenderColorSurface(0, 8, 8, 1, 0, kTexDim2D, 1, 0x40);
        ASSERT_NE(depthOnly, nullptr);
        Device().SetRenderTargets(1, &depthOnly, nullptr, 0, -1);
        EXPECT_EQ(Device().GetDefaultRTFormat(), 0);
        // The back buffer is bound again first, so the depth-only surface is not the active target
        // when it is destroyed.
        Device().SetRenderTargets(1, &backColor, Device().GetBackBufferDepthSurface(), 0, -1);
        Device().DestroyRenderSurface(depthOnly);
    }
    // A grab into the render texture counts as a change of target too.
    const int beforeGrab = Device().GetFrameStats().renderTargetChanges;
    Device().GrabIntoRenderTexture(color, nullptr, 0, 0, 8, 8);
    EXPECT_EQ(Device().GetFrameStats().renderTargetChanges, beforeGrab + 1);
    Device().DestroyRenderSurface(color);
}

// The render textures' flag updates leave the surfaces as they were made: a surface that makes
// its mip maps when drawing into it ends still does so.
TEST_F(GLES20DeviceTest, SurfaceFlagsStayAsCreated)
{
    RenderSurfaceHandle color =
        Device().CreateRenderColorSurface(Device().CreateTextureID(), 8, 8, 1, 0, kTexDim2D, 0, 0x82);
    ASSERT_NE(color, nullptr);
    // Asks for a flag change that must have no effect. If the low byte were replaced by 2, the
    // 0x80 bit of 0x82 would be lost.
    Device().SetSurfaceFlags(color, 2, ~0xFFu);
    EXPECT_EQ(color->flags, 0x82);
    Device().DestroyRenderSurface(color);
}
