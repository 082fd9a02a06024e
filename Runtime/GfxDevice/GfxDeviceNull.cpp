#include "Runtime/GfxDevice/GfxDeviceNull.h"

#include "Runtime/Core/Memory/MemoryManager.h"

#include <new>

namespace
{
GfxDeviceNull::FramePresentedHook s_FramePresented = nullptr;

RenderSurfaceHandle MakeSurface(TextureID texture, int width, int height, int samples, bool color)
{
    void* memory = LabelledNew(sizeof(RenderSurfaceBase), MemoryLabel::GfxDevice, alignof(RenderSurfaceBase));
    RenderSurfaceBase* surface = new (memory) RenderSurfaceBase();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->samples = samples;
    surface->colorSurface = color;
    return surface;
}
} // namespace

GfxDeviceNull::GfxDeviceNull()
{
    m_Renderer = kGfxRendererNull;
    InvalidateState();
}

GfxDeviceNull::~GfxDeviceNull() = default;

RenderSurfaceHandle GfxDeviceNull::CreateRenderColorSurface(TextureID texture, int width, int height,
                                                            int samples, int, int, int, uint32_t)
{
    return MakeSurface(texture, width, height, samples, true);
}

RenderSurfaceHandle GfxDeviceNull::CreateRenderDepthSurface(TextureID texture, int width, int height,
                                                            int samples, int, int, uint32_t)
{
    return MakeSurface(texture, width, height, samples, false);
}

void GfxDeviceNull::DestroyRenderSurface(RenderSurfaceHandle& surface)
{
    if (!surface)
        return;
    surface->~RenderSurfaceBase();
    FreeWithLabel(surface, MemoryLabel::GfxDevice);
    surface = nullptr;
}

void GfxDeviceNull::SetRenderTargets(int, RenderSurfaceHandle*, RenderSurfaceHandle, int, int)
{
    ++GetFrameStats().renderTargetChanges;
}

void GfxDeviceNull::PresentToDisplay()
{
    ++m_PresentedFrames;
    if (s_FramePresented)
        s_FramePresented(*this);
}

void GfxDeviceNull::SetFramePresentedHook(FramePresentedHook hook)
{
    s_FramePresented = hook;
}
