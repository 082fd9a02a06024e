/*
 * Feeds procedural textures baked bytes or generated images and checks what reaches the recording
 * device, what is kept in memory afterwards and which format a setting selects. The loading helper
 * fills a texture first and finishes loading second, so the recorded upload shows whether the
 * bytes fitted their parameters. Generated images take another path, straight through
 * UploadSubstanceTexture. In each test the device scope opens before any texture exists and closes
 * after the textures are gone.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Image/OwnedImage.h"
#include "tests/Textures/Procedural/ProceduralTestSupport.h"
#include "tests/Textures/RecordingTextureDevice.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A texture read with the given baked image, then finished as loading does.
ProceduralTexture* LoadBakedProceduralTexture(const TextureParameters& parameters, size_t bytes)
{
    ProceduralTexture* texture = CreateObjectFromCode<ProceduralTexture>(MemoryLabel::ProceduralTexture);
    texture->Reset();
    texture->SetName("baked");
    // The bytes and their parameters have to be in place before FinishLoading, which compares the
    // two and uploads either the baked data or the placeholder.
    texture->GetBakedDataForWriting().assign(bytes, 0x5A);
    texture->SetBakedParameters(parameters);
    texture->FinishLoading(kFinishLoadingFromFile);
    return texture;
}
} // namespace

TEST(ProceduralTexture, FinishLoadingUploadsBakedDataOrThePlaceholder)
{
    // Four levels of 8 x 4 are 32 + 8 + 2 + 1 = 43 pixels, so 172 bytes at 4 bytes each. The
    // "chain cut short" row offers the same parameters with 128 bytes, the top level alone, and
    // nine levels are more than an 8 x 4 image can have.
    const int chain = CalculateMipChainSize(8, 4, kTexFormatRGBA32, 4);
    struct Row
    {
        const char* name;
        TextureParameters parameters;
        size_t bytes;
        ProceduralTexture::UploadState state;
        const char* error;
    } rows[] = {
        {"baked chain", {8, 4, 4, kTexFormatRGBA32}, (size_t)chain, ProceduralTexture::kUploadBaked, nullptr},
        {"baked top level", {8, 4, 1, kTexFormatARGB32}, 8 * 4 * 4, ProceduralTexture::kUploadBaked, nullptr},
        {"no baked data", {0, 0, 0, 60}, 0, ProceduralTexture::kUploadPlaceholder, nullptr},
        {"chain cut short",
         {8, 4, 4, kTexFormatRGBA32},
         8 * 4 * 4,
         ProceduralTexture::kUploadPlaceholder,
         "does not match"},
        {"too many mip levels",
         {8, 4, 9, kTexFormatRGBA32},
         4096,
         ProceduralTexture::kUploadPlaceholder,
         "does not match"},
        {"unknown format", {8, 4, 1, 77}, 4096, ProceduralTexture::kUploadPlaceholder, "does not match"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new device and log for each row let the upload count start at zero and keep one row's
        // message from satisfying the next row's check.
        RecordingTextureDeviceScope device;
        LogCapture log;
        ProceduralTexture* texture = LoadBakedProceduralTexture(row.parameters, row.bytes);
        EXPECT_EQ(texture->GetUploadState(), row.state);
        ASSERT_EQ(device->uploads.size(), 1u);
        const RecordedTextureUpload& upload = device->uploads[0];
        if (row.state == ProceduralTexture::kUploadBaked)
        {
            EXPECT_EQ(upload.width, row.parameters.width);
            EXPECT_EQ(upload.mipCount, row.parameters.mipLevels);
            EXPECT_EQ(upload.format, row.parameters.textureFormat);
            EXPECT_EQ(upload.bytes.size(), row.bytes);
            EXPECT_TRUE(texture->GetBakedData().empty()) << "the bytes go after the upload";
            EXPECT_EQ(texture->GetDataWidth(), row.parameters.width);
        }
        else
        {
            EXPECT_EQ(upload.width, 1);
            EXPECT_EQ(upload.format, kTexFormatARGB32);
            // ARGB32 stores alpha first, so the bytes read alpha 255, red 0, green 0, blue 255.
            EXPECT_EQ(upload.bytes, (std::vector<uint8_t>{255, 0, 0, 255})) << "opaque blue";
        }
        // Rows without an expected error search for "baked data" instead and require that it is
        // not found, so a single comparison covers both cases.
        EXPECT_EQ(log.Contains(row.error ? row.error : "baked data"), row.error != nullptr);
        DeleteObjectAndUnpersist(texture);
    }
}

TEST(ProceduralTexture, GeneratedImagesAreUploadedAndKeptWhole)
{
    RecordingTextureDeviceScope device;
    ProceduralFixtureOptions options;
    options.textureCount = 2;
    options.flags = ProceduralMaterial::kFlagKeepImages;
    ProceduralFixture fixture;
    MakeProceduralFixture(fixture, options);
    ProceduralTexture& plain = *fixture.textures[0];
    ProceduralTexture& pvrtc = *fixture.textures[1];
    pvrtc.SetFormatSetting(0);
    // The format setting takes effect in ThreadAwake, not in the setter, so it has to run before
    // the format is read.
    pvrtc.ThreadAwake();
    ASSERT_EQ(pvrtc.GetTextureFormat(), kTexFormatPVRTC_RGBA4);

    // Nine levels take 256 x 128 down to 1 x 1: 43691 pixels, or 174764 bytes.
    const int chain = CalculateMipChainSize(256, 128, kTexFormatRGBA32, 9);
    SubstanceOutputImage image;
    image.buffer = static_cast<uint8_t*>(AllocateWithLabel(chain, 16, MemoryLabel::ProceduralTexture));
    for (int i = 0; i < chain; ++i)
        image.buffer[i] = (uint8_t)i;
    image.width = 256;
    image.height = 128;
    plain.UploadSubstanceTexture(image);
    EXPECT_EQ(image.mipCount, 9) << "a full chain is counted and written back";
    EXPECT_EQ(plain.GetUploadState(), ProceduralTexture::kUploadGenerated);
    const TextureParameters& baked = plain.GetBakedParameters();
    EXPECT_EQ(baked.width, 256);
    EXPECT_EQ(baked.height, 128);
    EXPECT_EQ(baked.mipLevels, 9);
    EXPECT_EQ(baked.textureFormat, kTexFormatRGBA32);
    ASSERT_EQ(plain.GetBakedData().size(), (size_t)chain) << "every level of the chain is kept";
    // The last byte belongs to the 1 x 1 level and holds 174763 modulo 256, which is 171. Keeping
    // just the top levels would fail here.
    EXPECT_EQ(plain.GetBakedData()[chain - 1], (uint8_t)(chain - 1));
    ASSERT_EQ(device->uploads.back().flags, 1u) << "a new size replaces the device texture";

    // The image can be uploaded a second time because the upload leaves the buffer with the
    // caller, who frees it at the end of the test.
    plain.UploadSubstanceTexture(image);
    EXPECT_EQ(device->uploads.back().flags, 0u) << "the same size updates it";

    SubstanceOutputImage small;
    // PVRTC at 4 bits per pixel needs 8 x 8 / 2 = 32 bytes.
    small.buffer = static_cast<uint8_t*>(AllocateWithLabel(32, 16, MemoryLabel::ProceduralTexture));
    small.width = small.height = 8;
    small.mipCount = 1;
    pvrtc.UploadSubstanceTexture(small);
    EXPECT_TRUE(pvrtc.GetBakedData().empty()) << "compressed images are not kept";
    EXPECT_EQ(device->uploads.back().bytes.size(), 32u);
    FreeSubstanceOutputImage(image);
    FreeSubstanceOutputImage(small);
}

TEST(ProceduralTexture, ReadBackAndSettings)
{
    RecordingTextureDeviceScope device;
    ProceduralTexture* texture =
        ProceduralTexture::CreateObject(kFinishLoadingFromCode, MemoryLabel::ProceduralTexture);
    OwnedImage into(4, 4, kTexFormatRGBA32);
    // No baked or generated image has been given to this texture, so there is nothing to extract
    // and the call must report failure.
    EXPECT_FALSE(texture->ExtractImage(into, 0));
    // Settings 1 and 3 both end as RGBA32, while 0 and 2 select the two PVRTC forms.
    struct Row
    {
        int format;
        TextureFormat textureFormat;
    } rows[] = {
        {0, kTexFormatPVRTC_RGBA4}, {1, kTexFormatRGBA32}, {2, kTexFormatPVRTC_RGB4}, {3, kTexFormatRGBA32}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.format);
        texture->SetFormatSetting(row.format);
        texture->ThreadAwake();
        EXPECT_EQ(texture->GetTextureFormat(), row.textureFormat);
    }
    // The lightmap setting and the resulting format are numbered differently: 3 goes in and 4
    // comes out once ThreadAwake has run.
    texture->SetLightmapFormat(3);
    texture->ThreadAwake();
    EXPECT_EQ(texture->GetLightmapFormat(), 4);
    texture->UnloadFromGfxDevice(false);
    EXPECT_EQ(texture->GetUploadState(), ProceduralTexture::kUploadNothing);
    EXPECT_EQ(device->deleted.size(), 1u);
    DeleteObjectAndUnpersist(texture);
}
