/*
 * Checks how volume textures and cubemaps validate their size and format, build smaller levels and
 * send themselves to the device. Tables of bad arguments run against fresh textures with the log
 * captured, so both the refusal and its message are seen. The upload tests install a recording
 * device first and then read the recorded size, level count and bytes. They also cover a device
 * without volume textures and a cubemap whose pixels were dropped.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/Texture3D.h"
#include "tests/Textures/RecordingTextureDevice.h"
#include "tests/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

// The rows fix the order of the checks. In the first, both the depth of 12 and the format are
// wrong and only the size is reported. In the last, 2048 is a power of two and the format is
// accepted, so only the range check is left to refuse it.
TEST(Texture3D, InitTextureChecksInOrder)
{
    struct Row
    {
        const char* name;
        int width, height, depth;
        TextureFormat format;
        const char* message;
    };
    const Row rows[] = {
        {"a side that is not a power of two, before the format", 16, 16, 12, 10,
         "Texture3D has non-power of two size"},
        {"a compressed format", 16, 16, 16, kTexFormatDXT1, "Invalid texture format for Texture3D"},
        {"a format above 9", 16, 16, 16, kTexFormatBGRA32, "Invalid texture format for Texture3D"},
        {"a side above 1024", 2048, 16, 16, kTexFormatRGBA32,
         "Texture3D has out of range width / height / depth"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestTexturePtr<Texture3D> volume = MakeTestTexture<Texture3D>();
        LogCapture log;
        EXPECT_FALSE(volume->InitTexture(row.width, row.height, row.depth, row.format, false));
        // Exactly one message means that the first failed check ends the call. The null data
        // pointer below shows that no pixel memory was taken.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message, row.message);
        EXPECT_EQ(volume->GetImageData(), nullptr);
    }
}

TEST(Texture3D, UploadNeedsTheDeviceTo3DTextures)
{
    RecordingTextureDeviceScope device;
    TestTexturePtr<Texture3D> volume = MakeTestTexture<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(2, 2, 2, kTexFormatAlpha8, true));
    uint8_t* data = volume->GetImageData();
    // The eight texels become 0 to 70: slice 0 averages 15 and slice 1 averages 55, so level 1 is
    // 35. That single texel is stored right after level 0, at byte 8.
    for (int i = 0; i < 8; ++i)
        data[i] = (uint8_t)(i * 10);
    volume->Apply(true);
    // Level 1: slices 0 and 1 each halved to one texel, then averaged.
    EXPECT_EQ(data[8], (uint8_t)((15 + 55) / 2));
    ASSERT_EQ(device->uploads.size(), 1u);
    EXPECT_EQ(device->uploads[0].kind, RecordedTextureUpload::k3D);
    EXPECT_EQ(device->uploads[0].depth, 2);
    EXPECT_EQ(device->uploads[0].mipCount, 2);
    EXPECT_EQ(device->uploads[0].flags, 1u);
    EXPECT_TRUE(volume->IsUploaded());

    // A 4 x 4 x 4 RGBA32 volume with mip maps: levels of 256, 32 and 4 bytes.
    TestTexturePtr<Texture3D> cube = MakeTestTexture<Texture3D>();
    ASSERT_TRUE(cube->InitTexture(4, 4, 4, kTexFormatRGBA32, true));
    EXPECT_EQ(cube->CountMipmaps(), 3);
    EXPECT_EQ(cube->GetDataSize(), 292u);
    EXPECT_EQ(cube->GetExtraMemoryUsage(), 292u);

    // Only the upload depends on this capability: InitTexture still succeeds and keeps the pixels
    // in memory, while UploadTexture returns false.
    device->GetGraphicsCaps().has3DTextures = false;
    TestTexturePtr<Texture3D> other = MakeTestTexture<Texture3D>();
    ASSERT_TRUE(other->InitTexture(2, 2, 2, kTexFormatAlpha8, false));
    EXPECT_FALSE(other->UploadTexture(false));
    EXPECT_FALSE(other->IsUploaded());
}

TEST(Cubemap, SquarePowerOfTwoFaces)
{
    struct Row
    {
        const char* name;
        int width, height;
        const char* message;
    };
    // Each size breaks one rule only: 64 and 32 are both powers of two, and 48 by 48 is square.
    const Row rows[] = {
        {"not square", 64, 32, "Cubemap faces must be square"},
        {"not a power of two", 48, 48, "Texture has non-power of two size"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestTexturePtr<Cubemap> cubemap = MakeTestTexture<Cubemap>();
        LogCapture log;
        EXPECT_FALSE(cubemap->InitTexture(row.width, row.height, kTexFormatRGBA32, 0, 6));
        EXPECT_TRUE(log.Contains(row.message));
    }
    TestTexturePtr<Cubemap> cubemap = MakeTestTexture<Cubemap>();
    // One image is asked for, but a cubemap has six faces whatever the argument says.
    ASSERT_TRUE(cubemap->InitTexture(8, 8, kTexFormatRGBA32, Texture2D::kInitMipMaps, 1));
    EXPECT_EQ(cubemap->GetImageCount(), 6);
}

TEST(Cubemap, UploadsSixFacesAndClamps)
{
    RecordingTextureDeviceScope device;
    TestTexturePtr<Cubemap> cubemap = MakeTestTexture<Cubemap>();
    ASSERT_TRUE(cubemap->InitTexture(4, 4, kTexFormatRGBA32, Texture2D::kInitMipMaps, 6));
    // Written straight into the settings, so nothing corrects it before the upload. The upload
    // must change it to clamp both in the settings and in what the device receives.
    cubemap->GetSettings().m_WrapMode = kTexWrapRepeat;
    cubemap->UpdateImageData();
    ASSERT_EQ(device->uploads.size(), 1u);
    const RecordedTextureUpload& upload = device->uploads[0];
    EXPECT_EQ(upload.kind, RecordedTextureUpload::kCube);
    // A face holds its whole chain: 4 x 4, 2 x 2 and 1 x 1 pixels of four bytes, 84 in all. Six
    // faces make 504 bytes.
    EXPECT_EQ(upload.faceDataSize, 64 + 16 + 4);
    EXPECT_EQ(upload.bytes.size(), 6u * (64 + 16 + 4));
    EXPECT_EQ(upload.mipCount, 3);
    EXPECT_EQ(cubemap->GetSettings().m_WrapMode, kTexWrapClamp);
    // Calling back() on an empty vector is undefined, so this check has to end the test first.
    ASSERT_FALSE(device->params.empty());
    EXPECT_EQ(device->params.back().wrapMode, kTexWrapClamp);
    EXPECT_EQ(device->params.back().dimension, 4);

    // Not readable: the faces go after the upload; another upload has nothing to send.
    cubemap->SetIsReadable(false);
    cubemap->UploadTexture(false);
    EXPECT_FALSE(cubemap->HasPixels());
    EXPECT_EQ(cubemap->GetCompleteImageSize(), 0);
    {
        LogCapture noPixels;
        cubemap->UploadTexture(false);
        EXPECT_TRUE(noPixels.Contains("No Texture memory available to upload"));
        // The count stays at 2, the first upload and the one that dropped the pixels; the failed
        // call sent nothing.
        EXPECT_EQ(device->uploads.size(), 2u);
    }

    LogCapture log;
    TestTexturePtr<Cubemap> compressed = MakeTestTexture<Cubemap>();
    // A compressed cubemap can be created with levels; only computing the smaller levels from its
    // pixels is refused.
    ASSERT_TRUE(compressed->InitTexture(8, 8, kTexFormatETC2_RGB, Texture2D::kInitMipMaps, 6));
    compressed->RebuildMipMap();
    EXPECT_TRUE(log.Contains("Rebuilding mipmaps of compressed textures is not supported"));
}
