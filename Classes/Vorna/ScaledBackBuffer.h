#pragma once
// The 2.0 device's rendering at a size other than the screen's (the settings or a script ask for
// one): a render texture of that size and its depth, made the device's back buffer, so the engine
// draws its frames into it; at present the frame is read where screenshots and written frames
// read it, at the rendering size, and the texture is drawn over the whole screen (bilinear) into
// the host's framebuffer. At the screen's own size there is no target and the engine draws
// straight into the screen. The 3.0 device's surface does the same with a blit (GlesHelper).
// Main thread, with the device's context current.
#include "Classes/Vorna/ScreenTextureQuad.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <functional>

class GfxDevice;

class ScaledBackBuffer
{
  public:
    ScaledBackBuffer() = default;
    ~ScaledBackBuffer() { Release(); }
    ScaledBackBuffer(const ScaledBackBuffer&) = delete;
    ScaledBackBuffer& operator=(const ScaledBackBuffer&) = delete;

    // The rendering size width x height over a screen of screenW x screenH (0 or below: the
    // screen's); the colour and depth bits of the target. False when the device cannot make the
    // target (it then draws at the screen size).
    bool Resize(GfxDevice& device, int width, int height, int screenW, int screenH, bool use32BitColor,
                bool use24BitDepth);
    bool IsActive() const { return m_Color != nullptr; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // frameResolved runs with the target bound, then the target is drawn over the screen; the
    // screen is the bound target after it, the back buffer the target again for the next frame.
    void Present(const std::function<void()>& frameResolved);
    // The device's own back buffer again; the target and the program go (the device must live).
    void Release();

  private:
    GfxDevice* m_Device = nullptr;
    RenderSurfaceHandle m_Color = nullptr;
    RenderSurfaceHandle m_Depth = nullptr;
    // The device's own back-buffer surfaces, over the screen.
    RenderSurfaceHandle m_ScreenColor = nullptr;
    RenderSurfaceHandle m_ScreenDepth = nullptr;
    TextureID m_Texture = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_ScreenW = 0;
    int m_ScreenH = 0;
    bool m_Use32BitColor = true;
    bool m_Use24BitDepth = true;
    ScreenTextureQuad m_Quad;
};
