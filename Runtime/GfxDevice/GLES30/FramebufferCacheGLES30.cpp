/*
 * Caches one framebuffer per render target setup, either built and checked here or adopted under a
 * name the caller already has. The keys hold surface addresses, so RemoveFramebuffersUsing must
 * run when a surface goes away; otherwise a new surface at the same address would match the old
 * entry. Records live on the heap, so a returned pointer stays valid until its entry is removed.
 * Temporary renderbuffers are kept per format and size and serve as surfaces for the same cache.
 */
#include "Runtime/GfxDevice/GLES30/FramebufferCacheGLES30.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfaceGLES30.h"

#include <string>

bool RenderTargetSetupGLES30::Uses(const RenderSurfaceGLES30* surface) const
{
    // Without this, null would match each setup that has no depth surface.
    if (!surface)
        return false;
    if (depth == surface)
        return true;
    for (int i = 0; i < colorCount && i < 4; ++i)
        if (colors[i] == surface)
            return true;
    return false;
}

bool RenderTargetSetupGLES30::operator<(const RenderTargetSetupGLES30& other) const
{
    // Orders the map's keys. std::less gives unrelated pointers a consistent order, which the
    // plain operator does not promise, and only the first colorCount slots are compared, so
    // leftovers beyond them cannot split equal setups.
    if (colorCount != other.colorCount)
        return colorCount < other.colorCount;
    if (depth != other.depth)
        return std::less<const void*>()(depth, other.depth);
    if (cubeFace != other.cubeFace)
        return cubeFace < other.cubeFace;
    for (int i = 0; i < colorCount && i < 4; ++i)
        if (colors[i] != other.colors[i])
            return std::less<const void*>()(colors[i], other.colors[i]);
    return false;
}

const char* GetFramebufferStatusNameGLES30(unsigned status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        return "INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        return "INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS:
        return "INCOMPLETE_DIMENSIONS";
    case GL_FRAMEBUFFER_UNSUPPORTED:
        return "UNSUPPORTED";
    default:
        return "unknown error";
    }
}

FramebufferCacheGLES30::~FramebufferCacheGLES30()
{
    // Adopted names are left alone, as this cache did not create them.
    for (auto& entry : m_Framebuffers)
        if (!entry.second.adopted && entry.second.record->framebuffer != 0)
            GLES_CALL(glDeleteFramebuffers)(1, &entry.second.record->framebuffer);
}

FramebufferGLES30* FramebufferCacheGLES30::GetOrCreateFramebuffer(const RenderTargetSetupGLES30& setup,
                                                                  long long existingName)
{
    auto found = m_Framebuffers.find(setup);
    // On a hit existingName is ignored and the first record stands.
    if (found != m_Framebuffers.end())
        return found->second.record.get();
    auto record = std::make_unique<FramebufferGLES30>();
    record->setup = setup;
    // Only -1 asks for a new framebuffer, because 0 is a real name to adopt: GL's default
    // framebuffer.
    const bool adopted = existingName != -1;
    if (adopted)
        record->framebuffer = (unsigned)existingName;
    else
    {
        // The current binding is put back afterwards, so a lookup does not redirect the caller's
        // drawing.
        GLint previous = 0;
        GLES_CALL(glGetIntegerv)(GL_FRAMEBUFFER_BINDING, &previous);
        GLES_CALL(glGenFramebuffers)(1, &record->framebuffer);
        GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, record->framebuffer);
        // A null or dummy colour leaves its attachment point empty without shifting the others:
        // colors[1] still goes to point 1.
        for (int i = 0; i < setup.colorCount && i < 4; ++i)
            if (setup.colors[i] && setup.colors[i]->kind != kRenderSurfaceDummyGLES30)
                setup.colors[i]->AttachColor(i, setup.cubeFace);
        if (setup.depth)
            setup.depth->AttachDepth(setup.cubeFace);
        const GLenum status = GLES_CALL(glCheckFramebufferStatus)(GL_FRAMEBUFFER);
        // An incomplete framebuffer is still cached and returned, so later lookups of the setup do
        // not repeat the check.
        if (status != GL_FRAMEBUFFER_COMPLETE)
            ErrorString(std::string("Framebuffer is not complete: ") +
                        GetFramebufferStatusNameGLES30(status));
        GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, (GLuint)previous);
    }
    FramebufferGLES30* result = record.get();
    m_Framebuffers.emplace(setup, Owned{std::move(record), adopted});
    return result;
}

RenderBufferGLES30* FramebufferCacheGLES30::GetTemporaryRenderbuffer(unsigned format, int width, int height)
{
    // The first request inserts an empty slot; later requests with the same format and size share
    // one renderbuffer.
    auto& slot = m_TemporaryRenderbuffers[std::make_tuple(format, width, height)];
    if (!slot)
        slot = std::make_unique<RenderBufferGLES30>(format, width, height, 1, 0);
    return slot.get();
}

FramebufferGLES30* FramebufferCacheGLES30::GetTemporaryFramebuffer(unsigned colorFormat, unsigned depthFormat,
                                                                   int width, int height)
{
    RenderTargetSetupGLES30 setup;
    setup.colorCount = 1;
    // A format of 0 means no such attachment. Repeated requests get the same renderbuffer
    // pointers, so their setups compare equal and find the cached framebuffer.
    setup.colors[0] = colorFormat ? GetTemporaryRenderbuffer(colorFormat, width, height) : nullptr;
    setup.depth = depthFormat ? GetTemporaryRenderbuffer(depthFormat, width, height) : nullptr;
    setup.cubeFace = -1;
    return GetOrCreateFramebuffer(setup, -1);
}

void FramebufferCacheGLES30::RemoveFramebuffersUsing(const RenderSurfaceGLES30* surface)
{
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        if (!it->first.Uses(surface))
        {
            ++it;
            continue;
        }
        // The name is read from the record, so it is deleted before the erase destroys that
        // record.
        if (!it->second.adopted && it->second.record->framebuffer != 0)
            GLES_CALL(glDeleteFramebuffers)(1, &it->second.record->framebuffer);
        it = m_Framebuffers.erase(it);
    }
}

void FramebufferCacheGLES30::ForgetAll()
{
    // Names are dropped before the objects are destroyed, since the context that owned them is
    // gone. Both maps are emptied together because framebuffer keys may point to the temporary
    // renderbuffers.
    for (auto& entry : m_Framebuffers)
        entry.second.record->framebuffer = 0;
    for (auto& entry : m_TemporaryRenderbuffers)
        entry.second->ForgetName();
    m_Framebuffers.clear();
    m_TemporaryRenderbuffers.clear();
}
