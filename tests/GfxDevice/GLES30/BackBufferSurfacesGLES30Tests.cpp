// The display layer's back buffer on the OpenGL ES 3.0 device: its own framebuffer and
// renderbuffers handed in through the display entry points, drawn into through the device's
// back-buffer tokens, and left to the display when its surfaces go.

#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "tests/GfxDevice/GLES30/GLES30TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int kDisplaySize = 16;

// A display's back buffer: a framebuffer with an RGBA8 and a packed depth-stencil renderbuffer.
struct DisplayBuffers
{
    GLuint framebuffer = 0, color = 0, depth = 0;
    DisplayBuffers()
    {
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kDisplaySize, kDisplaySize);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kDisplaySize, kDisplaySize);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)previous);
    }
    ~DisplayBuffers()
    {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
    }
    // The first pixel of the colour renderbuffer.
    std::vector<uint8_t> FirstPixel() const
    {
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        std::vector<uint8_t> pixel(4, 0);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)previous);
        return pixel;
    }
};

GLuint BoundFramebuffer()
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return (GLuint)bound;
}
} // namespace

TEST_F(GLES30DeviceTest, TheDisplaysBackBufferComesThroughItsEntryPoints)
{
    GfxDeviceGLES30& device = Device30();
    const unsigned original = device.GetBackBufferFramebuffer();
    FramebufferCacheGLES30& cache = device.GetFramebufferCache();
    const size_t cached = cache.GetFramebufferCount();
    DisplayBuffers display;
    RenderSurfaceHandle color = device.CreateBackBufferColorSurfaceGLES30(
        nullptr, 0, display.color, kDisplaySize, kDisplaySize, true, 1, true);
    RenderSurfaceHandle depth = device.CreateBackBufferDepthSurfaceGLES30(
        nullptr, 0, display.depth, kDisplaySize, kDisplaySize, true, 1, true);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    EXPECT_TRUE(color->backBuffer);
    EXPECT_EQ(color->width, kDisplaySize);
    device.RegisterSurfaceFramebufferGLES30(color, depth, display.framebuffer);
    EXPECT_EQ(cache.GetFramebufferCount(), cached + 1);
    device.SetBackBufferSurfacesGLES30(color, depth);
    // The display's own framebuffer is adopted, not a new one made.
    EXPECT_EQ(cache.GetFramebufferCount(), cached + 1);
    EXPECT_EQ(device.GetBackBufferFramebuffer(), display.framebuffer);
    EXPECT_EQ(BoundFramebuffer(), display.framebuffer);

    // A render texture and back: the device's tokens lead to the display's framebuffer.
    RenderSurfaceHandle target =
        device.CreateRenderColorSurface(0, kDisplaySize, kDisplaySize, 1, 0, kTexDim2D, 0, 0);
    device.SetRenderTargets(1, &target, nullptr, 0, -1);
    EXPECT_NE(BoundFramebuffer(), display.framebuffer);
    RenderSurfaceHandle backColor = device.GetBackBufferColorSurface();
    device.SetRenderTargets(1, &backColor, device.GetBackBufferDepthSurface(), 0, -1);
    EXPECT_EQ(BoundFramebuffer(), display.framebuffer);
    const float red[4] = {1, 0, 0, 1};
    device.Clear(kGfxClearAll, red, 1.0f, 0);
    EXPECT_EQ(display.FirstPixel(), (std::vector<uint8_t>{255, 0, 0, 255}));
    device.DestroyRenderSurface(target);

    // The fixture's framebuffer again (its pair only names it), then every surface goes: the
    // display keeps its renderbuffers.
    RenderSurfaceHandle originalColor = device.CreateBackBufferColorSurfaceGLES30(
        nullptr, 0, display.color, kDisplaySize, kDisplaySize, true, 1, true);
    RenderSurfaceHandle originalDepth = device.CreateBackBufferDepthSurfaceGLES30(
        nullptr, 0, display.depth, kDisplaySize, kDisplaySize, true, 1, true);
    device.RegisterSurfaceFramebufferGLES30(originalColor, originalDepth, original);
    device.SetBackBufferSurfacesGLES30(originalColor, originalDepth);
    EXPECT_EQ(BoundFramebuffer(), original);
    for (RenderSurfaceHandle surface : {color, depth, originalColor, originalDepth})
        device.DestroyBackBufferSurfaceGLES30(surface);
    EXPECT_EQ(cache.GetFramebufferCount(), cached);
    EXPECT_TRUE(glIsRenderbuffer(display.color));
    EXPECT_TRUE(glIsFramebuffer(display.framebuffer));
    EXPECT_EQ(device.GetBackBufferFramebuffer(), original);
}
