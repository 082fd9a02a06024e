/*
 * Checks how Texture2D lets callers read and write pixels: one at a time, in blocks, through PNG
 * encoding, as decoded RGBA32 levels and by reading back from the graphics device. Refused calls
 * are judged by both their result and the message a LogCapture collects. The device tests install
 * a recording device before creating their textures, and the readback test compares the rectangles
 * the texture asked for with those it was given.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Textures/Image/ImageDecodeTarget.h"
#include "Runtime/Textures/Image/OwnedImage.h"
#include "Runtime/Textures/Image/PNGCodec.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Textures/RecordingTextureDevice.h"
#include "tests/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TestTexturePtr<Texture2D> MakePixelAccessTexture(int width, int height, TextureFormat format, int flags = 0,
                                                 int images = 1)
{
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    // The name is quoted in the message about unreadable textures, which a test below matches word
    // for word.
    texture->SetName("pixels");
    EXPECT_TRUE(texture->InitTexture(width, height, format, flags, images));
    return texture;
}

// The tolerance is one 8-bit step, about 0.0039, so 0.5 passes whether it was stored as 127 or
// 128.
void ExpectPixelAccessColorNear(const ColorRGBAf& actual, const ColorRGBAf& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1.0f / 255.0f);
    EXPECT_NEAR(actual.g, expected.g, 1.0f / 255.0f);
    EXPECT_NEAR(actual.b, expected.b, 1.0f / 255.0f);
    EXPECT_NEAR(actual.a, expected.a, 1.0f / 255.0f);
}

// Records the read-back rectangles a texture asks for.
class ReadbackRecordingDevice : public RecordingTextureDevice
{
  public:
    // Stands in for a real frame buffer: it logs the request, then writes 10 plus the row number
    // into the first byte of each pixel. Rows therefore differ, which makes a later vertical flip
    // detectable. The factor 3 assumes a 3-byte format such as RGB24.
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override
    {
        readbacks.push_back({left, bottom, width, height, destX, destY});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.GetRowPtr(destY + y)[(destX + x) * 3] = (uint8_t)(10 + y);
        return true;
    }
    struct Readback
    {
        int left, bottom, width, height, destX, destY;
    };
    // Grows over the device's whole life, so a test must count the requests of earlier calls too.
    std::vector<Readback> readbacks;
};
} // namespace

TEST(Texture2DPixelAccess, PixelsRoundTripUnderTheWrapMode)
{
    struct Row
    {
        const char* name;
        TextureFormat format;
        // The two differ where the format drops channels: RGB24 reads alpha back as 1, and Alpha8
        // reads colour back as white.
        ColorRGBAf written, read;
    };
    const Row rows[] = {
        {"RGBA32", kTexFormatRGBA32, {0.2f, 0.4f, 0.6f, 0.8f}, {0.2f, 0.4f, 0.6f, 0.8f}},
        {"ARGB32", kTexFormatARGB32, {1.0f, 0.0f, 0.5f, 0.25f}, {1.0f, 0.0f, 0.5f, 0.25f}},
        {"RGB24 has no alpha", kTexFormatRGB24, {0.1f, 0.2f, 0.3f, 0.4f}, {0.1f, 0.2f, 0.3f, 1.0f}},
        {"Alpha8 keeps only alpha", kTexFormatAlpha8, {0.1f, 0.2f, 0.3f, 0.6f}, {1.0f, 1.0f, 1.0f, 0.6f}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestTexturePtr<Texture2D> texture = MakePixelAccessTexture(8, 4, row.format);
        texture->SetWrapMode(kTexWrapRepeat);
        texture->SetPixel(0, 9, -1, row.written); // repeats to (1, 3)
        ExpectPixelAccessColorNear(texture->GetPixel(0, 1, 3), row.read);
        texture->SetWrapMode(kTexWrapClamp);
        // Clamping turns x = 100 into the last column, 7, where repeating would give 100 % 8 = 4.
        ExpectPixelAccessColorNear(texture->GetPixel(0, 100, 3), texture->GetPixel(0, 7, 3));
    }
}

// Each format's block calls against the single-pixel calls: the fast RGBA32 and ARGB32 copies
// and the per-pixel conversion of the others store and read the same values.
TEST(Texture2DPixelAccess, BlocksMatchSinglePixels)
{
    for (TextureFormat format :
         {kTexFormatRGBA32, kTexFormatARGB32, kTexFormatRGB24, kTexFormatAlpha8, kTexFormatRGB565})
    {
        SCOPED_TRACE(format);
        TestTexturePtr<Texture2D> blocks = MakePixelAccessTexture(6, 5, format);
        TestTexturePtr<Texture2D> single = MakePixelAccessTexture(6, 5, format);
        std::vector<ColorRGBA32> written;
        // Covers columns 2 to 5 and rows 1 to 3, row by row. The largest values, 200, 180 and 153,
        // all fit a byte, so no two coordinates are confused by wrapping.
        for (int y = 1; y < 4; ++y)
            for (int x = 2; x < 6; ++x)
                written.push_back(
                    ColorRGBA32((uint8_t)(40 * x), (uint8_t)(60 * y), 7, (uint8_t)(30 * x + y)));
        ASSERT_TRUE(blocks->SetPixels32(2, 1, 4, 3, written.data()));
        for (int i = 0; i < (int)written.size(); ++i)
        {
            const ColorRGBA32 c = written[i];
            // Undoes the row-by-row order of the block: entry 5 goes to x = 2 + 1 = 3 and y = 1 +
            // 1 = 2.
            single->SetPixel(0, 2 + i % 4, 1 + i / 4, c.ToFloat());
        }
        // All 6 x 5 pixels are compared, including the border neither texture wrote, so both must
        // also start out with the same contents.
        std::vector<ColorRGBA32> read(30);
        std::vector<ColorRGBAf> floats(30);
        ASSERT_TRUE(blocks->GetPixels32(0, 0, 6, 5, read.data()));
        ASSERT_TRUE(blocks->GetPixels(0, 0, 6, 5, floats.data()));
        for (int i = 0; i < 30; ++i)
        {
            const ColorRGBAf expected = single->GetPixel(0, i % 6, i / 6);
            EXPECT_EQ(ColorRGBA32(expected).GetPacked(), read[i].GetPacked()) << i;
            EXPECT_EQ(expected.a, floats[i].a) << i;
            EXPECT_EQ(expected.r, floats[i].r) << i;
        }
        // Writing back values that were read must change nothing, even in RGB565, where the first
        // write already rounded the colours.
        ASSERT_TRUE(single->SetPixels(0, 0, 6, 5, floats.data()));
        std::vector<ColorRGBA32> again(30);
        ASSERT_TRUE(single->GetPixels32(0, 0, 6, 5, again.data()));
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(read[i].GetPacked(), again[i].GetPacked()) << i;
    }
}

TEST(Texture2DPixelAccess, BlocksOutsideOrOfBlockFormatsAreRefusedOnce)
{
    ColorRGBA32 pixels[16];
    {
        TestTexturePtr<Texture2D> texture = MakePixelAccessTexture(4, 4, kTexFormatRGBA32);
        EXPECT_TRUE(texture->ContainsPixelBlock(0, 0, 4, 4));
        // An empty block may sit right at the far corner, since 4 + 0 does not exceed 4.
        EXPECT_TRUE(texture->ContainsPixelBlock(4, 4, 0, 0));
        // Four columns from x = 1 end at 5, one past the width.
        EXPECT_FALSE(texture->ContainsPixelBlock(1, 0, 4, 1));
        EXPECT_FALSE(texture->ContainsPixelBlock(0, 0, 1, -1));
        // 2 + 0x7fffffff does not fit an int, so this block must be rejected without relying on
        // that sum.
        EXPECT_FALSE(texture->ContainsPixelBlock(2, 2, 0x7fffffff, 1));
        LogCapture log;
        EXPECT_FALSE(texture->GetPixels32(3, 3, 2, 2, pixels));
        EXPECT_FALSE(texture->SetPixels32(-1, 0, 1, 1, pixels));
        EXPECT_TRUE(log.Contains("Pixel block (3, 3, 2 x 2) lies outside the 4 x 4 texture"));
        EXPECT_TRUE(log.Contains("Pixel block (-1, 0, 1 x 1) lies outside the 4 x 4 texture"));
    }
    {
        // The block lies inside this 8 x 8 texture, so the refusal is due to the compressed format
        // and not the bounds.
        TestTexturePtr<Texture2D> texture = MakePixelAccessTexture(8, 8, kTexFormatDXT1);
        LogCapture log;
        EXPECT_FALSE(texture->GetPixels32(0, 0, 4, 4, pixels));
        EXPECT_FALSE(texture->SetPixels32(0, 0, 4, 4, pixels));
        // Two refused calls must leave exactly two entries, one message each.
        EXPECT_EQ(2u, log.Entries().size()) << log.ConsoleText();
        EXPECT_TRUE(log.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"));
    }
}

TEST(Texture2DPixelAccess, RefusalsAndTheirMessages)
{
    const ColorRGBAf white(1, 1, 1, 1);
    {
        TestTexturePtr<Texture2D> texture = MakePixelAccessTexture(4, 4, kTexFormatRGBA32, 0, 2);
        LogCapture log;
        // Index 2 is the first past the two images; a refused GetPixel logs and returns white.
        ExpectPixelAccessColorNear(texture->GetPixel(2, 0, 0), white);
        EXPECT_TRUE(log.Contains("GetPixel called on an undefined image (valid values are 0 - 1"));
        texture->SetPixel(-1, 0, 0, white);
        EXPECT_TRUE(log.Contains("SetPixel called on an undefined image (valid values are 0 - 1"));
    }
    {
        TestTexturePtr<Texture2D> texture = MakePixelAccessTexture(8, 8, kTexFormatDXT1);
        LogCapture log;
        texture->SetPixel(0, 0, 0, white);
        EXPECT_TRUE(log.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"));
        dynamic_array<uint8_t> bytes;
        EXPECT_FALSE(texture->EncodeToPNG(bytes));
    }
    {
        RecordingTextureDeviceScope device;
        TestTexturePtr<Texture2D> texture = MakePixelAccessTexture(4, 4, kTexFormatRGBA32);
        // After Apply with a true second argument the pixels can no longer be read, so GetPixel
        // falls back to white.
        texture->Apply(false, true);
        LogCapture log;
        ExpectPixelAccessColorNear(texture->GetPixel(0, 0, 0), white);
        EXPECT_TRUE(
            log.Contains("Texture 'pixels' is not readable, the texture memory can not be accessed from "
                         "scripts. You can make the texture readable in the Texture Import Settings."))
            << log.ConsoleText();
    }
    {
        // InitTexture is not called, so the access check meets a texture without pixel data.
        TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
        texture->SetName("empty");
        LogCapture log;
        EXPECT_FALSE(texture->CheckPixelAccess());
        EXPECT_TRUE(log.Contains("Texture 'empty' has no data"));
    }
    {
        TestTexturePtr<Texture2D> texture = MakePixelAccessTexture(4, 4, kTexFormatRGBA32);
        LogCapture log;
        dynamic_array<uint8_t> bytes;
        EXPECT_FALSE(texture->EncodeTo(bytes, 2, 75));
        EXPECT_TRUE(log.Contains("Failed to encode to JPG"));
    }
}

TEST(Texture2DPixelAccess, EncodeToPNGDecodesToTheSamePixels)
{
    TestTexturePtr<Texture2D> texture = MakePixelAccessTexture(5, 3, kTexFormatRGBA32);
    // Red rises with x and green with y, so a flipped, mirrored or transposed image would fail the
    // comparison.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            texture->SetPixel(0, x, y, ColorRGBAf(x / 4.0f, y / 2.0f, 0.5f, 1.0f));
    dynamic_array<uint8_t> bytes;
    ASSERT_TRUE(texture->EncodeToPNG(bytes));
    // The PNG signature alone takes 8 bytes, so a real image must be longer.
    ASSERT_GT(bytes.size(), 8u);
    OwnedImageDecodeTarget target;
    std::string message;
    ASSERT_TRUE(DecodePNGImage(bytes.data(), bytes.size(), target, message)) << message;
    // The decoder picks its own pixel format; blitting into RGBA32 puts red at byte 0 and green at
    // byte 1 for the comparison below.
    OwnedImage decoded(5, 3, kTexFormatRGBA32);
    decoded.BlitImage(target.GetImage(), kBlitCopy);
    ASSERT_EQ(target.GetImage().GetWidth(), 5);
    ASSERT_EQ(target.GetImage().GetHeight(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
        {
            const uint8_t* pixel = decoded.GetRowPtr(y) + x * 4;
            const ColorRGBAf expected = texture->GetPixel(0, x, y);
            // Values from an 8-bit texture scale back to whole numbers, so a margin of 0.6 admits
            // just the matching byte.
            EXPECT_NEAR(pixel[0], expected.r * 255.0f, 0.6f) << x << "," << y;
            EXPECT_NEAR(pixel[1], expected.g * 255.0f, 0.6f) << x << "," << y;
        }
}

TEST(Texture2DPixelAccess, ExtractImageRGBA32DecodesBlockLevels)
{
    TestTexturePtr<Texture2D> etc =
        MakePixelAccessTexture(64, 64, kTexFormatETC2_RGBA8, Texture2D::kInitMipMaps);
    // The filler byte marks what the decoder did not touch. Level 3 of a 64-pixel texture is 64 >>
    // 3 = 8 pixels wide, so 256 bytes are written and the byte at index 256 must keep its filler.
    std::vector<uint8_t> pixels(16 * 16 * 4, 0x5A);
    EXPECT_TRUE(etc->ExtractImageRGBA32(3, pixels.data()));
    EXPECT_NE(pixels[8 * 8 * 4 - 1], 0x5A) << "an 8 x 8 level fills 8 x 8 pixels";
    EXPECT_EQ(pixels[8 * 8 * 4], 0x5A);
    // The first decode overwrote the start of the buffer, so the filler is restored before the
    // next check.
    std::fill(pixels.begin(), pixels.end(), 0x5A);
    EXPECT_TRUE(etc->ExtractImageRGBA32(5, pixels.data()));
    // ETC2 stores 4 x 4 blocks, so even the 2 x 2 level 5 writes 64 bytes, and a caller's buffer
    // must have room for them.
    EXPECT_NE(pixels[4 * 4 * 4 - 1], 0x5A) << "a 2 x 2 level is decoded at 4 x 4";
    EXPECT_EQ(pixels[4 * 4 * 4], 0x5A);

    TestTexturePtr<Texture2D> dxt = MakePixelAccessTexture(16, 16, kTexFormatDXT5);
    EXPECT_FALSE(dxt->ExtractImageRGBA32(0, pixels.data())) << "no software DXT decoder";

    TestTexturePtr<Texture2D> plain = MakePixelAccessTexture(2, 2, kTexFormatARGB32);
    plain->SetPixel(0, 1, 1, ColorRGBAf(1.0f, 0.0f, 0.0f, 0.5f));
    ASSERT_TRUE(plain->ExtractImageRGBA32(0, pixels.data()));
    // Pixel (1, 1) of a 2-pixel-wide image starts at byte 12. The stored ARGB order must come out
    // as RGBA, with red first and alpha last.
    const uint8_t* topRight = pixels.data() + (1 * 2 + 1) * 4;
    EXPECT_EQ(topRight[0], 255);
    EXPECT_EQ(topRight[1], 0);
    EXPECT_NEAR(topRight[3], 128, 1);
}

TEST(Texture2DPixelAccess, ReadPixelsChecksAndClipsTheRectangle)
{
    // The pointer is kept after installation so that the recorded requests can be inspected.
    ReadbackRecordingDevice* device = new ReadbackRecordingDevice();
    SetGfxDevice(device);
    {
        // The inner scope destroys the textures while the device is still installed; it is removed
        // only afterwards.
        TestTexturePtr<Texture2D> texture = MakePixelAccessTexture(64, 16, kTexFormatRGB24);
        struct Row
        {
            const char* name;
            int sourceX, sourceY, width, height, destX, destY;
            const char* message;
        };
        const Row rows[] = {
            {"destination at the width", 0, 0, 4, 4, 64, 0, "Trying to read pixels out of bounds"},
            {"negative destination", 0, 0, 4, 4, 0, -1, "Trying to read pixels out of bounds"},
            {"negative size", 0, 0, -4, 4, 0, 0, "Negative read pixels rectangle width|height"},
        };
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.name);
            LogCapture log;
            texture->ReadPixels(0, row.sourceX, row.sourceY, row.width, row.height, row.destX, row.destY,
                                false, false);
            EXPECT_TRUE(log.Contains(row.message)) << log.ConsoleText();
            // Bad rectangles must be rejected before the device is asked; the count of one request
            // further down relies on this.
            EXPECT_TRUE(device->readbacks.empty());
        }
        {
            LogCapture log;
            // Starting 10 columns left of the frame leaves 50 - 10 = 40 columns, and 20 rows are
            // cut to the texture's 16. Being outside a drawing frame logs a message, yet the read
            // still goes ahead.
            texture->ReadPixels(0, -10, 0, 50, 20, 0, 0, true, false);
            EXPECT_TRUE(
                log.Contains("ReadPixels was called to read pixels from system frame buffer, while not "
                             "inside drawing frame."));
        }
        ASSERT_EQ(device->readbacks.size(), 1u);
        EXPECT_EQ(device->readbacks[0].left, 0);
        EXPECT_EQ(device->readbacks[0].width, 40) << "columns from x = 0";
        EXPECT_EQ(device->readbacks[0].height, 16) << "cut at the texture's height";
        // Flipped: the first row read back is now the top one.
        EXPECT_EQ(texture->GetRawImageData()[0], 10 + 15);

        TestTexturePtr<Texture2D> rgba = MakePixelAccessTexture(4, 4, kTexFormatRGBA32);
        LogCapture log;
        // RGBA32 works for SetPixel and GetPixel but is not a valid destination for ReadPixels.
        rgba->ReadPixels(0, 0, 0, 4, 4, 0, 0, false, false);
        EXPECT_TRUE(log.Contains("Unsupported image format - the texture needs to be ARGB32 or RGB24"));
    }
    SetGfxDevice(nullptr);
}
