/*
 * Serves a shader's grab pass by passing each request on to the render settings, the render
 * manager, the render texture class or the temporary buffer pool, and keeps no state of its own. A
 * grab takes its size from the current camera or the active render texture, borrows a temporary
 * texture, copies pixels into it, publishes it under a global name and gives it back. The two size
 * queries return false with their outputs untouched when there is no camera or no active texture.
 */
#include "Runtime/Camera/CameraShaderRenderServices.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"
#include "Runtime/Textures/Texture.h"

int CameraShaderRenderServices::GetGlobalFogMode()
{
    return RenderSettings::GetCurrentFogMode();
}

bool CameraShaderRenderServices::IsPassStencilEnabled()
{
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::IsPassStencilEnabled();
}

bool CameraShaderRenderServices::AreRenderTexturesEnabled()
{
    return RenderTexture::IsEnabled();
}

bool CameraShaderRenderServices::GetCurrentCamera(ShaderGrabCamera& grab)
{
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera == nullptr)
        return false;
    const Rectf pixels = camera->GetPixelRect();
    grab.pixelRect[0] = pixels.x;
    grab.pixelRect[1] = pixels.y;
    grab.pixelRect[2] = pixels.width;
    grab.pixelRect[3] = pixels.height;
    // A camera drawing into a texture grabs all of it; one on the screen its own rectangle.
    if (const RenderTexture* target = camera->GetCurrentTargetTexture())
    {
        // A 512 by 256 target gives (0, 0, 512, 256), even when the camera's own rectangle covers
        // only part of it.
        grab.screenViewportRect[0] = grab.screenViewportRect[1] = 0.0f;
        grab.screenViewportRect[2] = (float)target->GetWidth();
        grab.screenViewportRect[3] = (float)target->GetHeight();
    }
    else
        for (int i = 0; i < 4; ++i)
            grab.screenViewportRect[i] = grab.pixelRect[i];
    grab.hdr = camera->GetUsingHDR();
    grab.projection = camera->GetProjectionMatrix();
    return true;
}

bool CameraShaderRenderServices::GetActiveRenderTextureSize(int& width, int& height)
{
    const RenderTexture* active = RenderTexture::GetActive();
    if (active == nullptr)
        return false;
    width = active->GetWidth();
    height = active->GetHeight();
    return true;
}

RenderTexture* CameraShaderRenderServices::GetTemporaryTexture(int width, int height, int depthFormat,
                                                               int colorFormat)
{
    TempBufferPool* pool = GetTempBufferPool();
    // Null when there is no pool. The release, grab and publish methods below each ignore a null
    // texture, so a caller can pass this result on unchecked.
    return pool != nullptr ? pool->GetTempBuffer(width, height, depthFormat, colorFormat, 0) : nullptr;
}

void CameraShaderRenderServices::ReleaseTemporaryTexture(RenderTexture* texture)
{
    if (TempBufferPool* pool = GetTempBufferPool(); pool != nullptr && texture != nullptr)
        pool->ReleaseTempBuffer(texture);
}

void CameraShaderRenderServices::GrabPixels(RenderTexture* texture, int x, int y, int width, int height)
{
    if (texture == nullptr)
        return;
    texture->GrabPixels(x, y, width, height);
    Texture::CorrectVerticalTexelSize(texture, true);
}

void CameraShaderRenderServices::SetGlobalGrabTexture(int nameID, RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    texture->SetFilterMode(1);
    SetGlobalTextureProperty(texture, nameID);
}
