/*
 * Draws one movie frame over a cleared back buffer. Draw sends the frame's pixels to a texture
 * when they are new, asks ComputeMovieRect where the picture goes and hands both to the quad. The
 * texture and the quad belong to the device last drawn with; Release drops them, and Draw calls it
 * by itself when it is given another device.
 */
#include "Classes/Vorna/MovieView.h"

#include "Classes/Vorna/MoviePlayerController.h"
#include "Platform/Media/MediaSource.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Textures/Image/TextureFormat.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kFilterBilinear = 1;
constexpr int kWrapClamp = 1;

} // namespace

MovieRect ComputeMovieRect(int scalingMode, float movieW, float movieH, float screenW, float screenH)
{
    MovieRect rect;
    // An unknown or empty size gives an all-zero rectangle and keeps the divisions below from
    // dividing by zero.
    if (movieW <= 0.0f || movieH <= 0.0f || screenW <= 0.0f || screenH <= 0.0f)
        return rect;
    float width = screenW, height = screenH;
    switch (scalingMode)
    {
    case kMovieScalingNone:
        width = movieW;
        height = movieH;
        break;
    case kMovieScalingFill:
        break;
    case kMovieScalingAspectFill:
    {
        // The larger ratio covers the screen. A 1920x1080 movie on 1024x768 has ratios 0.533 and
        // 0.711, so it becomes about 1365x768 and x is about -171, cutting both sides equally.
        const float scale = std::max(screenW / movieW, screenH / movieH);
        width = movieW * scale;
        height = movieH * scale;
        break;
    }
    default:
    {
        // The smaller ratio keeps the whole picture. The same movie becomes 1024x576 with y at 96,
        // leaving bars above and below.
        const float scale = std::min(screenW / movieW, screenH / movieH);
        width = movieW * scale;
        height = movieH * scale;
        break;
    }
    }
    rect.x = (screenW - width) * 0.5f;
    rect.y = (screenH - height) * 0.5f;
    rect.width = width;
    rect.height = height;
    return rect;
}

MovieView::~MovieView()
{
    Release();
}

void MovieView::Release()
{
    // The texture can be deleted only through the device that made it. If that device is gone or
    // replaced, the pointer is compared but not followed, and the name is just forgotten.
    const bool deviceLives = m_Device && HasGfxDevice() && GetGfxDevicePtr() == m_Device;
    if (deviceLives && m_Texture)
        m_Device->DeleteTexture(m_Texture);
    m_Quad.Release();
    m_Device = nullptr;
    m_Texture = 0;
    m_TextureWidth = m_TextureHeight = 0;
    m_UploadedFrame = -1;
}

void MovieView::Draw(GfxDevice& device, const MediaFrame* frame, int frameNumber,
                     const ColorRGBAf& background, int scalingMode, int width, int height)
{
    if (m_Device != &device)
        Release();
    m_Device = &device;
    RenderSurfaceHandle color = device.GetBackBufferColorSurface();
    device.SetRenderTargets(1, &color, device.GetBackBufferDepthSurface(), 0, -1);
    device.SetViewport(0, 0, width, height);
    device.DisableScissor();
    const float clear[4] = {background.r, background.g, background.b, background.a};
    device.Clear(kGfxClearColor | kGfxClearDepth, clear, 1.0f, 0);
    // The upload trusts the byte count, so a frame whose buffer is not exactly 4 bytes a pixel
    // leaves only the background.
    if (!frame || frame->width <= 0 || frame->height <= 0 ||
        frame->bgra.size() != (size_t)frame->width * (size_t)frame->height * 4)
        return;
    if (!m_Texture)
        m_Texture = device.CreateTextureID();
    // Pixels changed under the same number and size would not be uploaded.
    if (frameNumber != m_UploadedFrame || frame->width != m_TextureWidth || frame->height != m_TextureHeight)
    {
        device.UploadTexture2D(m_Texture, kTexDim2D, frame->bgra.data(), (int)frame->bgra.size(),
                               frame->width, frame->height, kTexFormatBGRA32, 1, 0, 0, 0, 0);
        device.SetTextureParams(m_Texture, kTexDim2D, kFilterBilinear, kWrapClamp, 1, false, 0);
        m_TextureWidth = frame->width;
        m_TextureHeight = frame->height;
        m_UploadedFrame = frameNumber;
    }
    const MovieRect rect =
        ComputeMovieRect(scalingMode, (float)frame->width, (float)frame->height, (float)width, (float)height);
    // The frame's rows run top down: its first row is at the rectangle's top.
    m_Quad.Draw(device, m_Texture, rect.x, rect.y, rect.width, rect.height, width, height, true);
}
