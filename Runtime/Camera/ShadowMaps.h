#pragma once

// The shadow map of one light for one camera: its size and format, the casters found for it, the
// light's views (one for a spot light, six cube faces for a point light, one to four cascades for
// a directional light) and the world-to-shadow matrices receivers sample with.

#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Core/Math/Rectf.h"

class BaseRenderer;
class RenderTexture;
struct ActiveLight;
struct ShadowLightCullData;

// What the size rule reads of the device.
struct ShadowMapLimits
{
    int maxRenderTextureSize = 4096;
    int maxCubeMapSize = 1024;
    float videoMemoryMB = 0.0f;
};

// The side of a light's map before the memory budget: viewWidth and viewHeight in pixels, the
// light's screen rect in viewport units, shift = 3 - resolution.
int CalculateShadowMapSize(int lightType, float viewWidth, float viewHeight, const Rectf& lightRect,
                           int shift, const ShadowMapLimits& limits);
// Halves width and height until the map's estimated size fits the budget (both KB); false when a
// side would end below 5.
bool FitShadowMapToBudget(int& width, int& height, int colorFormat, bool cube, int64_t budgetKB);
// 30% of the video memory left after the device's render textures, in KB.
int64_t GetShadowMapBudgetKB();

// Texture coordinates from clip space: scale and offset 0.5.
Matrix4x4f GetShadowTextureBiasMatrix();

// Renders the light's map; null (nothing held) when there is no receiver, no caster, no room or
// no texture. outMatrices: world to shadow texture per cascade; entries from the cascade count on
// are zeroed, spot lights write entry 0, point lights none.
RenderTexture* RenderShadowMap(ShadowLightCullData& data, const ActiveLight& light,
                               const MinMaxAABB& receiverBounds, Matrix4x4f outMatrices[4]);
// 14 bits of z/w of a point through a world-to-clip matrix: 0 at the near plane (and before it),
// 0x3FFF at or past the far one.
uint32_t QuantizeShadowDepth(const Matrix4x4f& worldToClip, const Vector3f& center);
// Brings the renderer's transform information up to date when its transform or bounds changed.
void RefreshTransform(BaseRenderer& renderer);
// Draws the casters whose mask has bit index set with the current view and projection.
void RenderShadowCasters(int index, const dynamic_array<ShadowCaster>& casters,
                         const dynamic_array<ShadowCasterPart>& parts, const ShadowCullData& data);
