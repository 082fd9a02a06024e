// Render surfaces of the OpenGL ES 3.0 device: surface creation, framebuffer binding with deferred
// invalidation, blit resolves and grabs, screenshots and read-back, the back-buffer clear at
// the start of a frame and its depth invalidation at the end.

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfaceGLES30.h"
#include "Runtime/GfxDevice/GLES30/TransformFeedbackSkinningInfo.h"
#include "Runtime/GfxDevice/ITextureImages.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// The cast is a plain downcast with no runtime check, so the handle must come from this device's
// own surfaces. A null handle stays null.
RenderSurfaceGLES30* AsSurface(RenderSurfaceHandle handle)
{
    return static_cast<RenderSurfaceGLES30*>(handle);
}

// ReadRGBA asks for GL_RGBA with GL_UNSIGNED_BYTE, a pair that ES 3.0 accepts for normalised
// fixed-point colour. Float and integer formats would fail that read, so they are left out, and so
// is 0, the format of dummies.
bool IsScreenshotFormatGLES30(unsigned format)
{
    switch (format)
    {
    case GL_RGB8:
    case GL_RGBA4:
    case GL_RGB5_A1:
    case GL_RGBA8:
    case GL_RGB10_A2:
    case GL_R8:
    case GL_RG8:
    case GL_SRGB8:
    case GL_SRGB8_ALPHA8:
    case GL_RGB565:
        return true;
    default:
        return false;
    }
}

RenderSurfaceGLES30* MakeRenderbufferSurface(int dimension, unsigned internalFormat, int width, int height,
                                             int samples)
{
    // The inner max keeps the upper bound at 1 or more, even when the device reports 0. With
    // maxSamples 4, a request for 8 gives 4 and a request for 0 gives 1.
    samples = std::min(std::max(samples, 1), std::max(GetDeviceCapabilities().maxSamples, 1));
    if (dimension == kTexDimCUBE)
        return new RenderBufferCubeGLES30(internalFormat, width, height, samples);
    if (dimension == kTexDim2D)
        return new RenderBufferGLES30(internalFormat, width, height, samples, 0);
    // Other dimensions have no renderbuffer form; the null travels back to the caller of the
    // create method as a failed creation.
    return nullptr;
}
} // namespace

// Picks one of three storages: a dummy for flag 0x40, the given texture when fewer than 2 samples
// are asked for, and otherwise a renderbuffer. Null comes back for an empty size, a format without
// colour storage or an unsupported dimension.
RenderSurfaceHandle GfxDeviceGLES30::CreateRenderColorSurface(TextureID texture, int width, int height,
                                                              int samples, int, int dimension, int format,
                                                              uint32_t createFlags)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    if (createFlags & 0x40)
        return new DummyRenderSurfaceGLES30(width, height);
    // Flag 4 overrides the requested format: the storage becomes 8-bit sRGB with alpha whatever
    // format says.
    const unsigned internalFormat =
        (createFlags & 4) ? GL_SRGB8_ALPHA8 : GetRenderTextureInternalFormatGLES30(format);
    if (internalFormat == 0)
        return nullptr;
    RenderSurfaceGLES30* surface = nullptr;
    if (texture && samples < 2)
    {
        if (dimension == kTexDimCUBE)
            surface = new RenderTextureCubeGLES30(*this, texture, internalFormat, width, height);
        else if (dimension == kTexDim2D)
            surface = new RenderTexture2DGLES30(*this, texture, internalFormat, width, height, false);
    }
    else
        surface = MakeRenderbufferSurface(dimension, internalFormat, width, height, samples);
    // The surface stays null when a texture was given with a dimension that is neither 2D nor
    // cube.
    if (surface)
        surface->flags = (int)createFlags;
    return surface;
}

// Works like CreateRenderColorSurface, but a depth format of 0 gives a dummy instead of null, so a
// target without depth still has a surface to pass around.
RenderSurfaceHandle GfxDeviceGLES30::CreateRenderDepthSurface(TextureID texture, int width, int height,
                                                              int samples, int dimension, int depthFormat,
                                                              uint32_t createFlags)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    RenderSurfaceGLES30* surface = nullptr;
    if (depthFormat == 0 || (createFlags & 0x40))
        surface = new DummyRenderSurfaceGLES30(width, height);
    else
    {
        const bool shadowMap = (createFlags & 8) != 0;
        // Only shadow maps honour depthFormat: 1 gives 16 bits, other non-zero values give 24. All
        // other depth surfaces share one packed format with 8 stencil bits.
        const unsigned internalFormat = shadowMap
                                            ? (depthFormat == 1 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24)
                                            : GL_DEPTH24_STENCIL8;
        if (!texture || samples >= 2)
            surface = MakeRenderbufferSurface(dimension, internalFormat, width, height, samples);
        else if (shadowMap)
        {
            GLenum target = 0;
            if (dimension == kTexDimCUBE)
            {
                surface = new RenderTextureCubeGLES30(*this, texture, internalFormat, width, height);
                target = GL_TEXTURE_CUBE_MAP;
            }
            else if (dimension == kTexDim2D)
            {
                surface = new RenderTexture2DGLES30(*this, texture, internalFormat, width, height, false);
                target = GL_TEXTURE_2D;
            }
            // Comparison is set only where a texture surface was made. glTexParameteri changes
            // whatever texture is bound to the target at this moment, so no other bind may slip in
            // before these calls.
            if (target)
            {
                // With this mode a shadow sampler returns the result of comparing its reference
                // with the stored depth, not the depth itself. LEQUAL passes, and so counts as
                // lit, where the reference is not farther than the stored value.
                GLES_CALL(glTexParameteri)(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
                GLES_CALL(glTexParameteri)(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
            }
        }
        else if (dimension == kTexDimCUBE)
            surface = new RenderTextureCubeGLES30(*this, texture, internalFormat, width, height);
        else if (dimension == kTexDim2D)
            surface = new RenderTexture2DGLES30(*this, texture, internalFormat, width, height, false);
    }
    if (surface)
    {
        surface->colorSurface = false;
        surface->flags = (int)createFlags;
    }
    return surface;
}

// Binds the framebuffer, selects its draw buffers and carries out the discards that
// DiscardContents left pending. It leaves m_CurrentFramebuffer alone, so callers can also use it
// to restore the current target after a blit.
void GfxDeviceGLES30::BindFramebuffer(FramebufferGLES30& framebuffer)
{
    const RenderTargetSetupGLES30& setup = framebuffer.setup;
    const bool system = framebuffer.framebuffer == 0;
    GLenum drawBuffers[4];
    GLsizei drawCount = 0;
    // Six entries are the worst case: four colours plus separate depth and stencil.
    GLenum invalidate[6];
    GLsizei invalidateCount = 0;
    for (int k = 0; k < setup.colorCount && k < 4; ++k)
    {
        RenderSurfaceGLES30* color = setup.colors[k];
        if (!color)
            continue;
        drawBuffers[drawCount++] = GL_COLOR_ATTACHMENT0 + k;
        if (color->discardPending & 1)
        {
            // Framebuffer 0 has no attachment points, so GL wants the names GL_COLOR, GL_DEPTH and
            // GL_STENCIL for it. Clearing the flag makes each discard act once; otherwise later
            // binds would throw away newly drawn contents.
            invalidate[invalidateCount++] = system ? GL_COLOR : GL_COLOR_ATTACHMENT0 + k;
            color->discardPending = 0;
        }
    }
    if (setup.depth && setup.depth->kind != kRenderSurfaceDummyGLES30 && (setup.depth->discardPending & 1))
    {
        invalidate[invalidateCount++] = system ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
        invalidate[invalidateCount++] = system ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
        setup.depth->discardPending = 0;
    }
    // The bind must come first, because glDrawBuffers and glInvalidateFramebuffer both act on the
    // framebuffer bound at the time.
    GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, framebuffer.framebuffer);
    GLES3_CALL(glDrawBuffers)(drawCount, drawBuffers);
    if (invalidateCount > 0)
        GLES3_CALL(glInvalidateFramebuffer)(GL_FRAMEBUFFER, invalidateCount, invalidate);
}

void GfxDeviceGLES30::BindBackBufferFramebuffer()
{
    GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, m_BackBufferFramebuffer);
    // GL accepts GL_BACK only for framebuffer 0 and colour attachments only for framebuffer
    // objects, so the name depends on which kind the back buffer is.
    const GLenum drawBuffer = m_BackBufferFramebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK;
    GLES3_CALL(glDrawBuffers)(1, &drawBuffer);
}

// A null m_CurrentFramebuffer is how the rest of the device code recognises the back buffer, so
// the binding and the pointer have to change together.
void GfxDeviceGLES30::MakeBackBufferCurrent()
{
    BindBackBufferFramebuffer();
    m_CurrentFramebuffer = nullptr;
}

// Switches to the back buffer when the first colour and the depth are both back-buffer surfaces,
// and otherwise to a cached framebuffer for this exact combination. Asking for the target already
// in use returns early, with no GL call, no count in the statistics and no reset of the blend
// state.
void GfxDeviceGLES30::SetRenderTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int,
                                       int cubeFace)
{
    count = std::clamp(count, 0, 4);
    RenderSurfaceHandle first = count > 0 && colors ? colors[0] : nullptr;
    if (first && depth && first->backBuffer && depth->backBuffer)
    {
        if (!m_CurrentFramebuffer)
            return;
        ++m_Stats.renderTargetChanges;
        MakeBackBufferCurrent();
    }
    else
    {
        RenderTargetSetupGLES30 setup;
        setup.colorCount = count;
        // A null colour array is accepted and gives empty slots, while colorCount keeps the
        // clamped count.
        for (int i = 0; i < count; ++i)
            setup.colors[i] = colors ? AsSurface(colors[i]) : nullptr;
        setup.depth = AsSurface(depth);
        setup.cubeFace = cubeFace;
        FramebufferGLES30* framebuffer = m_FramebufferCache.GetOrCreateFramebuffer(setup, -1);
        if (framebuffer == m_CurrentFramebuffer)
            return;
        ++m_Stats.renderTargetChanges;
        BindFramebuffer(*framebuffer);
        m_CurrentFramebuffer = framebuffer;
    }
    // Reached only after a real switch; the next draw then has to apply its blend state afresh
    // instead of relying on what was set for the previous target.
    m_Gles.ForgetAppliedBlend();
}

void GfxDeviceGLES30::SetRenderTargetsWithFlags(int count, RenderSurfaceHandle* colors,
                                                RenderSurfaceHandle depth, int mipLevel, int cubeFace,
                                                uint32_t)
{
    // The flags stop here, and SetRenderTargets leaves the mip parameter unnamed, so neither
    // influences the binding.
    SetRenderTargets(count, colors, depth, mipLevel, cubeFace);
}

// Frees a surface and nulls the caller's handle. Null handles and the back-buffer tokens return
// early, and a token's handle keeps its value.
void GfxDeviceGLES30::DestroyRenderSurface(RenderSurfaceHandle& handle)
{
    if (!handle)
        return;
    // The back-buffer tokens stand for the display's buffers: freeing them would leave every
    // later render-target switch with a dangling handle.
    if (handle == m_BackBufferColorToken.get() || handle == m_BackBufferDepthToken.get())
        return;
    RenderSurfaceGLES30* surface = AsSurface(handle);
    // The target is switched away before anything is freed, so m_CurrentFramebuffer cannot be left
    // pointing at a removed cache entry.
    if (m_CurrentFramebuffer && m_CurrentFramebuffer->setup.Uses(surface))
    {
        CountBackBufferTargets();
        MakeBackBufferCurrent();
    }
    // Cached setups hold raw surface pointers. They go before the surface does, or a later lookup
    // could match a new surface allocated at the same address.
    m_FramebufferCache.RemoveFramebuffersUsing(surface);
    delete surface;
    handle = nullptr;
}

// Invalidates at once when the surface is attached to the current framebuffer; otherwise it marks
// the surface, and BindFramebuffer does the work at the next bind. The handle itself is not
// changed.
void GfxDeviceGLES30::DiscardContents(RenderSurfaceHandle& handle)
{
    if (!handle)
        return;
    RenderSurfaceGLES30* surface = AsSurface(handle);
    if (m_CurrentFramebuffer)
    {
        const RenderTargetSetupGLES30& setup = m_CurrentFramebuffer->setup;
        // Room for four colours and one combined depth-stencil entry. A surface that sits in
        // several slots is listed once for each.
        GLenum attachments[5];
        GLsizei count = 0;
        for (int i = 0; i < setup.colorCount && i < 4; ++i)
            if (setup.colors[i] == surface)
                attachments[count++] = GL_COLOR_ATTACHMENT0 + i;
        if (setup.depth == surface)
            attachments[count++] = GL_DEPTH_STENCIL_ATTACHMENT;
        if (count > 0)
        {
            GLES3_CALL(glInvalidateFramebuffer)(GL_FRAMEBUFFER, count, attachments);
            return;
        }
    }
    // Sets bit 0, the bit BindFramebuffer tests.
    surface->discardPending = 1;
}

// Copies colour between two surfaces through single-colour framebuffers from the cache. The blit
// averages the samples when the source is multisampled and the destination is not.
void GfxDeviceGLES30::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    if (!source || !destination)
        return;
    RenderTargetSetupGLES30 from, to;
    from.colorCount = to.colorCount = 1;
    from.colors[0] = AsSurface(source);
    to.colors[0] = AsSurface(destination);
    FramebufferGLES30* read = m_FramebufferCache.GetOrCreateFramebuffer(from, -1);
    FramebufferGLES30* draw = m_FramebufferCache.GetOrCreateFramebuffer(to, -1);
    GLES_CALL(glBindFramebuffer)(GL_READ_FRAMEBUFFER, read->framebuffer);
    GLES_CALL(glBindFramebuffer)(GL_DRAW_FRAMEBUFFER, draw->framebuffer);
    // Both rectangles are the destination's full size: ES 3.0 rejects a multisampled source whose
    // rectangles differ, so this call cannot scale or shift.
    GLES3_CALL(glBlitFramebuffer)
    (0, 0, destination->width, destination->height, 0, 0, destination->width, destination->height,
     GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding GL_FRAMEBUFFER sets the read and draw points together, undoing the split made above.
    GLES_CALL(glBindFramebuffer)
    (GL_FRAMEBUFFER, m_CurrentFramebuffer ? m_CurrentFramebuffer->framebuffer : m_BackBufferFramebuffer);
}

// Copies depth from the target in use now, not from a source argument, into the given depth
// surface. The colour surface only completes the destination framebuffer, and its contents are not
// written.
void GfxDeviceGLES30::ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth)
{
    if (!depth)
        return;
    RenderTargetSetupGLES30 setup;
    setup.colorCount = 1;
    setup.colors[0] = AsSurface(color);
    setup.depth = AsSurface(depth);
    FramebufferGLES30* target = m_FramebufferCache.GetOrCreateFramebuffer(setup, -1);
    GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, target->framebuffer);
    // The read buffer belongs to the framebuffer object, so the destination has to be bound when
    // it is set. The split into read and draw bindings follows afterwards.
    GLES3_CALL(glReadBuffer)(GL_NONE);
    const unsigned current =
        m_CurrentFramebuffer ? m_CurrentFramebuffer->framebuffer : m_BackBufferFramebuffer;
    GLES_CALL(glBindFramebuffer)(GL_READ_FRAMEBUFFER, current);
    GLES_CALL(glBindFramebuffer)(GL_DRAW_FRAMEBUFFER, target->framebuffer);
    // Depth can only be blitted with GL_NEAREST; a linear filter is an error for this mask.
    GLES3_CALL(glBlitFramebuffer)
    (0, 0, depth->width, depth->height, 0, 0, depth->width, depth->height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, current);
}

// Null means either that the back buffer is current or that the slot is empty or out of range, so
// callers cannot tell these apart from the result.
RenderSurfaceHandle GfxDeviceGLES30::GetActiveRenderColorSurface(int index)
{
    if (!m_CurrentFramebuffer || index < 0 || index >= m_CurrentFramebuffer->setup.colorCount || index >= 4)
        return nullptr;
    return m_CurrentFramebuffer->setup.colors[index];
}

RenderSurfaceHandle GfxDeviceGLES30::GetActiveRenderDepthSurface()
{
    return m_CurrentFramebuffer ? m_CurrentFramebuffer->setup.depth : nullptr;
}

// Finds the first filled colour slot and reports its position, which callers add to
// GL_COLOR_ATTACHMENT0. With slots {null, A} it returns A and index 1, so reads go to attachment
// 1. Without a colour it returns null and index 0.
RenderSurfaceGLES30* GfxDeviceGLES30::GetFirstColor(int& index) const
{
    index = 0;
    if (!m_CurrentFramebuffer)
        return nullptr;
    const RenderTargetSetupGLES30& setup = m_CurrentFramebuffer->setup;
    for (int i = 0; i < setup.colorCount && i < 4; ++i)
        if (setup.colors[i])
        {
            index = i;
            return setup.colors[i];
        }
    return nullptr;
}

// A framebuffer without colour storage (a depth-only render texture) takes no colour.
bool GfxDeviceGLES30::ActiveColorTargetIsDepthOnly() const
{
    if (!m_CurrentFramebuffer)
        return false;
    int index = 0;
    const RenderSurfaceGLES30* first = GetFirstColor(index);
    return !first || first->kind == kRenderSurfaceDummyGLES30;
}

// A framebuffer from the cache is judged by its first colour surface. For the back buffer GL is
// asked, and the answer concerns the bound framebuffer, so the back buffer must really be bound
// when m_CurrentFramebuffer is null.
bool GfxDeviceGLES30::IsCurrentTargetMultisampled() const
{
    if (m_CurrentFramebuffer)
    {
        int index = 0;
        const RenderSurfaceGLES30* color = GetFirstColor(index);
        return color && color->samples > 1;
    }
    GLint sampleBuffers = 0, samples = 0;
    GLES_CALL(glGetIntegerv)(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers > 0)
        return true;
    GLES_CALL(glGetIntegerv)(GL_SAMPLES, &samples);
    return samples > 1;
}

// Works out a sized format from the channel depths, since a blit that resolves samples needs a
// destination of the same format. The depths must match a row exactly: 5, 6, 5, 0 gives GL_RGB565,
// while a combination not listed gives 0.
unsigned GfxDeviceGLES30::GetBackBufferColorFormat() const
{
    GLint bits[4] = {};
    GLint previous = 0;
    // The bit queries describe the bound framebuffer, so the back buffer is bound for them and the
    // earlier binding is put back afterwards.
    GLES_CALL(glGetIntegerv)(GL_FRAMEBUFFER_BINDING, &previous);
    GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, m_BackBufferFramebuffer);
    GLES_CALL(glGetIntegerv)(GL_RED_BITS, &bits[0]);
    GLES_CALL(glGetIntegerv)(GL_GREEN_BITS, &bits[1]);
    GLES_CALL(glGetIntegerv)(GL_BLUE_BITS, &bits[2]);
    GLES_CALL(glGetIntegerv)(GL_ALPHA_BITS, &bits[3]);
    GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, (GLuint)previous);
    struct Row
    {
        GLint r, g, b, a;
        unsigned format;
    };
    const Row rows[] = {{4, 4, 4, 4, GL_RGBA4},
                        {5, 5, 5, 1, GL_RGB5_A1},
                        {5, 6, 5, 0, GL_RGB565},
                        {8, 8, 8, 0, GL_RGB8},
                        {8, 8, 8, 8, GL_RGBA8}};
    for (const Row& row : rows)
        if (bits[0] == row.r && bits[1] == row.g && bits[2] == row.b && bits[3] == row.a)
            return row.format;
    return 0;
}

// Reads from the current read framebuffer and its selected read buffer, so callers set both first.
// The destination needs width * height * 4 bytes; rows are packed tightly, bottom row first.
void GfxDeviceGLES30::ReadRGBA(int x, int y, int width, int height, uint8_t* rgba)
{
    GLES_CALL(glPixelStorei)(GL_PACK_ALIGNMENT, 1);
    GLES_CALL(glReadPixels)(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Reads the current target as RGBA bytes. Single-sampled targets are read directly; multisampled
// ones are first resolved into a temporary framebuffer, because glReadPixels fails on them.
// Afterwards the previous target is bound again.
bool GfxDeviceGLES30::CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba)
{
    if (!rgba || width <= 0 || height <= 0)
        return false;
    const GLenum attachment0 = GL_COLOR_ATTACHMENT0;
    if (m_CurrentFramebuffer)
    {
        int index = 0;
        RenderSurfaceGLES30* color = GetFirstColor(index);
        if (!color || !IsScreenshotFormatGLES30(color->glFormat))
        {
            ErrorString("Active FBO is not compatible with screenshots");
            return false;
        }
        if (color->samples < 2)
        {
            GLES3_CALL(glReadBuffer)(GL_COLOR_ATTACHMENT0 + index);
            ReadRGBA(x, y, width, height, rgba);
            return true;
        }
        FramebufferGLES30* temporary =
            m_FramebufferCache.GetTemporaryFramebuffer(color->glFormat, 0, color->width, color->height);
        GLES_CALL(glBindFramebuffer)(GL_DRAW_FRAMEBUFFER, temporary->framebuffer);
        GLES3_CALL(glDrawBuffers)(1, &attachment0);
        GLES3_CALL(glReadBuffer)(GL_COLOR_ATTACHMENT0 + index);
        // A resolving blit needs equal rectangles, so it starts at the origin and keeps positions
        // unchanged. For x 10 and width 100 it covers columns 0 to 109, and the read below then
        // starts at 10.
        GLES3_CALL(glBlitFramebuffer)
        (0, 0, x + width, y + height, 0, 0, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        GLES_CALL(glBindFramebuffer)(GL_READ_FRAMEBUFFER, temporary->framebuffer);
        GLES3_CALL(glReadBuffer)(GL_COLOR_ATTACHMENT0);
        ReadRGBA(x, y, width, height, rgba);
        // Restores both the read and draw bindings as well as the draw buffers of the current
        // target.
        BindFramebuffer(*m_CurrentFramebuffer);
        return true;
    }
    if (!IsCurrentTargetMultisampled())
    {
        ReadRGBA(x, y, width, height, rgba);
        return true;
    }
    // The back buffer has no surface to give a size, so the temporary reaches just to the far
    // corner of the requested rectangle.
    FramebufferGLES30* temporary =
        m_FramebufferCache.GetTemporaryFramebuffer(GetBackBufferColorFormat(), 0, x + width, y + height);
    GLES_CALL(glBindFramebuffer)(GL_DRAW_FRAMEBUFFER, temporary->framebuffer);
    GLES3_CALL(glDrawBuffers)(1, &attachment0);
    GLES3_CALL(glReadBuffer)(GL_COLOR_ATTACHMENT0);
    GLES3_CALL(glBlitFramebuffer)
    (0, 0, x + width, y + height, 0, 0, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    GLES_CALL(glBindFramebuffer)(GL_READ_FRAMEBUFFER, temporary->framebuffer);
    ReadRGBA(x, y, width, height, rgba);
    BindBackBufferFramebuffer();
    GLES3_CALL(glReadBuffer)(GL_COLOR_ATTACHMENT0);
    return true;
}

// Captures part of the current target into an image at destX, destY. Only the destination is
// clipped; left and bottom go to the capture as given.
bool GfxDeviceGLES30::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height,
                                    int destX, int destY)
{
    const ITextureImages& images = GetTextureImages();
    TextureImageLayout layout;
    if (!images.GetImageLayout(image, layout))
        return false;
    // The rectangle is clipped to the image: a larger one would write past its pixels.
    if (destX < 0 || destY < 0 || destX >= layout.width || destY >= layout.height)
        return false;
    width = std::min(width, layout.width - destX);
    height = std::min(height, layout.height - destY);
    if (width <= 0 || height <= 0)
        return false;
    // The capture can write straight into the image only if its format is already RGBA bytes and a
    // clipped row fills an image row completely. For 256 pixels a row is 1024 bytes, so destY 10
    // starts at byte 10240.
    if (layout.format == 4 && destX == 0 && layout.rowBytes == width * 4)
        return CaptureScreenshot(left, bottom, width, height, layout.data + (size_t)destY * layout.rowBytes);
    // Other images go through a tight RGBA copy. Widening to size_t before multiplying keeps large
    // rectangles from overflowing int.
    std::vector<uint8_t> rgba((size_t)width * height * 4, 0);
    if (!CaptureScreenshot(left, bottom, width, height, rgba.data()))
        return false;
    // The byte length of a one-pixel row serves as the pixel size for the horizontal offset.
    const int bytesPerPixel = images.RowBytes(1, layout.format);
    uint8_t* destination = layout.data + (size_t)destY * layout.rowBytes + (size_t)destX * bytesPerPixel;
    return images.Convert(4, width, height, width * 4, rgba.data(), layout.format, layout.rowBytes,
                          destination);
}

// Copies a rectangle of the current target to the origin of a render texture, by a direct texture
// copy where possible and by one or two blits otherwise. The depth handle is ignored.
void GfxDeviceGLES30::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int x, int y,
                                            int width, int height)
{
    if (!color)
        return;
    RenderSurfaceGLES30* target = AsSurface(color);
    if (target->samples >= 2)
    {
        ErrorString("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported");
        return;
    }
    // A grab into a render texture counts as a render-target change.
    ++m_Stats.renderTargetChanges;
    // glCopyTexSubImage2D reads the bound framebuffer and cannot read a multisampled one, so this
    // short path needs a single-sampled back buffer and a plain 2D texture.
    if (target->kind == kRenderSurfaceTexture2DGLES30 && !m_CurrentFramebuffer &&
        !IsCurrentTargetMultisampled())
    {
        SetTexture(kShaderFragment, 0, 0, target->textureID, kTexDim2D,
                   std::numeric_limits<float>::infinity());
        GLES_CALL(glCopyTexSubImage2D)(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
        return;
    }
    RenderTargetSetupGLES30 setup;
    setup.colorCount = 1;
    setup.colors[0] = target;
    FramebufferGLES30* destination = m_FramebufferCache.GetOrCreateFramebuffer(setup, -1);
    unsigned sourceFormat = 0;
    int sourceWidth = 0, sourceHeight = 0;
    GLenum sourceAttachment = GL_COLOR_ATTACHMENT0;
    if (m_CurrentFramebuffer)
    {
        int index = 0;
        const RenderSurfaceGLES30* source = GetFirstColor(index);
        // Nothing has been rebound by this method yet, so leaving here needs no restore.
        if (!source)
            return;
        sourceFormat = source->glFormat;
        sourceWidth = source->width;
        sourceHeight = source->height;
        sourceAttachment = GL_COLOR_ATTACHMENT0 + index;
    }
    else
    {
        sourceFormat = GetBackBufferColorFormat();
        sourceWidth = x + width;
        sourceHeight = y + height;
    }
    const GLenum attachment0 = GL_COLOR_ATTACHMENT0;
    // A multisampled source can be blitted only between equal formats and equal rectangles. When
    // the format differs or the rectangle is offset, the source is first resolved unchanged into a
    // temporary of its own format, and the second blit then converts or shifts it.
    if (sourceFormat != target->glFormat || x != 0 || y != 0)
    {
        FramebufferGLES30* temporary =
            m_FramebufferCache.GetTemporaryFramebuffer(sourceFormat, 0, sourceWidth, sourceHeight);
        GLES_CALL(glBindFramebuffer)(GL_DRAW_FRAMEBUFFER, temporary->framebuffer);
        // Only the draw binding was changed above, so this still selects the attachment of the
        // source framebuffer.
        GLES3_CALL(glReadBuffer)(sourceAttachment);
        GLES3_CALL(glDrawBuffers)(1, &attachment0);
        GLES3_CALL(glBlitFramebuffer)
        (0, 0, sourceWidth, sourceHeight, 0, 0, sourceWidth, sourceHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        GLES_CALL(glBindFramebuffer)(GL_READ_FRAMEBUFFER, temporary->framebuffer);
        GLES_CALL(glBindFramebuffer)(GL_DRAW_FRAMEBUFFER, destination->framebuffer);
        GLES3_CALL(glReadBuffer)(GL_COLOR_ATTACHMENT0);
        GLES3_CALL(glDrawBuffers)(1, &attachment0);
    }
    else
    {
        GLES_CALL(glBindFramebuffer)(GL_DRAW_FRAMEBUFFER, destination->framebuffer);
        GLES3_CALL(glDrawBuffers)(1, &attachment0);
        GLES3_CALL(glReadBuffer)(sourceAttachment);
    }
    // For a 64 by 64 grab at x 16, y 0, columns 16 to 79 of the temporary land in columns 0 to 63
    // of the target. On the direct path x and y are 0, so both rectangles are equal.
    GLES3_CALL(glBlitFramebuffer)
    (x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (m_CurrentFramebuffer)
        BindFramebuffer(*m_CurrentFramebuffer);
    else
        BindBackBufferFramebuffer();
    GLES3_CALL(glReadBuffer)(GL_COLOR_ATTACHMENT0);
}

void GfxDeviceGLES30::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    // The colour bit is dropped for targets without colour storage; depth and stencil are still
    // cleared as asked.
    if (ActiveColorTargetIsDepthOnly())
        clearFlags &= ~(uint32_t)kGfxClearColor;
    m_Gles.Clear(clearFlags, color, depth, stencil);
}

// Opens the frame and, where the capability is set, clears the whole back buffer. The back buffer
// becomes current first, so a render texture left bound by the previous frame is not cleared
// instead.
void GfxDeviceGLES30::BeginFrame()
{
    OpenFrame();
    if (!GetDeviceCapabilities().hasClearAfterDiscard)
        return;
    if (m_CurrentFramebuffer)
    {
        CountBackBufferTargets();
        MakeBackBufferCurrent();
    }
    int viewport[4];
    GetViewport(viewport);
    // glClear respects the scissor rectangle, so the test is switched off for this clear and back
    // on only if it was on. Viewport and scissor thus match the saved state again afterwards.
    const bool scissor = IsScissorEnabled();
    if (scissor)
        GLES_CALL(glDisable)(GL_SCISSOR_TEST);
    GLES_CALL(glViewport)(0, 0, 4096, 4096);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    m_Gles.Clear(kGfxClearAll, black, 1.0f, 0);
    GLES_CALL(glViewport)(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor)
        GLES_CALL(glEnable)(GL_SCISSOR_TEST);
}

void GfxDeviceGLES30::EndFrame()
{
    // Depth is dropped only while the back buffer is bound, since the call would otherwise hit a
    // render texture's depth. Colour is not listed, because it is still to be shown.
    if (!m_CurrentFramebuffer)
    {
        const GLenum depth = m_BackBufferFramebuffer ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
        GLES3_CALL(glInvalidateFramebuffer)(GL_FRAMEBUFFER, 1, &depth);
    }
    // Skins still queued (the frame's last renderer never said so) are drawn before the frame ends.
    TransformFeedbackSkinningInfo::RunQueue();
    // The pool advances only after the queue has run, so the queued skinning still falls within
    // this frame.
    DataBufferPoolGLES30::Get().AdvanceFrame();
    m_InsideFrame = false;
}
