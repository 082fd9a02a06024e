#pragma once

#include "Runtime/Core/Memory/LabelledNew.h"
// The framebuffers of the OpenGL ES 3.0 device: one per distinct combination of surfaces bound
// together, made and checked once, and single-sampled temporary renderbuffers by format and size
// for blits (resolves, grabs, read-backs). Both live until a surface they use is destroyed, the
// context is lost or the device goes. Main thread.

#include <map>
#include <memory>
#include <tuple>

class RenderSurfaceGLES30;
class RenderBufferGLES30;

struct RenderTargetSetupGLES30
{
    int colorCount = 0;
    RenderSurfaceGLES30* colors[4] = {};
    RenderSurfaceGLES30* depth = nullptr;
    int cubeFace = -1;

    bool Uses(const RenderSurfaceGLES30* surface) const;
    // Count, depth, face, then the colours in use, by address.
    bool operator<(const RenderTargetSetupGLES30& other) const;
};

struct FramebufferGLES30
{
    // The device's objects are allocated under its memory label.
    VORNA_LABELLED_NEW(MemoryLabel::GfxDevice)

    unsigned framebuffer = 0;
    RenderTargetSetupGLES30 setup;
};

class FramebufferCacheGLES30
{
  public:
    // The device's objects are allocated under its memory label.
    VORNA_LABELLED_NEW(MemoryLabel::GfxDevice)

    FramebufferCacheGLES30() = default;
    // Deletes the framebuffers it made and the temporary renderbuffers.
    ~FramebufferCacheGLES30();
    FramebufferCacheGLES30(const FramebufferCacheGLES30&) = delete;
    FramebufferCacheGLES30& operator=(const FramebufferCacheGLES30&) = delete;

    // existingName -1 makes a GL framebuffer; any other name is adopted as it is. An incomplete
    // framebuffer is reported once and used all the same.
    FramebufferGLES30* GetOrCreateFramebuffer(const RenderTargetSetupGLES30& setup, long long existingName);
    RenderBufferGLES30* GetTemporaryRenderbuffer(unsigned format, int width, int height);
    // Colour and depth temporary renderbuffers (none for format 0).
    FramebufferGLES30* GetTemporaryFramebuffer(unsigned colorFormat, unsigned depthFormat, int width,
                                               int height);
    // Deletes every framebuffer whose setup uses the surface.
    void RemoveFramebuffersUsing(const RenderSurfaceGLES30* surface);
    // The context is gone: every GL name is forgotten and both maps emptied without GL calls.
    void ForgetAll();

    size_t GetFramebufferCount() const { return m_Framebuffers.size(); }
    size_t GetTemporaryRenderbufferCount() const { return m_TemporaryRenderbuffers.size(); }

  private:
    struct Owned
    {
        std::unique_ptr<FramebufferGLES30> record;
        bool adopted;
    };
    std::map<RenderTargetSetupGLES30, Owned> m_Framebuffers;
    std::map<std::tuple<unsigned, int, int>, std::unique_ptr<RenderBufferGLES30>> m_TemporaryRenderbuffers;
};

// "INCOMPLETE_ATTACHMENT" and the other status names; "unknown error" for the rest.
const char* GetFramebufferStatusNameGLES30(unsigned status);
