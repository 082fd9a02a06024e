#pragma once

// The one rendering device of the process. Every subsystem that draws reaches the graphics API
// only through it. This interface holds the operations the player, the platform layer and the
// shell-owned surfaces use; the OpenGL ES devices implement them, GfxDeviceNull implements them
// as no-ops. Main thread only, except CreateTextureID and CreateSecondaryID (atomic).
//
// Frame protocol: IsValidState (else HandleInvalidState; false skips the frame), BeginFrame when
// not inside a frame, rendering, EndFrame, PresentFrame(0). ShouldPresentImmediately decides
// whether the frame is presented and the statistics reset right after rendering or at the start
// of the next step.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class GfxDevice
{
  public:
    GfxDevice();
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // Forget every cached render state so the next setters reach the API again.
    virtual void InvalidateState() = 0;
    // Around a native plug-in's render callback; the base invalidates the state.
    virtual void BeginPluginRendering() { InvalidateState(); }
    virtual void EndPluginRendering() { InvalidateState(); }
    virtual void SetOpaqueUserPointer(void* pointer) { m_OpaqueUserPointer = pointer; }

    // Clears the parts of the active target named by the flags, whatever the masks are.
    virtual void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) = 0;

    // Equal descriptions give the same object for the device's lifetime.
    virtual const DeviceDepthState* CreateDepthState(const GfxDepthStateDesc& desc);
    // The same object again does nothing.
    virtual void SetDepthState(const DeviceDepthState* state) = 0;

    virtual void SetWorldMatrix(const Matrix4x4f& matrix);
    // Also resets the world matrix to identity.
    virtual void SetViewMatrix(const Matrix4x4f& matrix);
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix);
    // The world-view matrix, view x world.
    virtual void GetMatrix(float out[16]) const;
    virtual const float* GetWorldMatrix() const { return m_WorldMatrix.GetPtr(); }
    virtual const float* GetViewMatrix() const { return m_ViewMatrix.GetPtr(); }
    virtual const float* GetProjectionMatrix() const { return m_ProjectionMatrix.GetPtr(); }
    virtual const float* GetDeviceProjectionMatrix() const { return m_ProjectionMatrix.GetPtr(); }

    virtual void SetViewport(int x, int y, int width, int height);
    virtual void GetViewport(int out[4]) const;
    virtual void SetScissorRect(int x, int y, int width, int height);
    virtual void DisableScissor() { m_ScissorEnabled = false; }
    virtual bool IsScissorEnabled() const { return m_ScissorEnabled; }
    virtual void GetScissorRect(int out[4]) const;

    virtual RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height,
                                                         int samples, int depth, int dimension, int format,
                                                         uint32_t createFlags) = 0;
    virtual RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height,
                                                         int samples, int dimension, int depthFormat,
                                                         uint32_t createFlags) = 0;
    // Null does nothing; the handle is cleared.
    virtual void DestroyRenderSurface(RenderSurfaceHandle& surface) = 0;
    // Counts a render-target change.
    virtual void SetRenderTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                  int mipLevel, int cubeFace) = 0;
    // The shell's back buffer: the device renders to this pair when no target is set.
    virtual void SetBackBufferSurfaces(RenderSurfaceHandle color, RenderSurfaceHandle depth);
    RenderSurfaceHandle GetBackBufferColorSurface() const { return m_BackBufferColor; }
    RenderSurfaceHandle GetBackBufferDepthSurface() const { return m_BackBufferDepth; }

    // A new ID (the first is 11); IDs are never reused. Any thread.
    virtual TextureID CreateTextureID();
    virtual void FreeTextureID(TextureID) {}
    // Records (or replaces) the native texture of an ID.
    virtual void RegisterNativeTexture(TextureID texture, intptr_t nativeTexture);
    // Forgets the ID's native texture; an unknown ID does nothing.
    virtual void DeleteTexture(TextureID texture) = 0;
    // 0 when the ID has no native texture.
    virtual intptr_t GetNativeTexturePointer(TextureID) const { return 0; }
    virtual intptr_t GetNativeTextureID(TextureID texture) const { return LookUpNativeTexture(texture); }

    virtual bool ShouldPresentImmediately() const = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentToDisplay() = 0;
    virtual void PresentFrame(int) { PresentToDisplay(); }
    virtual bool IsValidState() const = 0;
    virtual bool HandleInvalidState() { return true; }
    // Blocks until the GPU has finished all submitted work.
    virtual void FinishRendering() = 0;
    virtual uint32_t InsertCPUFence() { return 0; }
    virtual uint32_t GetNextCPUFence() const { return 0; }
    virtual void WaitOnCPUFence(uint32_t) {}

    virtual void ResetFrameStats();
    // The frame's start time from the engine clock.
    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    virtual void SaveStats() { m_SavedStats = m_Stats; }
    virtual void RestoreStats() { m_Stats = m_SavedStats; }

    virtual int GetDefaultRTFormat() const { return 0; }
    virtual int GetDefaultHDRRTFormat() const { return 2; }
    virtual int CreateSecondaryID();
    virtual void FreeSecondaryID(int) {}

    int GetRenderer() const { return m_Renderer; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    bool IsThreadable() const { return m_Threadable; }
    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }

    // The engine clock the frame statistics read; set once by the platform layer.
    typedef double (*FrameClock)();
    static void SetFrameClock(FrameClock clock);

  protected:
    intptr_t LookUpNativeTexture(TextureID texture) const;
    void ForgetNativeTexture(TextureID texture) { m_NativeTextures.erase(texture); }

    int m_Renderer = kGfxRendererNull;
    bool m_InsideFrame = false;
    bool m_Threadable = false;

  private:
    Matrix4x4f m_WorldMatrix;
    Matrix4x4f m_ViewMatrix;
    Matrix4x4f m_ProjectionMatrix;
    int m_Viewport[4] = {};
    int m_ScissorRect[4] = {};
    bool m_ScissorEnabled = false;
    void* m_OpaqueUserPointer = nullptr;
    RenderSurfaceHandle m_BackBufferColor = nullptr;
    RenderSurfaceHandle m_BackBufferDepth = nullptr;
    std::unordered_map<TextureID, intptr_t> m_NativeTextures;
    std::vector<std::unique_ptr<DeviceDepthState>> m_DepthStates;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
};

// The process-wide device; null before CreateGraphicsDevice succeeded.
GfxDevice& GetGfxDevice();
GfxDevice* GetGfxDevicePtr();
// The same device: rendering runs on the main thread.
GfxDevice& GetExecutingGfxDevice();
// Takes ownership; replaces (and destroys) any earlier device. Null clears it.
void SetGfxDevice(GfxDevice* device);
void DestroyGfxDevice();

// Makes the main display's device through the installed creator (the platform layer's
// CreateDeviceForMainContext) and stores it; false when none could be made.
typedef GfxDevice* (*GfxDeviceCreator)();
void SetGfxDeviceCreator(GfxDeviceCreator creator);
bool CreateGraphicsDevice();
