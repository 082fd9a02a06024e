// The 2.0 device's rendering at a size other than the screen's: the engine's frame drawn into the
// target at the rendering size, read there, and scaled over the whole screen at present (the
// same picture as the 3.0 surface's blit); at the screen's size the engine draws into the screen.
#include "Classes/Vorna/ScaledBackBuffer.h"
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A 4 x 4 grid of coloured cells over width x height of the device's back buffer.
void DrawCells(GfxDevice& device, int width, int height)
{
    RenderSurfaceHandle color = device.GetBackBufferColorSurface();
    device.SetRenderTargets(1, &color, device.GetBackBufferDepthSurface(), 0, -1);
    const int cellW = width / 4, cellH = height / 4;
    device.SetViewport(0, 0, width, height);
    for (int i = 0; i < 16; ++i)
    {
        const float cell[4] = {(i % 4) / 3.0f, (i / 4) / 3.0f, (i % 2) ? 0.9f : 0.1f, 1.0f};
        device.SetScissorRect((i % 4) * cellW, (i / 4) * cellH, cellW, cellH);
        device.Clear(kGfxClearAll, cell, 1.0f, 0);
    }
    device.DisableScissor();
}
} // namespace

TEST_F(GLES20DeviceTest, ASmallerRenderingSizeIsDrawnOverTheScreen)
{
    const RenderSurfaceHandle screen = Device().GetBackBufferColorSurface();
    ScaledBackBuffer target;
    ASSERT_TRUE(target.Resize(Device(), kGoldenFrameSize / 2, kGoldenFrameSize / 2, kGoldenFrameSize,
                              kGoldenFrameSize, true, true));
    ASSERT_TRUE(target.IsActive());
    EXPECT_NE(Device().GetBackBufferColorSurface(), screen);
    DrawCells(Device(), target.GetWidth(), target.GetHeight());
    // Screenshots read the frame at the rendering size, before the scaling.
    uint8_t corner[4] = {};
    target.Present(
        [&] { Device().CaptureScreenshot(target.GetWidth() - 1, target.GetHeight() - 1, 1, 1, corner); });
    EXPECT_EQ(corner[0], 255);
    EXPECT_EQ(corner[1], 255);
    EXPECT_EQ(corner[2], 230);
    ExpectFrameMatchesGolden("RenderingSurfaceScaledTarget");
    // The next frame draws into the target again.
    EXPECT_NE(Device().GetBackBufferColorSurface(), screen);

    // Asked again for the same size, nothing is made anew; at the screen's size the engine draws
    // into the screen itself.
    ASSERT_TRUE(target.Resize(Device(), kGoldenFrameSize / 2, kGoldenFrameSize / 2, kGoldenFrameSize,
                              kGoldenFrameSize, true, true));
    ASSERT_TRUE(target.Resize(Device(), 0, 0, kGoldenFrameSize, kGoldenFrameSize, true, true));
    EXPECT_FALSE(target.IsActive());
    EXPECT_EQ(Device().GetBackBufferColorSurface(), screen);
    DrawCells(Device(), kGoldenFrameSize, kGoldenFrameSize);
    target.Present(nullptr);
    ExpectFrameMatchesGolden("RenderingSurfaceScreenSize");
}
