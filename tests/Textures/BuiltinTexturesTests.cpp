/*
 * Checks the engine's built-in textures through a recording device: they are made once, hold exact
 * bytes, and are found by getter, by name and by dimension number. The fixture installs the device
 * before the test body runs, so uploads made by InitializeBuiltinTextures can be counted and
 * inspected. A second test takes two device capabilities away first and checks what is made
 * instead or left out.
 */
#include "Runtime/Shaders/TexEnvTexture.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/Internal/BuiltinTextureState.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/Texture3D.h"
#include "tests/Textures/RecordingTextureDevice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Built-ins on a device for one test, destroyed before the device goes.
class BuiltinTexturesTest : public ::testing::Test
{
  protected:
    // GoogleTest runs TearDown before it destroys the fixture's members, so m_Device still exists
    // while the textures are released from it.
    void TearDown() override { DestroyBuiltinTexturesForTesting(); }
    RecordingTextureDeviceScope m_Device;
};

// Gives the address of a pixel in the largest level, in the texture's own channel order. The cast
// is unchecked, so the caller must pass a Texture2D. In an Alpha8 texture x = 63 is 63 bytes into
// the row, in a four-byte format 252.
const uint8_t* BuiltinPixel(Texture* texture, int x, int y)
{
    Texture2D* texture2D = static_cast<Texture2D*>(texture);
    return texture2D->GetImageReference(0, 0).GetRowPtr(y) +
           x * GetBytesPerPixel(texture2D->GetTextureFormat());
}
} // namespace

TEST_F(BuiltinTexturesTest, MadeOnceWithTheirContents)
{
    InitializeBuiltinTextures();
    // The count after the first call is the reference: a second call that made anything again
    // would add uploads.
    const size_t uploads = m_Device->uploads.size();
    InitializeBuiltinTextures();
    EXPECT_EQ(m_Device->uploads.size(), uploads);

    Texture2D* white = GetWhiteTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->GetHideFlags(), 13);
    EXPECT_EQ(white->GetMemoryLabel(), MemoryLabel::BaseObject);
    EXPECT_EQ(white->GetSettings().m_Aniso, 0);
    EXPECT_EQ(BuiltinPixel(white, 3, 3)[0], 255);
    // They are on the device, and the shader runtime knows the default texture of each dimension.
    ASSERT_NE(m_Device->FindTexture(white->GetTextureID()), nullptr);
    EXPECT_EQ(m_Device->FindTexture(white->GetTextureID())->width, 4);
    EXPECT_EQ(Shadeline::DefaultTextureIDForDimension(kTexDimCUBE), GetBuiltinTextureID(kTexDimCUBE));
    EXPECT_EQ(Shadeline::DefaultTextureIDForDimension(kTexDimAny), GetBuiltinTextureID(kTexDim2D));
    EXPECT_EQ(GetBlackTextureID(), GetBlackTexture()->GetTextureID());
    EXPECT_EQ(GetBuiltinTexEnvTexture("vorna_Lightmap"), GetBlackTexture());
    EXPECT_EQ(GetBuiltinTexEnvTexture("grey"), GetBuiltinTexEnvTexture("gray"));
    EXPECT_EQ(GetBuiltinTexEnvTexture("nothing"), nullptr);

    const uint8_t* bump = BuiltinPixel(GetBuiltinTexEnvTexture("bump"), 0, 0);
    EXPECT_EQ(std::vector<uint8_t>(bump, bump + 4), (std::vector<uint8_t>{127, 127, 255, 127}));
    // The random rotation table comes from a fixed seed: the same first pixel in every run.
    const uint8_t* rotation = BuiltinPixel(GetBuiltinTexEnvTexture("vorna_RandomRotation16"), 0, 0);
    EXPECT_EQ(std::vector<uint8_t>(rotation, rotation + 4), (std::vector<uint8_t>{17, 192, 63, 17}));

    Texture2D* red = static_cast<Texture2D*>(GetBuiltinTexEnvTexture("red"));
    EXPECT_EQ(red->CountMipmaps(), 3);
    // Every level is read, since a chain with only level 0 filled would look right until the
    // texture is minified.
    for (int level = 0; level < 3; ++level)
    {
        const uint8_t* p = red->GetImageReference(0, level).GetImageData();
        EXPECT_EQ(std::vector<uint8_t>(p, p + 4), (std::vector<uint8_t>{255, 0, 0, 0}));
    }
    Texture2D* ramp = static_cast<Texture2D*>(GetBuiltinTexEnvTexture("grayscaleRamp"));
    EXPECT_EQ(BuiltinPixel(ramp, 200, 1)[3], 200);
    EXPECT_EQ(ramp->GetSettings().m_WrapMode, kTexWrapClamp);

    Texture2D* falloff = GetAlphaFalloffTexture();
    EXPECT_EQ(falloff->GetTextureFormat(), kTexFormatAlpha8);
    // Texel 32 is the centre, at distance 0. The corner is a full radius away on both axes, so its
    // value would be negative and is held at 0. At x = 63 the result is 15.69, which rounds to 16.
    EXPECT_EQ(BuiltinPixel(falloff, 32, 32)[0], 255);
    EXPECT_EQ(BuiltinPixel(falloff, 0, 0)[0], 0);
    EXPECT_EQ(BuiltinPixel(falloff, 63, 32)[0], 16); // (1 - (31/32)^2) x 255

    // The null device samples format 9, so attenuation keeps 16 bits.
    Texture2D* attenuation = GetAttenuationTexture();
    // This stops the test on another format, because the reads below take two bytes per texel.
    ASSERT_EQ(attenuation->GetTextureFormat(), kTexFormatAlphaLum16);
    uint16_t first, middle;
    std::memcpy(&first, attenuation->GetRawImageData(), 2);
    // Texel 512 starts at byte 1024, and 65535 / 13.5 = 4854.4 is stored as 4854.
    std::memcpy(&middle, attenuation->GetRawImageData() + 512 * 2, 2);
    EXPECT_EQ(first, 65535);
    EXPECT_EQ(middle, 4854); // 65535 / (1 + 25 x 0.5)

    EXPECT_NE(GetBuiltinTextureID(2), 0u);
    EXPECT_EQ(GetBuiltinTextureID(5), GetBuiltinTextureID(2));
    EXPECT_NE(GetBuiltinTextureID(3), 0u);
    EXPECT_NE(GetBuiltinTextureID(4), 0u);
    EXPECT_EQ(GetBuiltinTextureID(0), 0u);
    EXPECT_EQ(GetBuiltinTextureID(1), 0u);

    Texture3D* dither = static_cast<Texture3D*>(GetBuiltinTexEnvTexture("_DitherMaskLOD"));
    ASSERT_NE(dither, nullptr);
    EXPECT_EQ(dither->GetSettings().m_FilterMode, kTexFilterNearest);
    const uint8_t* slices = dither->GetImageData();
    int filled[16] = {};
    // Each slice has 16 one-byte texels, so slice 3 starts at byte 48. The sum counts the texels
    // that are fully set.
    for (int slice = 0; slice < 16; ++slice)
        for (int j = 0; j < 16; ++j)
            filled[slice] += slices[slice * 16 + j] == 255;
    EXPECT_EQ(filled[0], 0);
    EXPECT_EQ(filled[15], 16);
    for (int slice = 1; slice < 16; ++slice)
        EXPECT_GE(filled[slice], filled[slice - 1]) << slice;
}

TEST_F(BuiltinTexturesTest, WithoutVolumeTexturesOrFormat9)
{
    // The capabilities must change before the built-ins are made, because the choice of textures
    // and formats depends on them.
    m_Device->GetGraphicsCaps().has3DTextures = false;
    m_Device->GetGraphicsCaps().supportsTextureFormat[kTexFormatAlphaLum16] = false;
    InitializeBuiltinTextures();
    EXPECT_EQ(GetBuiltinTextureID(3), 0u);
    EXPECT_EQ(GetBuiltinTexEnvTexture("_DitherMaskLOD"), nullptr);
    EXPECT_NE(GetBuiltinTextureID(4), 0u);
    Texture2D* attenuation = GetAttenuationTexture();
    ASSERT_EQ(attenuation->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(attenuation->GetRawImageData()[0], 255);
    // Looking through all uploads also catches a volume texture that was sent but is not reachable
    // by name or dimension.
    for (const RecordedTextureUpload& upload : m_Device->uploads)
        EXPECT_NE(upload.kind, RecordedTextureUpload::k3D);
}
