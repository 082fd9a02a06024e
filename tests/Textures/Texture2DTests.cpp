/*
 * Drives Texture2D through allocation, upload, unloading and decoding, and compares the results
 * with what a recording device and a log capture saw. Most tests take the same path: InitTexture
 * makes the pixels, an upload call sends them, and the recorded uploads, deletions or messages are
 * checked. Tests that look at uploads create the device scope before the texture, so that the
 * texture is destroyed while its device still exists. Tables of rows share one body, and
 * SCOPED_TRACE names the row that failed.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Textures/RecordingTextureDevice.h"
#include "tests/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Texture2D, InitTextureLimits)
{
    // A null message means that nothing may be logged. That holds for the accepted rows, but also
    // for the overflow row, which is refused silently.
    struct Row
    {
        const char* name;
        int width, height;
        TextureFormat format;
        int flags, images;
        bool accepted;
        const char* message;
    };
    // The limit of 10000 applies to each side and is inclusive. The overflow row stays within it:
    // one image takes 10000 * 10000 * 16 = 1,600,000,000 bytes, which a signed 32-bit size can
    // hold, but two take 3,200,000,000, which it cannot.
    const Row rows[] = {
        {"the largest side", 10000, 1, kTexFormatAlpha8, 0, 1, true, nullptr},
        {"one past it", 10001, 4, kTexFormatAlpha8, 0, 1, false, "Texture has out of range width / height"},
        {"a negative side", -1, 4, kTexFormatAlpha8, 0, 1, false, "Texture has out of range width / height"},
        {"an invalid format", 4, 4, 20, 0, 1, false, "TextureFormat is invalid!"},
        {"two float images of 10000 x 10000 overflow", 10000, 10000, kTexFormatARGBFloat, 0, 2, false,
         nullptr},
        {"mip maps of a compressed format", 64, 64, kTexFormatPVRTC_RGBA4, Texture2D::kInitMipMaps, 1, true,
         nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
        // A valid 2 x 2 texture comes first, so that a refused call has earlier pixels it could
        // wrongly destroy.
        ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32, 0, 1));
        uint8_t* before = texture->GetRawImageData();
        LogCapture log;
        EXPECT_EQ(texture->InitTexture(row.width, row.height, row.format, row.flags, row.images),
                  row.accepted);
        if (row.message)
        {
            // Exactly one entry is required, so a refusal that logs a second complaint fails too.
            // The assertion also guards the indexing below.
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_EQ(log.Entries()[0].message, row.message);
            EXPECT_EQ(log.Entries()[0].instanceID, texture->GetInstanceID());
        }
        else
        {
            EXPECT_TRUE(log.Entries().empty());
        }
        // A refused InitTexture must change nothing: same buffer address, same width. Accepted
        // rows are left out because they replace the pixels.
        if (!row.accepted)
        {
            EXPECT_EQ(texture->GetRawImageData(), before);
            EXPECT_EQ(texture->GetDataWidth(), 2);
        }
    }

    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(4, 2, kTexFormatRGBA32, Texture2D::kInitMipMaps, 2));
    // One image holds 4 x 2, 2 x 1 and 1 x 1 pixels of 4 bytes, 32 + 8 + 4 = 44. The size covers a
    // single image, although two were asked for.
    EXPECT_EQ(texture->GetCompleteImageSize(), 32 + 8 + 4);
    // New pixels are filled with 0xCD, not with zeros, so callers cannot count on a black texture.
    EXPECT_EQ(texture->GetRawImageData()[0], 0xCD);
    EXPECT_EQ(texture->GetDimension(), 2);
    EXPECT_EQ(texture->GetImageCount(), 2);
    EXPECT_EQ(texture->CountMipmaps(), 3);
    // Images lie one after the other, each with its whole mip chain. Level 1 of the second image
    // therefore starts after 44 bytes for the first image and 32 for its own level 0, at byte 76.
    ImageReference level1 = texture->GetImageReference(1, 1);
    EXPECT_EQ(level1.GetWidth(), 2);
    EXPECT_EQ(level1.GetImageData(), texture->GetRawImageData() + 44 + 32);
}

// Init flag 4 keeps the device textures (the atlas packer fills its pixels before an upload of
// its own), but the previous pixels go all the same: nobody else holds them.
TEST(Texture2D, KeepingTheDeviceTexturesStillReplacesThePixels)
{
    RecordingTextureDeviceScope device;
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    texture->Apply(false, false);
    ASSERT_TRUE(texture->IsUploaded());
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatRGBA32, Texture2D::kInitKeepDeviceTextures, 1));
    EXPECT_TRUE(texture->IsUploaded());
    // The size went from 4 x 4 to 8 x 8, yet the device was not asked to delete anything.
    EXPECT_TRUE(device->deleted.empty());
    EXPECT_EQ(texture->GetDataWidth(), 8);
    // Byte 255 is the last of 8 * 8 * 4. The old buffer had only 64 bytes, so this shows both the
    // new allocation and that its fill reaches the end.
    EXPECT_EQ(texture->GetRawImageData()[8 * 8 * 4 - 1], 0xCD);
    // The same call without the flag is the counterpart: it deletes the device texture, and the
    // texture counts as not uploaded until the next upload.
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32, 0, 1));
    EXPECT_FALSE(texture->IsUploaded());
    EXPECT_EQ(device->deleted.size(), 1u);
}

TEST(Texture2D, SizesTheDeviceCannotTakeAreScaledAndPadded)
{
    // The copies field says whether a second, padded texture goes up next to the main one; wrap is
    // the wrap mode expected after the upload.
    struct Row
    {
        const char* name;
        int npotSupport;
        bool mipMaps;
        int deviceWidth, deviceHeight;
        bool copies;
        int wrap;
    };
    // Where 100 x 60 cannot be taken, each side grows to the next power of two, 128 x 64. Only the
    // restricted device without mip maps changes the wrap mode: the pixels go up at their own
    // size, and the texture is clamped.
    const Row rows[] = {
        {"full support takes the pixels", kNPOTFull, false, 100, 60, false, kTexWrapRepeat},
        {"restricted support takes them without mip maps, clamped", kNPOTRestricted, false, 100, 60, false,
         kTexWrapClamp},
        {"restricted support with mip maps scales and pads", kNPOTRestricted, true, 128, 64, true,
         kTexWrapRepeat},
        {"no support scales and pads", kNPOTNone, false, 128, 64, true, kTexWrapRepeat},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new device for each row keeps the upload list and the capabilities of one row out of
        // the next.
        RecordingTextureDeviceScope device;
        device->GetGraphicsCaps().npotSupport = row.npotSupport;
        TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
        ASSERT_TRUE(
            texture->InitTexture(100, 60, kTexFormatARGB32, row.mipMaps ? Texture2D::kInitMipMaps : 0, 1));
        ImageReference pixels = texture->GetImageReference(0, 0);
        // Marks the edges: the last column gets 200, the last row 50, their shared corner 250 and
        // the rest 0. All four bytes of a pixel are equal, so the channel order cannot affect the
        // checks below.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                std::memset(pixels.GetRowPtr(y) + x * 4, (x == 99 ? 200 : 0) + (y == 59 ? 50 : 0), 4);
        texture->UpdateImageDataDontTouchMipmap();
        EXPECT_EQ(texture->GetGLWidth(), row.deviceWidth);
        EXPECT_EQ(texture->GetGLHeight(), row.deviceHeight);
        EXPECT_EQ(texture->GetSettings().m_WrapMode, row.wrap);
        ASSERT_EQ(device->uploads.size(), row.copies ? 2u : 1u);
        const RecordedTextureUpload& main = device->uploads[0];
        EXPECT_EQ(main.texture, texture->GetTextureID());
        EXPECT_EQ(main.width, row.deviceWidth);
        EXPECT_EQ(main.format, kTexFormatARGB32);
        // The chain is counted from the device size, not from 100 x 60: 128, 64, 32, 16, 8, 4, 2,
        // 1 makes 8 levels.
        EXPECT_EQ(main.mipCount, row.mipMaps ? 8 : 1);
        if (!row.copies)
        {
            // Without a padded copy the unscaled ID falls back to the main texture, so users of
            // either ID get something to sample. The row ends here because uploads[1] does not
            // exist.
            EXPECT_EQ(texture->GetUnscaledTextureID(), texture->GetTextureID());
            continue;
        }
        const RecordedTextureUpload& padded = device->uploads[1];
        EXPECT_NE(padded.texture, texture->GetTextureID());
        // The main ID names the scaled texture and the unscaled ID the padded one, so the two must
        // differ.
        EXPECT_EQ(texture->GetUnscaledTextureID(), padded.texture);
        EXPECT_EQ(padded.width, 128);
        // The padded copy repeats the last column and row: (127, 63) is the corner pixel.
        EXPECT_EQ(padded.bytes[(size_t)(10 * 128 + 120) * 4], 200);
        // Row 63 lies below the 60 source rows and repeats row 59, hence 50, just as column 120
        // above repeats column 99.
        EXPECT_EQ(padded.bytes[(size_t)(63 * 128 + 5) * 4], 50);
        EXPECT_EQ(padded.bytes[(size_t)(63 * 128 + 127) * 4], 250);
        // Pixel (5, 10) is inside the source area and must stay 0; padding may only write outside
        // it.
        EXPECT_EQ(padded.bytes[(size_t)(10 * 128 + 5) * 4], 0);
    }
}

TEST(Texture2D, CompressedSizesRoundUpToWholeBlocks)
{
    RecordingTextureDeviceScope device;
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(6, 6, kTexFormatDXT5, 0, 1));
    // DXT5 stores 4 x 4 pixels in 16 bytes, so 6 x 6 pixels take 2 x 2 blocks, 64 bytes. The fill
    // makes the blocks recognisable in the padded upload.
    std::memset(texture->GetRawImageData(), 0x11, (size_t)CalculateImageSize(6, 6, kTexFormatDXT5));
    texture->UpdateImageDataDontTouchMipmap();
    EXPECT_EQ(texture->GetGLWidth(), 8);
    ASSERT_EQ(device->uploads.size(), 2u);
    for (const RecordedTextureUpload& upload : device->uploads)
    {
        EXPECT_EQ(upload.width, 8);
        EXPECT_EQ(upload.height, 8);
    }
    // The scaled copy needs the blocks decoded, which DXT cannot be: it goes up cleared. The
    // padded one keeps the blocks.
    EXPECT_EQ(device->uploads[0].format, kTexFormatRGBA32);
    // Zero tells a cleared buffer from both the 0x11 blocks and the 0xCD fill of new pixels.
    EXPECT_EQ(device->uploads[0].bytes[0], 0);
    EXPECT_EQ(device->uploads[1].format, kTexFormatDXT5);
    EXPECT_EQ(device->uploads[1].bytes.size(), 64u);
    EXPECT_EQ(device->uploads[1].bytes[63], 0x11);
}

TEST(Texture2D, MasterTextureLimitSkipsTopLevels)
{
    // The limit belongs to the process, not to the texture. Declared first, the restorer runs
    // last, after the textures and the device are gone.
    TextureQualityRestorer restore;
    SetMasterTextureLimit(2, false);
    RecordingTextureDeviceScope device;
    TestTexturePtr<Texture2D> mipped = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(mipped->InitTexture(8, 8, kTexFormatRGBA32, Texture2D::kInitMipMaps, 1));
    mipped->UpdateImageData();
    TestTexturePtr<Texture2D> single = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(single->InitTexture(8, 8, kTexFormatRGBA32, 0, 1));
    single->UpdateImageData();
    const std::vector<std::string> uploads = device->TraceLinesStartingWith("UploadTexture2D");
    ASSERT_EQ(uploads.size(), 2u);
    // The upload still states the full 8 x 8 size and all 4 levels (8, 4, 2, 1); the limit shows
    // only in skip. The space at the end keeps skip=2 from matching a longer number.
    const std::string mippedUpload = "UploadTexture2D texture=" + std::to_string(mipped->GetTextureID()) +
                                     " dim=2 8x8 format=4 mips=4 flags=0x1 skip=2 ";
    // A texture with one level has nothing smaller to fall back on, so the limit of 2 does not
    // apply to it.
    const std::string singleUpload = "UploadTexture2D texture=" + std::to_string(single->GetTextureID()) +
                                     " dim=2 8x8 format=4 mips=1 flags=0x1 skip=0 ";
    // A result of 0 from rfind with position 0 means that the line starts with the prefix; the
    // rest of the line is not checked.
    EXPECT_EQ(uploads[0].rfind(mippedUpload, 0), 0u) << uploads[0];
    EXPECT_EQ(uploads[1].rfind(singleUpload, 0), 0u) << uploads[1];
    // The null device keeps what is left after the skipped levels.
    ASSERT_NE(device->FindTexture(mipped->GetTextureID()), nullptr);
    // Skipping 8 x 8 and 4 x 4 leaves 2 x 2 and 1 x 1.
    EXPECT_EQ(device->FindTexture(mipped->GetTextureID())->width, 2);
    EXPECT_EQ(device->FindTexture(mipped->GetTextureID())->mipCount, 2);
}

TEST(Texture2D, UploadFlagsAndReadability)
{
    RecordingTextureDeviceScope device;
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, Texture2D::kInitDeviceFlag, 1));
    texture->UploadTexture(false);
    texture->UploadTexture(false);
    texture->UploadTexture(true);
    ASSERT_EQ(device->uploads.size(), 3u);
    // Bit 1 comes from kInitDeviceFlag and stays on each upload. Bit 0 is set for the first upload
    // and again when the argument is true, so the three calls give 3, 2 and 3.
    EXPECT_EQ(device->uploads[0].flags, 3u);
    EXPECT_EQ(device->uploads[1].flags, 2u);
    EXPECT_EQ(device->uploads[2].flags, 3u);

    // Made no longer readable: the pixels go after the upload and the texture stays on the
    // device when textures are unloaded, unless forced.
    texture->Apply(false, true);
    EXPECT_FALSE(texture->HasPixels());
    EXPECT_EQ(texture->GetCompleteImageSize(), 0);
    texture->UnloadFromGfxDevice(false);
    EXPECT_TRUE(texture->IsUploaded());
    // With the pixels gone this has nothing to send, so the count stays at the three uploads above
    // plus the one from Apply.
    texture->UploadToGfxDevice();
    EXPECT_EQ(device->uploads.size(), 4u);
    texture->UnloadFromGfxDevice(true);
    EXPECT_FALSE(texture->IsUploaded());

    // After the forced unload neither pixels nor a device texture are left, so a further upload
    // can only report the problem.
    LogCapture log;
    texture->UploadTexture(false);
    EXPECT_TRUE(log.Contains("No Texture memory available to upload"));
}

// A texture of no width or height once left its ID without a device texture, so a draw sampled
// whatever the unit held before; it now has one grey texel of its own and says so once.
TEST(Texture2D, ATextureWithoutPixelsIsDrawnFromATexelOfItsOwn)
{
    RecordingTextureDeviceScope device;
    // The file row never calls InitTexture; its width and height only serve the expected message.
    struct Row
    {
        const char* name;
        int width, height;
        bool fromFile;
    };
    const Row rows[] = {
        {"made by code, no width", 0, 4, false},
        {"made by code, no height", 4, 0, false},
        {"read from a file without pixels", 0, 0, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
        texture->SetName("Empty");
        if (!row.fromFile)
        {
            // A side of zero is accepted, unlike a negative one, so an empty texture is a valid
            // state that the upload has to cope with.
            ASSERT_TRUE(texture->InitTexture(row.width, row.height, kTexFormatRGBA32, 0, 1));
        }
        // The device is shared by the rows, and each row leaves two uploads behind.
        device->uploads.clear();
        LogCapture log;
        if (row.fromFile)
            texture->FinishLoading(kFinishLoadingFromFile);
        else
            texture->Apply(false, false);
        // The second Apply must add neither an upload nor a message, which is why both counts
        // below are 1 after two calls.
        texture->Apply(false, false);
        ASSERT_EQ(device->uploads.size(), 1u);
        const RecordedTextureUpload& upload = device->uploads[0];
        EXPECT_EQ(upload.texture, texture->GetTextureID());
        EXPECT_EQ(upload.width, 1);
        EXPECT_EQ(upload.height, 1);
        EXPECT_EQ(upload.format, kTexFormatRGBA32);
        EXPECT_EQ(upload.bytes, (std::vector<uint8_t>{128, 128, 128, 128}));
        EXPECT_TRUE(texture->IsUploaded());
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message,
                  FormatString("Texture2D 'Empty' has no pixels (%d x %d); it is drawn plain grey", row.width,
                               row.height));
        EXPECT_EQ(log.Entries()[0].instanceID, texture->GetInstanceID());
        // Sent again when the device textures come back.
        texture->UnloadFromGfxDevice(true);
        texture->UploadToGfxDevice();
        EXPECT_EQ(device->uploads.size(), 2u);
    }
}

TEST(Texture2D, FinishLoadingUploadsWhatItShould)
{
    RecordingTextureDeviceScope device;
    struct Row
    {
        const char* name;
        int mode;
        bool pixels, uploadedBefore;
        bool uploads;
    };
    // A texture without pixels is left alone in the code mode, while the file mode gives it a grey
    // texel, as the test above shows. In the loading thread mode an earlier upload is not
    // repeated.
    const Row rows[] = {
        {"made by code, no pixels", kFinishLoadingFromCode, false, false, false},
        {"made by code with pixels", kFinishLoadingFromCode, true, false, true},
        {"read from a file", kFinishLoadingFromFile, true, false, true},
        {"from the loading thread, already uploaded", kFinishLoadingFromLoadingThread, true, true, false},
        {"from the loading thread", kFinishLoadingFromLoadingThread, true, false, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
        if (row.pixels)
        {
            ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
        }
        if (row.uploadedBefore)
            texture->UploadTexture(false);
        // Forgets the upload made while setting up, so only those of FinishLoading are counted.
        device->uploads.clear();
        texture->FinishLoading(row.mode);
        EXPECT_EQ(device->uploads.size(), row.uploads ? 1u : 0u);
    }
}

TEST(Texture2D, RebuildMipMapAndResize)
{
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatAlpha8, Texture2D::kInitMipMaps, 1));
    // Alpha8 takes one byte per pixel: level 0 fills bytes 0 to 3, and the 1 x 1 level is byte 4.
    uint8_t* data = texture->GetRawImageData();
    data[0] = 10, data[1] = 20, data[2] = 30, data[3] = 40;
    texture->RebuildMipMap();
    // The smaller level is the average, (10 + 20 + 30 + 40) / 4 = 25.
    EXPECT_EQ(data[4], 25);

    // One capture serves all three refusals. Their messages differ, so an earlier one cannot
    // satisfy a later check.
    LogCapture log;
    EXPECT_FALSE(texture->ResizeWithFormat(8, 8, kTexFormatDXT1, false));
    EXPECT_TRUE(log.Contains("Can't resize to a compressed texture format"));
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatETC2_RGB, Texture2D::kInitMipMaps, 1));
    texture->RebuildMipMap();
    EXPECT_TRUE(log.Contains("Rebuilding mipmaps of compressed textures is not supported"));
    texture->SetIsReadable(false);
    // The target format is uncompressed this time, so only the missing readability can be the
    // cause.
    EXPECT_FALSE(texture->ResizeWithFormat(8, 8, kTexFormatRGBA32, false));
    EXPECT_TRUE(log.Contains("Texture is not readable."));
}

TEST(Texture2D, ExtractImageDecodesSmallCompressedLevelsAtTheirStoredSize)
{
    // A 4x4 PVRTC level is stored as the 8x8 minimum; extraction keeps its corner.
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatPVRTC_RGBA4, 0, 1));
    uint8_t* blocks = texture->GetRawImageData();
    // The 8 x 8 minimum is four blocks of 8 bytes, 32 in all, although the texture calls itself 4
    // x 4.
    for (int b = 0; b < 4; ++b)
    {
        // The zeroed first half of a block holds the modulation bits, and zero picks the first of
        // its two colours everywhere. That colour is in the low 16 bits, with red in bits 10 to
        // 14, so 31 is full red.
        const uint32_t colours = 0xFFFFu << 16 | 0x801Eu | (b == 0 ? 31u << 10 : 0u); // red only in block 0
        std::memset(blocks + b * 8, 0, 4);
        std::memcpy(blocks + b * 8 + 4, &colours, 4);
    }
    // The 0xEE fill differs from the expected 255, so a pixel that was never written fails.
    std::vector<uint8_t> out(4 * 4 * 4, 0xEE);
    ImageReference destination(4, 4, 16, kTexFormatRGBA32, out.data());
    ASSERT_TRUE(texture->ExtractImageInternal(destination, false, 0));
    // PVRTC blends colours between block centres, so only at (2, 2) does block 0 show its own red
    // unmixed. Its byte index is (2 * 4 + 2) * 4 = 40.
    EXPECT_EQ(out[(2 * 4 + 2) * 4], 255); // the centre of block 0
    EXPECT_EQ(out[(2 * 4 + 2) * 4 + 3], 255);

    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatDXT1, 0, 1));
    // DXT1 cannot be decoded here, and the call has to report that through its result.
    EXPECT_FALSE(texture->ExtractImageInternal(destination, true, 0));
}
