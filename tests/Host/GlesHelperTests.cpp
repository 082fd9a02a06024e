#include "Classes/Vorna/GlesHelper.h"
#include "Platform/Host/HostGLContext.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
constexpr int kScreen = kGoldenFrameSize;

// An OpenGL ES 3.0 context of its own with the 3.0 device over its back buffer: the surface
// helpers blit and resolve, which 2.0 cannot.
class RenderingSurfaceTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Context = CreateSurfacelessGLContext();
        std::string error;
        ASSERT_TRUE(m_Context->Create(3, kScreen, kScreen, error)) << error;
        ResetGlesExtensionString();
        m_Device = static_cast<GfxDeviceGLES30*>(CreateGfxDeviceGLES30());
        m_Surface.context = m_Context.get();
        m_Surface.api = 3;
    }
    void TearDown() override
    {
        if (m_Device)
        {
            DestroyVornaRenderBuffers(&m_Surface, *m_Device);
            delete m_Device;
        }
        DestroyRenderingSurface(&m_Surface);
        DestroySharedDepthbuffer(&m_Surface);
        DestroySystemRenderingSurface(&m_Surface);
        m_Context.reset();
        ResetGlesExtensionString();
    }

    // What the player does when it makes the display's surface.
    void CreateSurface(int targetW, int targetH, int samples)
    {
        CreateSystemRenderingSurface(&m_Surface);
        m_Surface.targetW = targetW;
        m_Surface.targetH = targetH;
        m_Surface.msaaSamples = samples;
        CreateRenderingSurface(&m_Surface);
        CreateSharedDepthbuffer(&m_Surface);
        CreateVornaRenderBuffers(&m_Surface, *m_Device);
        SetBackBufferToVornaSurfaces(&m_Surface, *m_Device);
    }

    // A 4 x 4 grid of coloured cells over the rendering size, depth tested against a clear.
    void DrawCells()
    {
        const int cellW = m_Surface.targetW / 4, cellH = m_Surface.targetH / 4;
        m_Device->SetViewport(0, 0, m_Surface.targetW, m_Surface.targetH);
        for (int i = 0; i < 16; ++i)
        {
            const float color[4] = {(i % 4) / 3.0f, (i / 4) / 3.0f, (i % 2) ? 0.9f : 0.1f, 1.0f};
            m_Device->SetScissorRect((i % 4) * cellW, (i / 4) * cellH, cellW, cellH);
            m_Device->Clear(kGfxClearAll, color, 1.0f, 0);
        }
        m_Device->DisableScissor();
    }

    // The system framebuffer, bottom row first.
    std::vector<uint8_t> ReadScreen()
    {
        std::vector<uint8_t> pixels((size_t)kScreen * kScreen * 4);
        GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, m_Surface.systemFB);
        GLES_CALL(glReadPixels)(0, 0, kScreen, kScreen, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    void ExpectScreenMatchesGolden(const char* name)
    {
        const std::vector<uint8_t> frame = ReadScreen();
        const std::string folder = GetTestFramesFolder("gles");
        mkdir(folder.c_str(), 0755);
        const std::string drawn = folder + "/" + name + ".png";
        EXPECT_TRUE(WriteRGBAPng(drawn, kScreen, kScreen, frame)) << drawn;
        const std::string golden = std::string(VORNA_GLES20_GOLDEN_DIR) + "/" + name + ".png";
        if (std::getenv("VORNA_UPDATE_GOLDENS"))
        {
            EXPECT_TRUE(WriteRGBAPng(golden, kScreen, kScreen, frame)) << golden;
            return;
        }
        int width = 0, height = 0;
        std::vector<uint8_t> expected;
        ASSERT_TRUE(ReadRGBAPng(golden, width, height, expected)) << "no golden " << golden;
        ASSERT_EQ(width, kScreen);
        ASSERT_EQ(height, kScreen);
        int worst = 0;
        for (size_t i = 0; i < frame.size(); ++i)
            worst = std::max(worst, std::abs((int)frame[i] - (int)expected[i]));
        EXPECT_LE(worst, kGoldenChannelTolerance) << name << "; drawn: " << drawn;
    }

    std::unique_ptr<HostGLContext> m_Context;
    GfxDeviceGLES30* m_Device = nullptr;
    VornaRenderingSurface m_Surface;
};
} // namespace

TEST_F(RenderingSurfaceTest, TheScreenSizeDrawsStraightIntoTheSystemFramebuffer)
{
    testing::internal::CaptureStdout();
    CreateSurface(kScreen, kScreen, 0);
    EXPECT_EQ(m_Surface.systemFB, m_Context->GetFramebuffer());
    EXPECT_EQ(m_Surface.targetFB, 0u);
    EXPECT_EQ(m_Surface.msaaFB, 0u);
    // The host's own depth buffer, not a second one.
    EXPECT_EQ(m_Surface.depthRB, m_Context->GetDepthRenderbuffer());
    EXPECT_NE(m_Surface.vornaColorBuffer, nullptr);
    EXPECT_EQ(m_Surface.systemColorBuffer, nullptr);
    EXPECT_EQ(m_Surface.systemDepthBuffer, nullptr);
    DrawCells();
    PreparePresentRenderingSurface(&m_Surface);
    ExpectScreenMatchesGolden("RenderingSurfaceScreenSize");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(RenderingSurfaceTest, ASmallerRenderingSizeIsScaledOverTheScreen)
{
    testing::internal::CaptureStdout();
    CreateSurface(kScreen / 2, kScreen / 2, 0);
    EXPECT_NE(m_Surface.targetFB, 0u);
    EXPECT_NE(m_Surface.targetColorRT, 0u);
    EXPECT_EQ(m_Surface.msaaFB, 0u);
    EXPECT_NE(m_Surface.depthRB, m_Context->GetDepthRenderbuffer());
    EXPECT_NE(m_Surface.systemColorBuffer, nullptr);
    EXPECT_NE(m_Surface.systemDepthBuffer, nullptr);
    DrawCells();
    PreparePresentRenderingSurface(&m_Surface);
    ExpectScreenMatchesGolden("RenderingSurfaceScaledTarget");

    DestroyVornaRenderBuffers(&m_Surface, *m_Device);
    DestroyRenderingSurface(&m_Surface);
    DestroySharedDepthbuffer(&m_Surface);
    DestroySystemRenderingSurface(&m_Surface);
    EXPECT_EQ(m_Surface.targetFB | m_Surface.targetColorRT | m_Surface.depthRB | m_Surface.systemFB, 0u);
    EXPECT_EQ(m_Surface.vornaColorBuffer, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(RenderingSurfaceTest, MultisampleBuffersResolveBeforeTheScaling)
{
    testing::internal::CaptureStdout();
    CreateSurface(kScreen / 2, kScreen / 2, 4);
    EXPECT_NE(m_Surface.msaaFB, 0u);
    EXPECT_NE(m_Surface.msaaColorRB, 0u);
    EXPECT_NE(m_Surface.targetFB, 0u);
    DrawCells();
    // Screenshots read the resolved frame at the rendering size, before the scaling.
    uint8_t corner[4] = {};
    PreparePresentRenderingSurface(&m_Surface,
                                   [&]
                                   {
                                       GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, m_Surface.targetFB);
                                       GLES_CALL(glReadPixels)
                                       (m_Surface.targetW - 1, m_Surface.targetH - 1, 1, 1, GL_RGBA,
                                        GL_UNSIGNED_BYTE, corner);
                                   });
    EXPECT_EQ(corner[0], 255);
    EXPECT_EQ(corner[1], 255);
    EXPECT_EQ(corner[2], 230);
    // The same frame as without samples: the cells have no edges to smooth.
    ExpectScreenMatchesGolden("RenderingSurfaceScaledTarget");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(RenderingSurfaceTest, WithoutMultisamplingOrBlitTheEngineDrawsAtTheScreenSize)
{
    // A 2.0 context: no multisample storage, no blit to scale a target with.
    m_Surface.api = 2;
    CreateSystemRenderingSurface(&m_Surface);
    m_Surface.targetW = kScreen / 2;
    m_Surface.targetH = kScreen / 2;
    m_Surface.msaaSamples = 4;
    CreateRenderingSurface(&m_Surface);
    EXPECT_EQ(m_Surface.msaaSamples, 0);
    EXPECT_EQ(m_Surface.msaaFB, 0u);
    EXPECT_EQ(m_Surface.targetFB, 0u);
}

TEST_F(RenderingSurfaceTest, AFailedGLCallIsPrintedWithItsPlace)
{
    testing::internal::CaptureStdout();
    GLES_CALL(glBindTexture)(0x1234, 0);
    const int line = __LINE__ + 1;
    GLESAssert();
    GLESAssert();
    char expected[512];
    std::snprintf(expected, sizeof(expected), "OpenGLES error 0x0500 in %s:%i\n", __FILE__, line);
    // Reported once: the check reads the error, and the second finds none.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
}

// Made again, the surface rebuilds only what its arguments changed: a smaller rendering size gets
// the target, samples the multisample buffer, 16-bit colour and depth the host's 5:6:5 and 16-bit
// buffers, and a larger screen a surface at its size.
TEST_F(RenderingSurfaceTest, RecreatingRebuildsWhatChanged)
{
    testing::internal::CaptureStdout();
    ASSERT_TRUE(RecreateRenderingSurface(&m_Surface, *m_Device, 0, 0, 0, true, true));
    EXPECT_EQ(m_Surface.targetW, kScreen);
    EXPECT_EQ(m_Surface.targetFB, 0u);
    EXPECT_FALSE(RecreateRenderingSurface(&m_Surface, *m_Device, 0, kScreen, kScreen, true, true));

    ASSERT_TRUE(RecreateRenderingSurface(&m_Surface, *m_Device, 0, kScreen / 2, kScreen / 2, true, true));
    EXPECT_NE(m_Surface.targetFB, 0u);
    EXPECT_EQ(m_Surface.targetH, kScreen / 2);
    ASSERT_TRUE(RecreateRenderingSurface(&m_Surface, *m_Device, 4, kScreen / 2, kScreen / 2, true, true));
    EXPECT_NE(m_Surface.msaaFB, 0u);
    EXPECT_EQ(m_Surface.msaaSamples, 4);
    SetBackBufferToVornaSurfaces(&m_Surface, *m_Device);
    DrawCells();
    PreparePresentRenderingSurface(&m_Surface);
    ExpectScreenMatchesGolden("RenderingSurfaceScaledTarget");

    // 16 bits: the host's back buffer is made so first, then the surface over it.
    ASSERT_TRUE(m_Context->ResizeBackBuffer(kScreen, kScreen, false, false));
    ASSERT_TRUE(RecreateRenderingSurface(&m_Surface, *m_Device, 0, 0, 0, false, false));
    EXPECT_EQ(m_Surface.targetFB | m_Surface.msaaFB, 0u);
    EXPECT_EQ(m_Surface.colorFormat, (unsigned)GL_RGB565);
    EXPECT_EQ(m_Surface.depthRB, m_Context->GetDepthRenderbuffer());
    SetBackBufferToVornaSurfaces(&m_Surface, *m_Device);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    m_Device->SetViewport(0, 0, kScreen, kScreen);
    m_Device->Clear(kGfxClearAll, grey, 1.0f, 0);
    PreparePresentRenderingSurface(&m_Surface);
    const std::vector<uint8_t> screen = ReadScreen();
    // Five bits of red and blue, six of green: a mid grey is no longer grey in all three.
    EXPECT_NE(screen[0], screen[1]);
    EXPECT_EQ(screen[0], screen[2]);

    // A larger screen: the surface follows it.
    ASSERT_TRUE(m_Context->ResizeBackBuffer(kScreen * 2, kScreen, true, true));
    ASSERT_TRUE(RecreateRenderingSurface(&m_Surface, *m_Device, 0, 0, 0, true, true));
    EXPECT_EQ(m_Surface.systemW, kScreen * 2);
    EXPECT_EQ(m_Surface.targetW, kScreen * 2);
    EXPECT_EQ(m_Surface.systemFB, m_Context->GetFramebuffer());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
