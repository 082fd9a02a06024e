// Render textures and pixel access on the OpenGL ES 2.0 device over Mesa, against goldens.

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"
#include "tests/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Gives every test the same fixed state, so that the pixels of a golden frame depend on the clear
// colour and the quads drawn.
class RenderTextureGLES20Test : public GLES20DeviceTest
{
  protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only. Without this check
        // the lines below would go on to use a device that may not have been made.
        if (HasFatalFailure())
            return;
        SetOrthoCamera();
        Device().SetBlendState(OpaqueBlend(), 0.0f);
        // Depth testing and culling are off, so quads cover each other in the order they are drawn
        // and their winding does not matter.
        Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
        Device().SetRasterState(Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    }

    // Back to the back buffer with the golden frame's viewport (no camera module gives one).
    void ActivateBackBuffer()
    {
        RenderTexture::SetActive(nullptr);
        // The viewport is set after the switch, because activating a target brings its own
        // viewport and would overwrite an earlier one.
        Device().SetViewport(0, 0, kGoldenFrameSize, kGoldenFrameSize);
    }

    TestTexturePtr<RenderTexture> MakeTarget(int size)
    {
        TestTexturePtr<RenderTexture> target = MakeTestTexture<RenderTexture>();
        target->SetWidth(size);
        target->SetHeight(size);
        // Depth format 1 is the 16-bit one, which adds 2 bytes per pixel to the 4 of the colour
        // format.
        target->SetDepthFormat(1);
        // Nearest filtering keeps the texel edges sharp, so the scaled copies in the goldens have
        // no blended pixels in between.
        target->SetFilterMode(kTexFilterNearest);
        target->FinishLoading(kFinishLoadingFromCode);
        return target;
    }
};

// A red ground with the pattern in its upper right quarter.
void DrawRenderTextureGLES20Scene(GfxThreadableDevice& device, GLES20TextureQuads& quads, TextureID pattern)
{
    const float red[4] = {0.8f, 0.1f, 0.1f, 1.0f};
    // The clear covers the whole target, while the quad runs from the centre at 0 to the edge at 1
    // in both directions and leaves three quarters red.
    device.Clear(kGfxClearAll, red, 1.0f, 0);
    quads.Draw(pattern, 0.0f, 0.0f, 1.0f, 1.0f);
}
} // namespace

TEST_F(RenderTextureGLES20Test, RenderIntoTheClassAndSampleIt)
{
    GLES20TextureQuads quads(Device());
    ASSERT_TRUE(quads.IsReady());
    const std::vector<uint8_t> pattern = MakeGLES20TexturePattern(8, 8);
    const TextureID patternTexture = Device().CreateTextureID();
    Device().UploadTexture2D(patternTexture, kTexDim2D, pattern.data(), (int)pattern.size(), 8, 8,
                             kTexFormatRGBA32, 1, 0, 0, 0, 0);
    Device().SetTextureParams(patternTexture, kTexDim2D, 0, 1, 1, false, 0);
    {
        // The block ends the target's life before the byte count is read again below.
        TestTexturePtr<RenderTexture> target = MakeTarget(16);
        // MakeTarget only describes the texture. Its surfaces are made by this first activation.
        ASSERT_TRUE(RenderTexture::SetActive(target.get()));
        EXPECT_FALSE(Device().GetFlipProjectionY()) << "GL samples render textures as drawn";
        int viewport[4];
        Device().GetViewport(viewport);
        EXPECT_EQ(viewport[2], 16);
        DrawRenderTextureGLES20Scene(Device(), quads, patternTexture);
        // 256 pixels at 4 bytes of colour and 2 of depth make 1536 bytes.
        EXPECT_EQ(Device().GetFrameStats().renderTextureBytes, 16 * 16 * (4 + 2));

        // The target has to be left before it is sampled, since OpenGL leaves reading from a
        // texture that is being rendered to undefined.
        ActivateBackBuffer();
        const float clear[4] = {0.1f, 0.1f, 0.3f, 1.0f};
        Device().Clear(kGfxClearAll, clear, 1.0f, 0);
        // The same texture is drawn at two sizes, 1.0 and 0.7 units wide, so the golden covers its
        // orientation as well as its scaling.
        quads.Draw(target->GetTextureID(), -0.9f, -0.9f, 0.1f, 0.1f);
        quads.Draw(target->GetTextureID(), 0.2f, 0.2f, 0.9f, 0.9f);
        ExpectFrameMatchesGolden("render-texture-class-sampled");
    }
    EXPECT_EQ(Device().GetFrameStats().renderTextureBytes, 0) << "released with the texture";
    Device().DeleteTexture(patternTexture);
}

TEST_F(RenderTextureGLES20Test, ReadPixelsThenWritePixelsAndUpload)
{
    GLES20TextureQuads quads(Device());
    ASSERT_TRUE(quads.IsReady());
    const std::vector<uint8_t> pattern = MakeGLES20TexturePattern(8, 8);
    const TextureID patternTexture = Device().CreateTextureID();
    Device().UploadTexture2D(patternTexture, kTexDim2D, pattern.data(), (int)pattern.size(), 8, 8,
                             kTexFormatRGBA32, 1, 0, 0, 0, 0);
    Device().SetTextureParams(patternTexture, kTexDim2D, 0, 1, 1, false, 0);
    TestTexturePtr<RenderTexture> target = MakeTarget(16);
    TestTexturePtr<Texture2D> copy = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(copy->InitTexture(16, 16, kTexFormatARGB32, 0, 1));
    copy->SetFilterMode(kTexFilterNearest);
    ASSERT_TRUE(RenderTexture::SetActive(target.get()));
    DrawRenderTextureGLES20Scene(Device(), quads, patternTexture);

    // The whole render texture, read from x = -4: 12 columns land at 0.
    copy->ReadPixels(0, -4, 0, 16, 16, 0, 0, false, false);
    // Pixel (1, 1) lies in the lower left, outside the pattern's quarter. In 8 bits 0.1 becomes 25
    // or 26 of 255, about 0.098 or 0.102, hence the tolerance.
    const ColorRGBAf ground = copy->GetPixel(0, 1, 1);
    EXPECT_NEAR(ground.r, 0.8f, 0.02f);
    EXPECT_NEAR(ground.g, 0.1f, 0.02f);
    EXPECT_NEAR(ground.a, 1.0f, 0.01f);
    // A white diagonal and a green column written, then uploaded.
    for (int i = 0; i < 16; ++i)
    {
        // Where the two lines cross, at (14, 14), the green is written second and wins.
        copy->SetPixel(0, i, i, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
        copy->SetPixel(0, 14, i, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    }
    // SetPixel changes the copy in main memory. Apply sends it to the device, and without it the
    // quad below would not show the two lines.
    copy->Apply(false, false);
    ASSERT_TRUE(copy->IsUploaded());

    ActivateBackBuffer();
    const float clear[4] = {0.1f, 0.1f, 0.3f, 1.0f};
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    quads.Draw(copy->GetTextureID(), -0.8f, -0.8f, 0.8f, 0.8f);
    ExpectFrameMatchesGolden("texture2d-read-write-pixels");

    dynamic_array<uint8_t> png;
    // The pixels must still be readable in main memory after the upload for the encoder to work
    // on.
    EXPECT_TRUE(copy->EncodeToPNG(png));
    Device().DeleteTexture(patternTexture);
}

TEST_F(RenderTextureGLES20Test, DiscardedBackBufferIsClearedWhenEntered)
{
    const float green[4] = {0, 1, 0, 1};
    Device().Clear(kGfxClearColor, green, 1.0f, 0);
    // A new frame: the back buffer is cleared to opaque black before its first draw.
    Device().BeginFrame();
    GLES20TextureQuads quads(Device());
    ASSERT_TRUE(quads.IsReady());
    const std::vector<uint8_t> pattern = MakeGLES20TexturePattern(2, 2);
    const TextureID texture = Device().CreateTextureID();
    Device().UploadTexture2D(texture, kTexDim2D, pattern.data(), (int)pattern.size(), 2, 2, kTexFormatRGBA32,
                             1, 0, 0, 0, 0);
    // The quad covers just a corner at the upper right, so the first pixel of the frame, in the
    // left column, shows what the clear left there.
    quads.Draw(texture, 0.5f, 0.5f, 1.0f, 1.0f);
    Device().EndFrame();
    const std::vector<uint8_t> frame = ReadFrame();
    EXPECT_EQ(frame[0], 0);
    EXPECT_EQ(frame[1], 0) << "the green was cleared";
    EXPECT_EQ(frame[3], 255);
    Device().DeleteTexture(texture);

    // Resolving surfaces that are not both colour is refused with a warning.
    RenderSurfaceHandle color = Device().CreateRenderColorSurface(0, 8, 8, 1, 0, kTexDim2D, 0, 0);
    // A depth surface serves as the wrong partner here: the resolve must stop at the kind check.
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 8, 8, 1, kTexDim2D, 1, 0);
    LogCapture log;
    Device().ResolveColorSurface(color, depth);
    EXPECT_TRUE(log.Contains("RenderTexture: Resolving non-color surfaces."));
    RenderSurfaceHandle other = Device().CreateRenderColorSurface(0, 8, 8, 1, 0, kTexDim2D, 0, 0);
    // Both surfaces are colour this time, so the kind check passes and the call ends at the other
    // warning. One log serves both cases because the two messages differ.
    Device().ResolveColorSurface(color, other);
    EXPECT_TRUE(log.Contains("RenderTexture: Resolving NULL buffers."));
    Device().DestroyRenderSurface(color);
    Device().DestroyRenderSurface(depth);
    Device().DestroyRenderSurface(other);
}
