// The display layer's back buffer on the OpenGL ES 3.0 device: surfaces over the display's own
// GL objects, the display's framebuffer registered for them, and that pair made the back buffer.

#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"

#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfaceGLES30.h"

#include <algorithm>

namespace
{
// The cast is unchecked, so handles must be surfaces of this device; null stays null.
RenderSurfaceGLES30* AsDisplaySurface(RenderSurfaceHandle handle)
{
    return static_cast<RenderSurfaceGLES30*>(handle);
}
} // namespace

// Wraps a GL object made by the display in a surface that m_DisplaySurfaces owns. A nonzero
// texture takes precedence and renderbuffer is then ignored, as is samples. From existing only the
// texture ID is taken, so users of that ID reach the new GL texture; existing itself is not
// destroyed here.
RenderSurfaceHandle GfxDeviceGLES30::CreateDisplaySurface(RenderSurfaceHandle existing, unsigned texture,
                                                          unsigned renderbuffer, int width, int height,
                                                          unsigned internalFormat, int samples,
                                                          bool backBuffer)
{
    std::unique_ptr<RenderSurfaceGLES30> surface;
    if (texture != 0)
    {
        const TextureID id = existing && existing->textureID ? existing->textureID : CreateTextureID();
        RegisterNativeTexture(id, (intptr_t)texture);
        surface = std::make_unique<RenderTexture2DGLES30>(*this, id, internalFormat, width, height, true);
    }
    else
        surface = std::make_unique<RenderBufferGLES30>(internalFormat, width, height, std::max(samples, 1),
                                                       renderbuffer);
    surface->backBuffer = backBuffer;
    // The raw pointer is read before the move empties surface. It stays valid when the vector
    // grows, because only the unique_ptr entries are relocated.
    RenderSurfaceHandle handle = surface.get();
    m_DisplaySurfaces.push_back(std::move(surface));
    return handle;
}

// The 16-bit choice is RGB565, which has no alpha channel.
RenderSurfaceHandle GfxDeviceGLES30::CreateBackBufferColorSurfaceGLES30(RenderSurfaceHandle existing,
                                                                        unsigned texture,
                                                                        unsigned renderbuffer, int width,
                                                                        int height, bool use32Bit,
                                                                        int samples, bool backBuffer)
{
    return CreateDisplaySurface(existing, texture, renderbuffer, width, height,
                                use32Bit ? GL_RGBA8 : GL_RGB565, samples, backBuffer);
}

RenderSurfaceHandle GfxDeviceGLES30::CreateBackBufferDepthSurfaceGLES30(RenderSurfaceHandle existing,
                                                                        unsigned texture,
                                                                        unsigned renderbuffer, int width,
                                                                        int height, bool, int samples,
                                                                        bool backBuffer)
{
    // Packed depth and stencil whatever depth the display asked for.
    return CreateDisplaySurface(existing, texture, renderbuffer, width, height, GL_DEPTH24_STENCIL8, samples,
                                backBuffer);
}

// Frees a surface made by CreateDisplaySurface. Null and handles not found in m_DisplaySurfaces
// are ignored, so the pointer is compared with the list before it is dereferenced. The order
// matters: leave the framebuffer in use, drop the cached ones, release the GL names, then delete
// the surface.
void GfxDeviceGLES30::DestroyBackBufferSurfaceGLES30(RenderSurfaceHandle handle)
{
    if (!handle)
        return;
    RenderSurfaceGLES30* surface = AsDisplaySurface(handle);
    auto owned = std::find_if(m_DisplaySurfaces.begin(), m_DisplaySurfaces.end(),
                              [surface](const std::unique_ptr<RenderSurfaceGLES30>& entry)
                              { return entry.get() == surface; });
    if (owned == m_DisplaySurfaces.end())
        return;
    // No cached framebuffer may keep pointing at it; the display's own framebuffer stays.
    if (m_CurrentFramebuffer && m_CurrentFramebuffer->setup.Uses(surface))
    {
        // The device moves to the back buffer before the cache is purged; otherwise
        // m_CurrentFramebuffer could be left pointing at a removed entry.
        CountBackBufferTargets();
        MakeBackBufferCurrent();
    }
    m_FramebufferCache.RemoveFramebuffersUsing(surface);
    // The GL objects are the display's: the surface lets go of them without deleting them.
    if (surface->kind == kRenderSurfaceRenderBufferGLES30)
        static_cast<RenderBufferGLES30*>(surface)->ForgetName();
    else if (surface->textureID)
        ForgetNativeTexture(surface->textureID);
    // Deletes the surface and ends the life of the handle, so it has to come after the last use of
    // surface.
    m_DisplaySurfaces.erase(owned);
}

// Enters the display's own framebuffer in the cache under this colour and depth pair. The name is
// widened to long long so that every unsigned value, 0 included, stays distinct from the -1 passed
// by SetBackBufferSurfacesGLES30.
void GfxDeviceGLES30::RegisterSurfaceFramebufferGLES30(RenderSurfaceHandle color, RenderSurfaceHandle depth,
                                                       unsigned framebuffer)
{
    RenderTargetSetupGLES30 setup;
    setup.colorCount = 1;
    setup.colors[0] = AsDisplaySurface(color);
    setup.depth = AsDisplaySurface(depth);
    m_FramebufferCache.GetOrCreateFramebuffer(setup, (long long)framebuffer);
}

// Makes the pair the back buffer. It should follow RegisterSurfaceFramebufferGLES30 for the same
// pair, so that the cache lookup can find the display's framebuffer.
void GfxDeviceGLES30::SetBackBufferSurfacesGLES30(RenderSurfaceHandle color, RenderSurfaceHandle depth)
{
    RenderTargetSetupGLES30 setup;
    setup.colorCount = 1;
    setup.colors[0] = AsDisplaySurface(color);
    setup.depth = AsDisplaySurface(depth);
    const FramebufferGLES30* framebuffer = m_FramebufferCache.GetOrCreateFramebuffer(setup, -1);
    // Without a cache entry the name falls back to 0, GL's default framebuffer.
    m_BackBufferFramebuffer = framebuffer ? framebuffer->framebuffer : 0;
    GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, m_BackBufferFramebuffer);
    // The draw buffer list is state of the bound framebuffer, so it is set only after the bind.
    const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    GLES3_CALL(glDrawBuffers)(1, &drawBuffer);
}
