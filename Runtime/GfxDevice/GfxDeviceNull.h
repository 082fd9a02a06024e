#pragma once

// The device that renders nothing: renderer kind 4, every program source accepted, draws and
// clears do nothing, frames present at once. Headless runs and tests use it.

#include "Runtime/GfxDevice/GfxDevice.h"

class GfxDeviceNull : public GfxDevice
{
  public:
    GfxDeviceNull();
    ~GfxDeviceNull() override;

    void InvalidateState() override { m_DepthState = nullptr; }
    void Clear(uint32_t, const float[4], float, int) override {}
    void SetDepthState(const DeviceDepthState* state) override { m_DepthState = state; }
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                 int depth, int dimension, int format,
                                                 uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                 int dimension, int depthFormat,
                                                 uint32_t createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int cubeFace) override;
    void DeleteTexture(TextureID texture) override { ForgetNativeTexture(texture); }
    intptr_t GetNativeTexturePointer(TextureID texture) const override
    {
        return LookUpNativeTexture(texture);
    }
    bool ShouldPresentImmediately() const override { return true; }
    void BeginFrame() override { m_InsideFrame = true; }
    void EndFrame() override { m_InsideFrame = false; }
    // Runs the presented-frame hook, as the OpenGL ES devices do.
    void PresentToDisplay() override;
    bool IsValidState() const override { return true; }
    void FinishRendering() override {}

    const DeviceDepthState* GetCurrentDepthState() const { return m_DepthState; }
    int GetPresentedFrameCount() const { return m_PresentedFrames; }

    // Called with the device after each presented frame (the platform layer's hook).
    typedef void (*FramePresentedHook)(GfxDevice& device);
    static void SetFramePresentedHook(FramePresentedHook hook);

  private:
    const DeviceDepthState* m_DepthState = nullptr;
    int m_PresentedFrames = 0;
};
