#pragma once
// The main display's rendering surface over the host's GL context: the system framebuffer the
// host shows, an off-screen target when the rendering size differs from the screen size, a
// multisample buffer when more than one sample is asked for, and the depth buffer they share.
// The engine draws into the first of multisample, target and system framebuffer that exists;
// PreparePresentRenderingSurface brings that frame to the system framebuffer. Every GL call is
// followed by the error check. Main thread, with the surface's context current.
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <functional>

class GfxDeviceGLES30;
class HostGLContext;

struct VornaRenderingSurface
{
    // The host's context; its back buffer is the system framebuffer.
    HostGLContext* context = nullptr;
    int api = 0;

    // The device's surfaces for the buffers the engine draws into.
    RenderSurfaceHandle vornaColorBuffer = nullptr;
    RenderSurfaceHandle vornaDepthBuffer = nullptr;
    // The device's surfaces of the system framebuffer when the engine draws elsewhere.
    RenderSurfaceHandle systemColorBuffer = nullptr;
    RenderSurfaceHandle systemDepthBuffer = nullptr;

    // GL names, 0 for none. systemFB and systemColorRB are the host's.
    unsigned systemFB = 0;
    unsigned systemColorRB = 0;
    unsigned targetFB = 0;
    unsigned targetColorRT = 0;
    unsigned msaaFB = 0;
    unsigned msaaColorRB = 0;
    unsigned depthRB = 0;
    // False while depthRB is the host's own depth buffer of the system framebuffer.
    bool ownsDepthRB = false;

    int systemW = 0, systemH = 0;
    int targetW = 0, targetH = 0;
    unsigned colorFormat = 0;
    unsigned depthFormat = 0;
    int msaaSamples = 0;

    bool use32bitColor = true;
    bool use24bitDepth = true;
    bool allowScreenshot = false;
    // No texture cache on this host: always false.
    bool useCVTextureCache = false;
};

// Prints "OpenGLES error 0x%04X in %s:%i\n" when the last GL call failed, and goes on.
void CheckGLESError(const char* file, int line);
#define GLESAssert() CheckGLESError(__FILE__, __LINE__)
#define GLES_CHK(call)                                                                                       \
    do                                                                                                       \
    {                                                                                                        \
        call;                                                                                                \
        GLESAssert();                                                                                        \
    } while (0)

// Whether the context has multisample renderbuffers and the blit that resolves them (3.0).
bool IsMultisampleSupported(int api);

// Takes the host's back buffer as the system framebuffer at its size.
void CreateSystemRenderingSurface(VornaRenderingSurface* surface);
void DestroySystemRenderingSurface(VornaRenderingSurface* surface);
// The target at targetW x targetH when that differs from the system size (the 3.0 blit scales
// it at present; on 2.0 the engine draws straight into the system framebuffer), and the
// multisample buffer when msaaSamples is above 1 (set to 0 where multisampling is missing).
void CreateRenderingSurface(VornaRenderingSurface* surface);
void DestroyRenderingSurface(VornaRenderingSurface* surface);
// The depth buffer of the first of msaaFB, targetFB; the system framebuffer keeps the host's.
void CreateSharedDepthbuffer(VornaRenderingSurface* surface);
void DestroySharedDepthbuffer(VornaRenderingSurface* surface);
// Registers the surface's buffers with the device.
void CreateVornaRenderBuffers(VornaRenderingSurface* surface, GfxDeviceGLES30& device);
void DestroyVornaRenderBuffers(VornaRenderingSurface* surface, GfxDeviceGLES30& device);
// The surface for a rendering size (0 or below: the system size), a sample count and the colour
// and depth bits, over the host's back buffer as it is now (its size and bits set first): only
// what changed is made again, as a display recreates its surface. True when anything was made;
// the caller then makes vornaColorBuffer and vornaDepthBuffer the back buffer again.
bool RecreateRenderingSurface(VornaRenderingSurface* surface, GfxDeviceGLES30& device, int samples, int width,
                              int height, bool use32bitColor, bool use24bitDepth);
// Makes vornaColorBuffer and vornaDepthBuffer the device's back buffer.
void SetBackBufferToVornaSurfaces(VornaRenderingSurface* surface, GfxDeviceGLES30& device);
// Resolves the multisample buffer, runs frameResolved (screenshots read the frame at the
// rendering size there), scales the target over the system framebuffer and discards what the
// next frame does not need; the system framebuffer is bound after it.
void PreparePresentRenderingSurface(VornaRenderingSurface* surface,
                                    const std::function<void()>& frameResolved = nullptr);

// The framebuffer bound now, and binding one back: the shell's own GL work between frames
// leaves the device's binding as the device left it.
unsigned GetBoundGLESFramebuffer();
void BindGLESFramebuffer(unsigned framebuffer);
