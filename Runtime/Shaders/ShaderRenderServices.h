#pragma once

// What the shader runtime asks of the render loops, cameras and render textures, which live in
// subsystems above it. The null form answers "no fog, no stencil pass, no render textures, no
// camera", so grab passes are unsupported and draw nothing; the cameras module provides the
// working form (CameraShaderRenderServices). Main thread.

#include "Runtime/Core/Math/Matrix4x4f.h"

class RenderTexture;

// The current camera as a grab pass reads it.
struct ShaderGrabCamera
{
    float pixelRect[4] = {};          // x, y, width, height in pixels
    float screenViewportRect[4] = {}; // x, y, width, height of the camera's screen rectangle
    bool hdr = false;
    Matrix4x4f projection;
};

class IShaderRenderServices
{
  public:
    virtual ~IShaderRenderServices() = default;

    // The scene's fog mode (0 off, 1 linear, 2 exp, 3 exp2).
    virtual int GetGlobalFogMode() { return 0; }
    // Whether passes send their stencil state.
    virtual bool IsPassStencilEnabled() { return false; }

    virtual bool AreRenderTexturesEnabled() { return false; }
    // False when no camera is rendering.
    virtual bool GetCurrentCamera(ShaderGrabCamera& camera)
    {
        (void)camera;
        return false;
    }
    // False while drawing to the screen.
    virtual bool GetActiveRenderTextureSize(int& width, int& height)
    {
        (void)width;
        (void)height;
        return false;
    }
    // A temporary render texture of the pool, or null.
    virtual RenderTexture* GetTemporaryTexture(int width, int height, int depthFormat, int colorFormat)
    {
        (void)width;
        (void)height;
        (void)depthFormat;
        (void)colorFormat;
        return nullptr;
    }
    virtual void ReleaseTemporaryTexture(RenderTexture* texture) { (void)texture; }
    // Copies the rectangle of the current render target into the texture and corrects its
    // vertical texel size for flipped targets.
    virtual void GrabPixels(RenderTexture* texture, int x, int y, int width, int height)
    {
        (void)texture;
        (void)x;
        (void)y;
        (void)width;
        (void)height;
    }
    // Bilinear filtering, then the texture bound as the global texture property of the name.
    virtual void SetGlobalGrabTexture(int nameID, RenderTexture* texture)
    {
        (void)nameID;
        (void)texture;
    }
};

IShaderRenderServices& GetShaderRenderServices();
// Null puts the null form back; returns the previous one.
IShaderRenderServices* SetShaderRenderServices(IShaderRenderServices* services);
