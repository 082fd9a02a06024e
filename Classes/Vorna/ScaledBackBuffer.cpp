/*
 * Lets the game render at a size other than the screen's by swapping the device's back buffer for
 * an off-screen target, then stretching that over the screen. Resize builds or drops the target,
 * Present draws it to the screen once a frame, and Release gives the device its own surfaces back.
 * A null m_Color means there is no target and the game draws straight to the screen.
 */
#include "Classes/Vorna/ScaledBackBuffer.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
// Render-texture colour formats and depth formats of the device.
constexpr int kTargetFormatARGB32 = 0;
constexpr int kTargetFormatRGB565 = 4;
constexpr int kTargetDepth16 = 1;
constexpr int kTargetDepth24 = 2;
constexpr int kScaledFilterBilinear = 1;
constexpr int kScaledWrapClamp = 1;
} // namespace

void ScaledBackBuffer::Release()
{
    // The surfaces belong to the device that made them. If it is gone or has been replaced, the
    // handles are just forgotten and no call is made on it.
    const bool deviceLives = m_Device && HasGfxDevice() && GetGfxDevicePtr() == m_Device;
    if (deviceLives && m_Color)
    {
        // The screen's surfaces go back first, so the device is not left bound to surfaces about
        // to be destroyed.
        m_Device->SetBackBufferSurfaces(m_ScreenColor, m_ScreenDepth);
        m_Device->SetRenderTargets(1, &m_ScreenColor, m_ScreenDepth, 0, -1);
        m_Device->DestroyRenderSurface(m_Color);
        m_Device->DestroyRenderSurface(m_Depth);
    }
    if (deviceLives)
        m_Quad.Release();
    m_Color = m_Depth = m_ScreenColor = m_ScreenDepth = nullptr;
    m_Texture = 0;
    m_Width = m_Height = 0;
    m_Device = nullptr;
}

// True means the requested size is in effect, with or without a target. On false the old target is
// already gone and drawing goes directly to the screen.
bool ScaledBackBuffer::Resize(GfxDevice& device, int width, int height, int screenW, int screenH,
                              bool use32BitColor, bool use24BitDepth)
{
    // A size that is not positive stands for the screen's own, which needs no target.
    if (width <= 0 || height <= 0)
    {
        width = screenW;
        height = screenH;
    }
    const bool screenSize = width == screenW && height == screenH;
    // An unchanged target is kept and only the screen size is updated: a 1280x720 target survives
    // a screen going from 1920x1080 to 1136x640, and Present stretches it to the new size.
    if (m_Device == &device && m_Color && width == m_Width && height == m_Height &&
        use32BitColor == m_Use32BitColor && use24BitDepth == m_Use24BitDepth)
    {
        m_ScreenW = screenW;
        m_ScreenH = screenH;
        return true;
    }
    Release();
    if (screenSize)
        return true;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // The 16-bit format is used only when 32-bit colour was not asked for and the device supports
    // it.
    const int format = !use32BitColor && caps.renderTextureFormats[kTargetFormatRGB565] ? kTargetFormatRGB565
                                                                                        : kTargetFormatARGB32;
    m_Device = &device;
    // Read after Release, which has put the real screen surfaces back; earlier these could be the
    // old target's own.
    m_ScreenColor = device.GetBackBufferColorSurface();
    m_ScreenDepth = device.GetBackBufferDepthSurface();
    m_Texture = device.CreateTextureID();
    m_Color = device.CreateRenderColorSurface(m_Texture, width, height, 1, 1, kTexDim2D, format, 0);
    m_Depth = device.CreateRenderDepthSurface(0, width, height, 1, kTexDim2D,
                                              use24BitDepth ? kTargetDepth24 : kTargetDepth16, 0);
    if (!m_Color || !m_Depth)
    {
        // With no colour surface the texture ID is deleted by itself; otherwise destroying the
        // surface is the only step, as in Release.
        if (!m_Color)
            device.DeleteTexture(m_Texture);
        device.DestroyRenderSurface(m_Color);
        device.DestroyRenderSurface(m_Depth);
        m_Color = m_Depth = nullptr;
        m_Texture = 0;
        m_Device = nullptr;
        return false;
    }
    device.SetTextureParams(m_Texture, kTexDim2D, kScaledFilterBilinear, kScaledWrapClamp, 1, false, 0);
    m_Width = width;
    m_Height = height;
    m_ScreenW = screenW;
    m_ScreenH = screenH;
    m_Use32BitColor = use32BitColor;
    m_Use24BitDepth = use24BitDepth;
    device.SetBackBufferSurfaces(m_Color, m_Depth);
    device.SetRenderTargets(1, &m_Color, m_Depth, 0, -1);
    return true;
}

// The callback runs while the full frame is still bound at its own size, before the stretch. It
// may be empty, and without a target it is all that happens here.
void ScaledBackBuffer::Present(const std::function<void()>& frameResolved)
{
    if (!m_Color)
    {
        if (frameResolved)
            frameResolved();
        return;
    }
    GfxDevice& device = *m_Device;
    device.SetRenderTargets(1, &m_Color, m_Depth, 0, -1);
    if (frameResolved)
        frameResolved();
    // The frame scaled over the whole screen.
    device.SetRenderTargets(1, &m_ScreenColor, m_ScreenDepth, 0, -1);
    device.SetViewport(0, 0, m_ScreenW, m_ScreenH);
    device.DisableScissor();
    m_Quad.Draw(device, m_Texture, 0.0f, 0.0f, (float)m_ScreenW, (float)m_ScreenH, m_ScreenW, m_ScreenH,
                false);
    // The next frame's back buffer is the off-screen target again, not the screen.
    device.SetBackBufferSurfaces(m_Color, m_Depth);
}
