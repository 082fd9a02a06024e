#pragma once
// The render loops' answers to the shader runtime (ShaderRenderServices.h): the scene's fog mode,
// whether passes send their stencil state (not while the light pre-pass owns the stencil), and,
// for grab passes, the render manager's current camera, the active render texture and the
// temporary render-texture pool. The cameras module provides it. Main thread.

#include "Runtime/Shaders/ShaderRenderServices.h"

class CameraShaderRenderServices final : public IShaderRenderServices
{
  public:
    int GetGlobalFogMode() override;
    bool IsPassStencilEnabled() override;
    bool AreRenderTexturesEnabled() override;
    bool GetCurrentCamera(ShaderGrabCamera& camera) override;
    bool GetActiveRenderTextureSize(int& width, int& height) override;
    RenderTexture* GetTemporaryTexture(int width, int height, int depthFormat, int colorFormat) override;
    void ReleaseTemporaryTexture(RenderTexture* texture) override;
    void GrabPixels(RenderTexture* texture, int x, int y, int width, int height) override;
    void SetGlobalGrabTexture(int nameID, RenderTexture* texture) override;
};
