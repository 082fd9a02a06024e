/*
 * Builds, rebuilds and presents the buffers behind the main display, with all state kept in the
 * VornaRenderingSurface passed in. RecreateRenderingSurface drives the build in a fixed order:
 * system framebuffer, then target and multisample buffers, then depth, then the device's handles,
 * since each stage reads names and sizes left by the one before. Each create function first calls
 * its destroy counterpart, so it can be run again on a live surface. At the end of a frame
 * PreparePresentRenderingSurface moves the colour from multisample buffer to target to system
 * framebuffer, passing over the stages that do not exist.
 */
#include "Classes/Vorna/GlesHelper.h"

#include "Platform/Host/HostGLContext.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"

#include <cstdio>

namespace
{
// Takes the name by reference and clears it, so a second call does nothing and later tests of the
// field see that no framebuffer exists.
void DeleteFramebuffer(unsigned& name)
{
    if (name)
        GLES_CHK(GLES_CALL(glDeleteFramebuffers)(1, &name));
    name = 0;
}

void DeleteRenderbuffer(unsigned& name)
{
    if (name)
        GLES_CHK(GLES_CALL(glDeleteRenderbuffers)(1, &name));
    name = 0;
}

// Depth with stencil in one renderbuffer is part of OpenGL ES 3.0; on 2.0 it depends on the
// extension, so a context has to be current for the query.
bool HasPackedDepthStencil(int api)
{
    return api >= 3 || IsExtensionSupported("GL_OES_packed_depth_stencil");
}

// The framebuffer the engine's frame ends up in before the scaling blit.
unsigned ResolvedFramebuffer(const VornaRenderingSurface& surface)
{
    return surface.targetFB ? surface.targetFB : surface.systemFB;
}
} // namespace

// glGetError also clears the flag it returns, so an error left by an earlier unchecked call is
// reported at the first checked one after it. GL_INVALID_ENUM, for example, prints as 0x0500.
void CheckGLESError(const char* file, int line)
{
    const GLenum error = GLES_CALL(glGetError)();
    if (error != GL_NO_ERROR)
    {
        std::printf("OpenGLES error 0x%04X in %s:%i\n", (unsigned)error, file, line);
        // Flushed at once so that the line is not lost in the buffer if the process dies soon
        // after.
        std::fflush(stdout);
    }
}

bool IsMultisampleSupported(int api)
{
    return api >= 3;
}

// Without a context systemFB stays 0, which the later steps read as having no surface to work on.
// The names taken here are borrowed from the host and are never deleted by this code.
void CreateSystemRenderingSurface(VornaRenderingSurface* surface)
{
    DestroySystemRenderingSurface(surface);
    if (!surface->context)
        return;
    // The host's back buffer is always 32-bit colour: the flag only shapes the buffers made here.
    surface->colorFormat = surface->use32bitColor ? GL_RGBA8_OES : GL_RGB565;
    surface->systemFB = surface->context->GetFramebuffer();
    surface->systemColorRB = surface->context->GetColorRenderbuffer();
    surface->systemW = surface->context->GetWidth();
    surface->systemH = surface->context->GetHeight();
}

void DestroySystemRenderingSurface(VornaRenderingSurface* surface)
{
    // Unbinds the host's framebuffer before its name is forgotten below.
    if (surface->systemFB)
        GLES_CHK(GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, 0));
    // Without target and multisample buffers the depth buffer belongs to the system framebuffer.
    if (!surface->targetFB && !surface->msaaFB)
        DestroySharedDepthbuffer(surface);
    // The framebuffer and its colour renderbuffer are the host's.
    surface->systemFB = 0;
    surface->systemColorRB = 0;
}

// Needs the system surface first: systemW, systemH and colorFormat come from
// CreateSystemRenderingSurface. Depth is not attached here, so CreateSharedDepthbuffer has to
// follow.
void CreateRenderingSurface(VornaRenderingSurface* surface)
{
    DestroyRenderingSurface(surface);
    if (!IsMultisampleSupported(surface->api))
        surface->msaaSamples = 0;
    if (!surface->systemFB)
        return;
    // A 1280x720 rendering size on a 1920x1080 screen gets its own target; equal sizes need none,
    // and the frame goes to the system framebuffer directly.
    const bool differentSize = surface->targetW != surface->systemW || surface->targetH != surface->systemH;
    // Scaling needs the 3.0 blit; on 2.0 the engine draws at the screen size.
    if (differentSize && surface->api >= 3)
    {
        GLES_CHK(GLES_CALL(glGenTextures)(1, &surface->targetColorRT));
        GLES_CHK(GLES_CALL(glBindTexture)(GL_TEXTURE_2D, surface->targetColorRT));
        // The texture has only level 0. The default minifying filter expects mipmaps and would
        // leave the texture incomplete, so a filter without them is set.
        GLES_CHK(GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLES_CHK(GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GLES_CHK(GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        if (surface->use32bitColor)
            GLES_CHK(GLES_CALL(glTexImage2D)(GL_TEXTURE_2D, 0, GL_RGBA, surface->targetW, surface->targetH, 0,
                                             GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
        else
            GLES_CHK(GLES_CALL(glTexImage2D)(GL_TEXTURE_2D, 0, GL_RGB, surface->targetW, surface->targetH, 0,
                                             GL_RGB, GL_UNSIGNED_SHORT_5_6_5, nullptr));
        GLES_CHK(GLES_CALL(glBindTexture)(GL_TEXTURE_2D, 0));
        GLES_CHK(GLES_CALL(glGenFramebuffers)(1, &surface->targetFB));
        GLES_CHK(GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, surface->targetFB));
        GLES_CHK(GLES_CALL(glFramebufferTexture2D)(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                                   surface->targetColorRT, 0));
    }
    // Zero and one sample both mean plain rendering. The buffer has the target's size even when no
    // separate target was made, because the resolve copies it without scaling.
    if (IsMultisampleSupported(surface->api) && surface->msaaSamples > 1)
    {
        GLES_CHK(GLES_CALL(glGenRenderbuffers)(1, &surface->msaaColorRB));
        GLES_CHK(GLES_CALL(glBindRenderbuffer)(GL_RENDERBUFFER, surface->msaaColorRB));
        GLES_CHK(GLES3_CALL(glRenderbufferStorageMultisample)(
            GL_RENDERBUFFER, surface->msaaSamples, surface->colorFormat, surface->targetW, surface->targetH));
        GLES_CHK(GLES_CALL(glGenFramebuffers)(1, &surface->msaaFB));
        GLES_CHK(GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, surface->msaaFB));
        GLES_CHK(GLES_CALL(glFramebufferRenderbuffer)(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                                      surface->msaaColorRB));
    }
}

void DestroyRenderingSurface(VornaRenderingSurface* surface)
{
    // Deleting the bound framebuffer would make GL fall back to binding 0, so the system
    // framebuffer is bound before the others go.
    if (surface->systemFB)
        GLES_CHK(GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, surface->systemFB));
    if (surface->targetColorRT)
        GLES_CHK(GLES_CALL(glDeleteTextures)(1, &surface->targetColorRT));
    surface->targetColorRT = 0;
    DeleteFramebuffer(surface->targetFB);
    DeleteRenderbuffer(surface->msaaColorRB);
    DeleteFramebuffer(surface->msaaFB);
}

// Runs after CreateRenderingSurface, as it chooses its owner by which of msaaFB and targetFB
// exists, and it must run again whenever those are rebuilt.
void CreateSharedDepthbuffer(VornaRenderingSurface* surface)
{
    DestroySharedDepthbuffer(surface);
    // Stencil comes only with the packed format. With 24-bit depth but no packed support the
    // buffer has depth alone, and with use24bitDepth off it is 16-bit depth without stencil.
    const bool packed = surface->use24bitDepth && HasPackedDepthStencil(surface->api);
    surface->depthFormat = packed                   ? GL_DEPTH24_STENCIL8_OES
                           : surface->use24bitDepth ? GL_DEPTH_COMPONENT24_OES
                                                    : GL_DEPTH_COMPONENT16;
    const unsigned framebuffer = surface->msaaFB ? surface->msaaFB : surface->targetFB;
    if (!framebuffer)
    {
        // The system framebuffer already has the host's packed depth and stencil.
        surface->depthRB = surface->context ? surface->context->GetDepthRenderbuffer() : 0;
        // Replaces the format chosen above, since the host's buffer is used as it is whatever
        // depth bits were asked for.
        surface->depthFormat = GL_DEPTH24_STENCIL8_OES;
        surface->ownsDepthRB = false;
        return;
    }
    GLES_CHK(GLES_CALL(glGenRenderbuffers)(1, &surface->depthRB));
    surface->ownsDepthRB = true;
    GLES_CHK(GLES_CALL(glBindRenderbuffer)(GL_RENDERBUFFER, surface->depthRB));
    // All attachments of a framebuffer need the same sample count, so beside a multisample colour
    // buffer the depth storage is made with the same msaaSamples.
    if (surface->msaaFB)
        GLES_CHK(GLES3_CALL(glRenderbufferStorageMultisample)(
            GL_RENDERBUFFER, surface->msaaSamples, surface->depthFormat, surface->targetW, surface->targetH));
    else
        GLES_CHK(GLES_CALL(glRenderbufferStorage)(GL_RENDERBUFFER, surface->depthFormat, surface->targetW,
                                                  surface->targetH));
    GLES_CHK(GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, framebuffer));
    GLES_CHK(GLES_CALL(glFramebufferRenderbuffer)(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                                  surface->depthRB));
    // The same renderbuffer serves as stencil, but only the packed format holds stencil bits;
    // attaching a depth-only one would make the framebuffer incomplete.
    if (packed)
        GLES_CHK(GLES_CALL(glFramebufferRenderbuffer)(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                                      surface->depthRB));
}

// Deletes the renderbuffer only if it was generated here; the host's own is merely forgotten. Both
// fields are reset, so calling it twice is harmless.
void DestroySharedDepthbuffer(VornaRenderingSurface* surface)
{
    if (surface->ownsDepthRB)
        DeleteRenderbuffer(surface->depthRB);
    surface->depthRB = 0;
    surface->ownsDepthRB = false;
}

// Runs last in a rebuild, because it passes the GL names to the device as they are now. The device
// is given colour, depth and the framebuffer that joins them as one registered set.
void CreateVornaRenderBuffers(VornaRenderingSurface* surface, GfxDeviceGLES30& device)
{
    DestroyVornaRenderBuffers(surface, device);
    const int samples = surface->msaaFB ? surface->msaaSamples : 1;
    // Starts from the system framebuffer and is overridden by the multisample buffer or, failing
    // that, the target.
    unsigned framebuffer = surface->systemFB;
    unsigned texture = 0, renderbuffer = surface->systemColorRB;
    if (surface->msaaFB)
    {
        framebuffer = surface->msaaFB;
        renderbuffer = surface->msaaColorRB;
    }
    else if (surface->targetFB)
    {
        framebuffer = surface->targetFB;
        texture = surface->targetColorRT;
        // The target's colour is a texture, so no renderbuffer is passed along with it.
        renderbuffer = 0;
    }
    surface->vornaColorBuffer =
        device.CreateBackBufferColorSurfaceGLES30(nullptr, texture, renderbuffer, surface->targetW,
                                                  surface->targetH, surface->use32bitColor, samples, true);
    surface->vornaDepthBuffer =
        device.CreateBackBufferDepthSurfaceGLES30(nullptr, 0, surface->depthRB, surface->targetW,
                                                  surface->targetH, surface->use24bitDepth, samples, true);
    device.RegisterSurfaceFramebufferGLES30(surface->vornaColorBuffer, surface->vornaDepthBuffer,
                                            framebuffer);
    // When the engine draws off-screen, the system framebuffer gets a second pair of handles at
    // the screen's size. Otherwise the first pair already stands for it and these stay null.
    if (surface->msaaFB || surface->targetFB)
    {
        surface->systemColorBuffer =
            device.CreateBackBufferColorSurfaceGLES30(nullptr, 0, surface->systemColorRB, surface->systemW,
                                                      surface->systemH, surface->use32bitColor, 1, false);
        surface->systemDepthBuffer = device.CreateBackBufferDepthSurfaceGLES30(
            nullptr, 0, 0, surface->systemW, surface->systemH, true, 1, false);
        device.RegisterSurfaceFramebufferGLES30(surface->systemColorBuffer, surface->systemDepthBuffer,
                                                surface->systemFB);
    }
}

void DestroyVornaRenderBuffers(VornaRenderingSurface* surface, GfxDeviceGLES30& device)
{
    // All four handles are cleared, so a rebuild that no longer needs the system pair does not
    // keep stale ones.
    RenderSurfaceHandle* handles[] = {&surface->vornaColorBuffer, &surface->vornaDepthBuffer,
                                      &surface->systemColorBuffer, &surface->systemDepthBuffer};
    for (RenderSurfaceHandle* handle : handles)
    {
        device.DestroyBackBufferSurfaceGLES30(*handle);
        *handle = nullptr;
    }
}

// Compares the request with the stored state, stores the request, then rebuilds what depends on
// the differences. Without a context it changes nothing and returns false.
bool RecreateRenderingSurface(VornaRenderingSurface* surface, GfxDeviceGLES30& device, int samples, int width,
                              int height, bool use32bitColor, bool use24bitDepth)
{
    if (!surface->context)
        return false;
    const int systemW = surface->context->GetWidth();
    const int systemH = surface->context->GetHeight();
    const bool multisample = IsMultisampleSupported(surface->api);
    const bool systemSizeChanged = systemW != surface->systemW || systemH != surface->systemH;
    // A width or height of 0 or below asks for the system size. With width 0, a stored systemW of
    // 1920 and a targetW of 1280, the target counts as changed; a new screen size is caught by
    // systemSizeChanged instead.
    const bool targetChanged = (width > 0 && width != surface->targetW) ||
                               (height > 0 && height != surface->targetH) ||
                               (width <= 0 && surface->systemW != surface->targetW) ||
                               (height <= 0 && surface->systemH != surface->targetH);
    // Ignored where multisampling is missing: msaaSamples is stored as 0 there, and asking for 4
    // would otherwise force a rebuild on each call.
    const bool msaaChanged = multisample && samples != surface->msaaSamples;
    const bool colorChanged = use32bitColor != surface->use32bitColor;
    const bool depthChanged = use24bitDepth != surface->use24bitDepth;
    const bool noSystemFB = surface->systemFB == 0;

    // Written only after the comparisons above, which need the old values, and before the create
    // functions, which read the new ones.
    surface->use32bitColor = use32bitColor;
    surface->use24bitDepth = use24bitDepth;
    surface->targetW = width > 0 ? width : systemW;
    surface->targetH = height > 0 ? height : systemH;
    surface->msaaSamples = multisample ? samples : 0;

    // The host's back buffer carries the system framebuffer's depth as well.
    const bool system = systemSizeChanged || colorChanged || depthChanged || noSystemFB;
    const bool rendering = systemSizeChanged || targetChanged || msaaChanged || colorChanged;
    const bool depth = msaaChanged || depthChanged || systemSizeChanged || targetChanged;
    if (!system && !rendering && !depth)
        return false;
    // The system surface goes first because the next step compares the target's size with systemW
    // and systemH.
    if (system)
        CreateSystemRenderingSurface(surface);
    if (rendering || system)
        CreateRenderingSurface(surface);
    // A rebuilt system or target framebuffer has lost its depth attachment.
    CreateSharedDepthbuffer(surface);
    CreateVornaRenderBuffers(surface, device);
    return true;
}

void SetBackBufferToVornaSurfaces(VornaRenderingSurface* surface, GfxDeviceGLES30& device)
{
    // Without a colour handle nothing has been built, and the device keeps its present back
    // buffer.
    if (surface->vornaColorBuffer)
        device.SetBackBufferSurfacesGLES30(surface->vornaColorBuffer, surface->vornaDepthBuffer);
}

void PreparePresentRenderingSurface(VornaRenderingSurface* surface,
                                    const std::function<void()>& frameResolved)
{
    if (!surface->systemFB)
        return;
    // The resolve is separate from the scaling below because an ES 3.0 blit from a multisample
    // framebuffer requires identical source and destination rectangles.
    if (surface->msaaFB && IsMultisampleSupported(surface->api))
    {
        GLES_CHK(GLES_CALL(glBindFramebuffer)(GL_READ_FRAMEBUFFER, surface->msaaFB));
        GLES_CHK(GLES_CALL(glBindFramebuffer)(GL_DRAW_FRAMEBUFFER, ResolvedFramebuffer(*surface)));
        // Only colour is resolved, so depth and stencil are discarded before the blit, which can
        // spare a tiled GPU from writing them to memory.
        const GLenum depthStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        GLES_CHK(GLES3_CALL(glInvalidateFramebuffer)(GL_READ_FRAMEBUFFER, 2, depthStencil));
        GLES_CHK(GLES3_CALL(glBlitFramebuffer)(0, 0, surface->targetW, surface->targetH, 0, 0,
                                               surface->targetW, surface->targetH, GL_COLOR_BUFFER_BIT,
                                               GL_NEAREST));
    }
    // Screenshots and written frames read the resolved frame, never the multisample buffer.
    if (frameResolved)
    {
        // Bound for both reading and drawing, as the blit above left the multisample buffer as the
        // read framebuffer.
        GLES_CHK(GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, ResolvedFramebuffer(*surface)));
        frameResolved();
    }
    if (surface->targetFB)
    {
        // The frame at the rendering size, scaled over the whole screen.
        GLES_CHK(GLES_CALL(glBindFramebuffer)(GL_READ_FRAMEBUFFER, surface->targetFB));
        GLES_CHK(GLES_CALL(glBindFramebuffer)(GL_DRAW_FRAMEBUFFER, surface->systemFB));
        GLES_CHK(GLES3_CALL(glBlitFramebuffer)(0, 0, surface->targetW, surface->targetH, 0, 0,
                                               surface->systemW, surface->systemH, GL_COLOR_BUFFER_BIT,
                                               GL_LINEAR));
    }
    if (surface->api >= 3)
    {
        // The contents become undefined here, so this must stay after the last read: the resolve,
        // the callback and the scaling blit.
        const GLenum all[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        if (surface->msaaFB)
        {
            GLES_CHK(GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, surface->msaaFB));
            GLES_CHK(GLES3_CALL(glInvalidateFramebuffer)(GL_FRAMEBUFFER, 3, all));
        }
        if (surface->targetFB)
        {
            GLES_CHK(GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, surface->targetFB));
            GLES_CHK(GLES3_CALL(glInvalidateFramebuffer)(GL_FRAMEBUFFER, 3, all));
        }
        GLES_CHK(GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, surface->systemFB));
        // Starting at the second entry leaves out the colour attachment, which the host still has
        // to show; only depth and stencil are dropped.
        GLES_CHK(GLES3_CALL(glInvalidateFramebuffer)(GL_FRAMEBUFFER, 2, all + 1));
    }
    else
        GLES_CHK(GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, surface->systemFB));
}

// On 3.0 this query gives the draw binding; a different read binding is not reported.
unsigned GetBoundGLESFramebuffer()
{
    GLint framebuffer = 0;
    GLES_CHK(GLES_CALL(glGetIntegerv)(GL_FRAMEBUFFER_BINDING, &framebuffer));
    return (unsigned)framebuffer;
}

// On 3.0 GL_FRAMEBUFFER sets the read and draw bindings together, so both end up on the given
// framebuffer.
void BindGLESFramebuffer(unsigned framebuffer)
{
    GLES_CHK(GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, framebuffer));
}
