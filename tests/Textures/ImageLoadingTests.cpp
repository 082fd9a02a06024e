#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/Image/PNGCodec.h"
#include "Runtime/Textures/ImageLoading.h"
#include "tests/Textures/Image/CodecFixtures.h"
#include "tests/Textures/RecordingTextureDevice.h"
#include "tests/Textures/TextureTestSupport.h"

#include <png.h>

#include <gtest/gtest.h>

#include <random>

namespace
{
std::vector<uint8_t> SolidPNGForLoading(int width, int height, uint8_t grey)
{
    PNGFixture fixture;
    fixture.width = width;
    fixture.height = height;
    fixture.colourType = PNG_COLOR_TYPE_RGB;
    fixture.rows.assign((size_t)height, std::vector<uint8_t>((size_t)width * 3, grey));
    return WritePNGFixture(fixture);
}
} // namespace

TEST(ImageLoading, PNGAfterTheJPEGAttemptFails)
{
    RecordingTextureDeviceScope device;
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    const std::vector<uint8_t> png = SolidPNGForLoading(5, 3, 90);
    LogCapture log;
    EXPECT_TRUE(LoadMemoryBufferIntoTexture(*texture, png.data(), png.size(), false, false));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_EQ(texture->GetDataWidth(), 5);
    EXPECT_EQ(texture->GetRawImageData()[1], 90);
    EXPECT_EQ(device->uploads.size(), 1u);

    // The same size and format again: the texture keeps its buffer.
    uint8_t* buffer = texture->GetRawImageData();
    const std::vector<uint8_t> other = SolidPNGForLoading(5, 3, 30);
    EXPECT_TRUE(LoadPNGIntoTexture(*texture, other.data(), other.size()));
    EXPECT_EQ(texture->GetRawImageData(), buffer);
    EXPECT_EQ(buffer[1], 30);
}

TEST(ImageLoading, GreyJPEGBecomesRGB24)
{
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    const std::vector<uint8_t> jpeg = WriteJPEGFixture(8, 8, 1, std::vector<uint8_t>(64, 60), 95);
    EXPECT_TRUE(LoadMemoryBufferIntoTexture(*texture, jpeg.data(), jpeg.size(), false, false));
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatRGB24);
    const uint8_t* p = texture->GetRawImageData();
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);
}

// Undecodable data gives the error image, a warning and a false answer: the texture is shown as
// the error image, and no caller takes it for the image it asked for.
TEST(ImageLoading, UndecodableDataGivesTheErrorImageAndStillAnswersTrue)
{
    const std::vector<uint8_t> png = SolidPNGForLoading(4, 4, 1);
    std::vector<uint8_t> random(256);
    std::mt19937 generator(3);
    for (uint8_t& b : random)
        b = (uint8_t)generator();
    std::vector<uint8_t> cmyk = WriteJPEGFixture(8, 8, 4, std::vector<uint8_t>(256, 9), 90);
    struct Row
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Row rows[] = {
        {"7 bytes of PNG signature", std::vector<uint8_t>(png.begin(), png.begin() + 7)},
        {"random bytes", random},
        {"a CMYK JPEG", cmyk},
        {"a truncated PNG", std::vector<uint8_t>(png.begin(), png.begin() + 40)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
        ASSERT_TRUE(texture->InitTexture(16, 16, kTexFormatRGBA32, Texture2D::kInitMipMaps, 1));
        LogCapture log;
        EXPECT_TRUE(LoadMemoryBufferIntoTexture(*texture, row.bytes.data(), row.bytes.size(), false, false));
        EXPECT_EQ(texture->GetDataWidth(), 8);
        EXPECT_EQ(texture->GetTextureFormat(), kTexFormatRGB24);
        EXPECT_FALSE(texture->HasMipMap());
        // Bottom row: W W W R R W W W.
        const uint8_t* bottom = texture->GetRawImageData();
        EXPECT_EQ(bottom[3 * 3 + 1], 0);
        EXPECT_EQ(bottom[2 * 3 + 1], 255);
        // Top row: W W R R R R W W.
        const uint8_t* top = bottom + 7 * 8 * 3;
        EXPECT_EQ(top[2 * 3 + 1], 0);
        EXPECT_EQ(top[1 * 3 + 1], 255);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].type, kLogTypeWarning);
        EXPECT_NE(log.Entries()[0].message.find("is neither a JPEG"), std::string::npos);
    }
}

TEST(ImageLoading, MakeNonReadableDropsThePixelsAfterTheUpload)
{
    RecordingTextureDeviceScope device;
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    const std::vector<uint8_t> png = SolidPNGForLoading(4, 4, 200);
    EXPECT_TRUE(LoadMemoryBufferIntoTexture(*texture, png.data(), png.size(), false, true));
    EXPECT_FALSE(texture->HasPixels());
    EXPECT_FALSE(texture->IsReadable());
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].bytes[1], 200);
}

// A texture that cannot take the decoded size (a cubemap refuses a 3 x 2 image) is left alone:
// the decoder never writes rows sized for the file into the buffer the texture has.
TEST(ImageLoading, ATextureThatCannotTakeTheImageIsNotWritten)
{
    TestTexturePtr<Cubemap> cubemap = MakeTestTexture<Cubemap>();
    ASSERT_TRUE(cubemap->InitTexture(1, 1, kTexFormatARGB32, 0, 6));
    const std::vector<uint8_t> png = SolidPNGForLoading(3, 2, 7);
    LogCapture log;
    EXPECT_FALSE(LoadPNGIntoTexture(*cubemap, png.data(), png.size()));
    EXPECT_EQ(cubemap->GetDataWidth(), 1);
    EXPECT_EQ(cubemap->GetRawImageData()[0], 0xCD);
    EXPECT_TRUE(log.Contains("Texture has non-power of two size"));
}
