#pragma once

// Full-screen blits between textures: a material's passes drawn over the whole target with the
// source as _MainTex. Used by the image-filter chain and by render loops. Main thread.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class Material;
class RenderTexture;

class Graphics
{
  public:
    // pass -1 draws every pass; a pass outside the material logs "Invalid pass number for
    // Graphics.Blit" and draws nothing. With setTarget (or a multisampled target active) the
    // destination (null: the back buffer) becomes the target first.
    static void Blit(RenderTexture* source, RenderTexture* destination, Material* material, int pass,
                     bool setTarget);
    // Blit with the "Hidden/BlitCopy" material (made on first use), every pass, target set.
    static void BlitCopy(RenderTexture* source, RenderTexture* destination);
    // The surfaces a blit into the texture draws to: inside a filter, the final destination of the
    // source's size keeps the source's depth; null gives the back buffer's.
    static void GetBlitTargetSurfaces(RenderTexture* texture, RenderSurfaceHandle& color,
                                      RenderSurfaceHandle& depth);
    static void SetBlitTarget(RenderTexture* texture, uint32_t flags);
    // The "Hidden/BlitCopy" material, or null when its shader is not among the built-in resources.
    static Material* GetBlitCopyMaterial();
};

// One immediate quad over (0, 0)..(1, 1) at depth 0.1, texture coordinates up to (u, v), flipped
// vertically when asked.
void DrawFullScreenQuad(bool flip, float u, float v);
