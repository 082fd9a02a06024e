/*
 * Checks how the OpenGL ES 3.0 device creates, binds, resolves, reads back and destroys render
 * surfaces. The tests bind a surface with SetRenderTargets, draw or capture, then look at the
 * pixels, the framebuffer cache, the frame statistics or GL's own state. All of them share the
 * fixture's device, so each one returns to the back buffer before it ends, either by binding its
 * two tokens or by destroying the surface that is current. The back buffer counts as having no
 * current framebuffer, which is why several checks compare with null.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfaceGLES30.h"
#include "tests/GfxDevice/GLES30/GLES30TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
constexpr int kSurfaceSize = 32;

// Draws one white triangle with no horizontal or vertical edge, so its outline crosses pixels at
// many different coverages. Depth writes and culling are off, which leaves coverage alone to
// decide what each pixel gets.
void DrawEdgeTriangle(GfxDevice& device, const DeviceBlendState* blend)
{
    device.SetBlendState(blend, 0.0f);
    device.SetDepthState(device.CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
    device.SetRasterState(device.CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    // A pass without texture stages: the textures surfaces bound on unit 0 are no stage.
    TextureCombinersHandle* noStages = device.CreateTextureCombiners(0, nullptr, nullptr, false, false);
    device.SetTextureCombiners(noStages, nullptr);
    device.DeleteTextureCombiners(noStages);
    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateColor(1, 1, 1, 1);
    device.ImmediateVertex(-0.8f, -0.9f, 0);
    device.ImmediateVertex(0.9f, -0.6f, 0);
    device.ImmediateVertex(-0.3f, 0.9f, 0);
    device.ImmediateEnd();
}
} // namespace

TEST_F(GLES30DeviceTest, AFourSampleRenderTextureResolvesIntoItsTexture)
{
    const TextureID texture = Device().CreateTextureID();
    RenderSurfaceHandle multisampled =
        Device().CreateRenderColorSurface(texture, kSurfaceSize, kSurfaceSize, 4, 0, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth =
        Device().CreateRenderDepthSurface(0, kSurfaceSize, kSurfaceSize, 4, kTexDim2D, 2, 0);
    // The same texture ID with one sample gives a surface on the texture itself, so the resolve
    // below has somewhere to write that can be read back.
    RenderSurfaceHandle resolved =
        Device().CreateRenderColorSurface(texture, kSurfaceSize, kSurfaceSize, 1, 0, kTexDim2D, 0, 0);
    ASSERT_TRUE(multisampled && depth && resolved);
    // A texture ID with 4 samples is a multisampled renderbuffer, not the texture.
    const auto* samples = static_cast<RenderSurfaceGLES30*>(multisampled);
    EXPECT_EQ(samples->kind, kRenderSurfaceRenderBufferGLES30);
    EXPECT_EQ(samples->samples, 4);
    EXPECT_EQ(static_cast<RenderSurfaceGLES30*>(resolved)->kind, kRenderSurfaceTexture2DGLES30);

    Device().SetRenderTargets(1, &multisampled, depth, 0, -1);
    EXPECT_EQ(Device().GetActiveRenderColorSurface(0), multisampled);
    Device().SetViewport(0, 0, kSurfaceSize, kSurfaceSize);
    const float black[4] = {0, 0, 0, 1};
    Device().Clear(kGfxClearAll, black, 1.0f, 0);
    SetOrthoCamera();
    DrawEdgeTriangle(Device(), OpaqueBlend());
    // The resolve has to follow the draw: it averages the samples as they are at this moment into
    // the single-sample texture.
    Device().ResolveColorSurface(multisampled, resolved);

    // Read back through a framebuffer of the resolved texture.
    Device().SetRenderTargets(1, &resolved, nullptr, 0, -1);
    std::vector<uint8_t> pixels((size_t)kSurfaceSize * kSurfaceSize * 4);
    ASSERT_TRUE(Device().CaptureScreenshot(0, 0, kSurfaceSize, kSurfaceSize, pixels.data()));
    std::set<int> levels;
    // Four bytes a pixel, and the image holds only greys, so the red byte stands for the whole
    // pixel.
    for (size_t i = 0; i < pixels.size(); i += 4)
        levels.insert(pixels[i]);
    // Inside white, outside black, and edge pixels partly covered: grey levels between.
    EXPECT_EQ(levels.count(0), 1u);
    EXPECT_EQ(levels.count(255), 1u);
    // With four samples a pixel can be covered 0, 1, 2, 3 or 4 times, giving at most five levels,
    // roughly 0, 64, 128, 191 and 255. Four levels mean at least two greys besides black and
    // white; a single-sampled draw would give only two levels.
    EXPECT_GE(levels.size(), 4u);
    // The multisampled colour reads back through a blit as well.
    Device().SetRenderTargets(1, &multisampled, depth, 0, -1);
    std::vector<uint8_t> direct(pixels.size());
    ASSERT_TRUE(Device().CaptureScreenshot(0, 0, kSurfaceSize, kSurfaceSize, direct.data()));
    // Exact equality: the capture's own blit must average the samples just as the explicit resolve
    // did.
    EXPECT_EQ(direct, pixels);

    RenderSurfaceHandle backColor = Device().GetBackBufferColorSurface();
    RenderSurfaceHandle backDepth = Device().GetBackBufferDepthSurface();
    Device().SetRenderTargets(1, &backColor, backDepth, 0, -1);
    // The back buffer's colour token is a real handle, but while it is bound the device reports no
    // active colour surface.
    EXPECT_EQ(Device().GetActiveRenderColorSurface(0), nullptr);
    Device().DestroyRenderSurface(multisampled);
    Device().DestroyRenderSurface(depth);
    Device().DestroyRenderSurface(resolved);
    // DestroyRenderSurface takes the handle by reference and clears it, so the caller is not left
    // with a dangling pointer.
    EXPECT_EQ(multisampled, nullptr);
    EXPECT_EQ(Device30().GetFramebufferCache().GetFramebufferCount(), 1u); // the temporary one
}

TEST_F(GLES30DeviceTest, FramebuffersAreCachedPerSetupAndDroppedWithTheirSurfaces)
{
    const TextureID texture = Device().CreateTextureID();
    RenderSurfaceHandle cube = Device().CreateRenderColorSurface(texture, 16, 16, 1, 0, kTexDimCUBE, 0, 0);
    ASSERT_NE(cube, nullptr);
    FramebufferCacheGLES30& cache = Device30().GetFramebufferCache();
    // Counts are compared with this starting value, so framebuffers already in the cache do not
    // matter.
    const size_t before = cache.GetFramebufferCount();
    Device().SetRenderTargets(1, &cube, nullptr, 0, -1);
    // Only the last argument differs from the call before, and that is enough to need another
    // framebuffer. The sequence -1, 2, -1 therefore adds two entries, not three.
    Device().SetRenderTargets(1, &cube, nullptr, 0, 2);
    Device().SetRenderTargets(1, &cube, nullptr, 0, -1);
    // Two faces, two framebuffers; the first setup again is the cached one.
    EXPECT_EQ(cache.GetFramebufferCount(), before + 2);
    RenderSurfaceHandle backColor = Device().GetBackBufferColorSurface();
    RenderSurfaceHandle backDepth = Device().GetBackBufferDepthSurface();
    // Read after the cube map calls, so the difference covers only the switch to the back buffer.
    const int changes = Device().GetFrameStats().renderTargetChanges;
    Device().SetRenderTargets(1, &backColor, backDepth, 0, -1);
    EXPECT_EQ(Device().GetFrameStats().renderTargetChanges, changes + 1);
    // The back buffer while it is current: no GL call, no change counted.
    {
        GLES30CallLog log;
        Device().SetRenderTargets(1, &backColor, backDepth, 0, -1);
        EXPECT_TRUE(log.Calls().empty());
        EXPECT_EQ(Device().GetFrameStats().renderTargetChanges, changes + 1);
    }
    // Destroying the current surface leaves the back buffer current and bound.
    Device().SetRenderTargets(1, &cube, nullptr, 0, 2);
    // Both of the cube's framebuffers must leave the cache, the one for the current face and the
    // one that is merely cached.
    Device().DestroyRenderSurface(cube);
    EXPECT_EQ(Device30().GetCurrentFramebuffer(), nullptr);
    EXPECT_EQ(cache.GetFramebufferCount(), before);
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // The back buffer is drawn through a framebuffer object with a name of its own here, so a null
    // current framebuffer does not mean that GL has binding 0.
    EXPECT_NE(bound, 0);
}

TEST_F(GLES30DeviceTest, BackBufferTokensAreNeverFreed)
{
    RenderSurfaceHandle color = Device().GetBackBufferColorSurface();
    RenderSurfaceHandle depth = Device().GetBackBufferDepthSurface();
    // Destroying may clear the handle it is given, so a copy is passed and color keeps the value
    // compared below.
    RenderSurfaceHandle colorCopy = color;
    Device().DestroyRenderSurface(colorCopy);
    Device().DestroyRenderSurface(depth);
    EXPECT_EQ(Device().GetBackBufferColorSurface(), color);
    EXPECT_TRUE(Device().GetBackBufferColorSurface()->backBuffer);
    // Still usable as the back buffer's tokens.
    const TextureID texture = Device().CreateTextureID();
    RenderSurfaceHandle target = Device().CreateRenderColorSurface(texture, 8, 8, 1, 0, kTexDim2D, 0, 0);
    // Another target has to be current first; setting the back buffer while it is already current
    // is skipped and would prove nothing.
    Device().SetRenderTargets(1, &target, nullptr, 0, -1);
    RenderSurfaceHandle back = Device().GetBackBufferColorSurface();
    Device().SetRenderTargets(1, &back, Device().GetBackBufferDepthSurface(), 0, -1);
    EXPECT_EQ(Device30().GetCurrentFramebuffer(), nullptr);
    Device().DestroyRenderSurface(target);
}

TEST_F(GLES30DeviceTest, ScreenshotsNeedAColourFormatTheyCanRead)
{
    const TextureID texture = Device().CreateTextureID();
    // Creating and binding this format succeeds; only the capture is refused, with a false result
    // and a logged message.
    RenderSurfaceHandle half = Device().CreateRenderColorSurface(texture, 8, 8, 1, 0, kTexDim2D, 2, 0);
    ASSERT_NE(half, nullptr);
    Device().SetRenderTargets(1, &half, nullptr, 0, -1);
    // Has to exist before the capture call, or the message would not be collected.
    LogCapture capture;
    std::vector<uint8_t> pixels(8 * 8 * 4);
    EXPECT_FALSE(Device().CaptureScreenshot(0, 0, 8, 8, pixels.data()));
    EXPECT_TRUE(capture.Contains("Active FBO is not compatible with screenshots"));
    RenderSurfaceHandle back = Device().GetBackBufferColorSurface();
    Device().SetRenderTargets(1, &back, Device().GetBackBufferDepthSurface(), 0, -1);
    Device().DestroyRenderSurface(half);
}

// A depth-only render texture takes no colour, whatever the blend state's mask; the back buffer
// takes it again.
TEST_F(GLES30DeviceTest, ADepthOnlyTargetMasksColourWrites)
{
    auto colorMask = []
    {
        GLint mask[4] = {};
        GLES_CALL(glGetIntegerv)(GL_COLOR_WRITEMASK, mask);
        // Packs GL's four flags in the layout of writeMask: red 8, green 4, blue 2, alpha 1. All
        // channels give 15, and red alone gives 8.
        return (mask[0] ? 8 : 0) | (mask[1] ? 4 : 0) | (mask[2] ? 2 : 0) | (mask[3] ? 1 : 0);
    };
    const DeviceBlendState* writesAll = Device().CreateBlendState(GfxBlendStateDesc{});
    GfxBlendStateDesc redOnlyDesc;
    redOnlyDesc.writeMask = 8;
    const DeviceBlendState* redOnly = Device().CreateBlendState(redOnlyDesc);
    // This surface is bound in the colour slot like any other, so the device must tell from the
    // surface itself that colour writes have to be masked.
    RenderSurfaceHandle depthOnly = Device().CreateRenderColorSurface(0, 16, 16, 1, 0, kTexDim2D, 1, 0x40);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 16, 16, 1, kTexDim2D, 1, 0);
    ASSERT_NE(depthOnly, nullptr);
    ASSERT_NE(depth, nullptr);
    RenderSurfaceHandle backColor = Device().GetBackBufferColorSurface();
    RenderSurfaceHandle backDepth = Device().GetBackBufferDepthSurface();
    struct Row
    {
        const char* name;
        bool depthOnlyTarget;
        const DeviceBlendState* state;
        int mask;
    };
    // The order matters, because each row starts from the state the last one left. Row two changes
    // only the target (15 to 0), row three only the blend state (still 0). Row four sets the same
    // blend state again on a new target, so a device that skipped it as unchanged would leave the
    // mask at 0 instead of 8.
    const Row rows[] = {
        {"the back buffer takes every channel", false, writesAll, 15},
        {"a depth-only texture takes none", true, writesAll, 0},
        {"nor a state's own mask", true, redOnly, 0},
        {"the back buffer takes the state's mask again", false, redOnly, 8},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        if (row.depthOnlyTarget)
            Device().SetRenderTargets(1, &depthOnly, depth, 0, -1);
        else
            Device().SetRenderTargets(1, &backColor, backDepth, 0, -1);
        Device().SetBlendState(row.state, 0.0f);
        EXPECT_EQ(colorMask(), row.mask);
    }
    // The depth-only surfaces are unbound before they are destroyed.
    Device().SetRenderTargets(1, &backColor, backDepth, 0, -1);
    Device().DestroyRenderSurface(depthOnly);
    Device().DestroyRenderSurface(depth);
}
