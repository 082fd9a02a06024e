#pragma once

// The lights as the render loops use them: one record per light of the frame, the choice of
// lights per object (main directional light, further pixel lights, vertex lights) and their
// set-up on the device for the base, additive and vertex-lit passes. A block of chosen lights is
// kept in one shared pointer buffer and referred to by offset, so choosing allocates nothing per
// object once the buffer has grown.

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class GfxDevice;

enum RenderLoopLightType : int
{
    kRenderLightSpot = 0,
    kRenderLightDirectional = 1,
    kRenderLightPoint = 2,
};

struct RenderLoopLight
{
    int type = kRenderLightDirectional;
    // Colour times intensity.
    ColorRGBAf color{1.0f, 1.0f, 1.0f, 1.0f};
    Vector3f position;
    // The way the light shines (directional and spot).
    Vector3f direction{0.0f, 0.0f, 1.0f};
    float range = 10.0f;
    float spotAngle = 30.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    bool castsShadows = false;
};

// The lights chosen for one object: count fields, then the pointers in the shared buffer at
// 'first' (main light excluded): pixel lights first, then vertex lights.
struct ObjectLightsBlock
{
    const RenderLoopLight* mainLight = nullptr;
    int pixelCount = 0;
    int vertexCount = 0;
    uint32_t first = 0;
};

// At most four vertex lights in a base pass, eight per vertex-lit object.
constexpr int kMaxForwardVertexLights = 4;
constexpr int kMaxVertexLitLights = 8;

// Chooses the lights reaching the bounds on the layer: the brightest directional light is the
// main light (when pixelLightCount > 0), the next pixelLightCount - 1 lights by importance are
// pixel lights (none when noAddPass), up to maxVertexLights more are vertex lights. Appends the
// pointers to 'buffer'.
ObjectLightsBlock ChooseObjectLights(const RenderLoopLight* lights, int lightCount, const AABB& bounds,
                                     int layer, int pixelLightCount, bool noAddPass, int maxVertexLights,
                                     dynamic_array<const RenderLoopLight*>& buffer);
// All of an object's lights as vertex lights (the vertex-lit loop).
ObjectLightsBlock ChooseVertexLitLights(const RenderLoopLight* lights, int lightCount, const AABB& bounds,
                                        int layer, dynamic_array<const RenderLoopLight*>& buffer);

// Equal main light, counts and pointers.
bool SameObjectLights(const ObjectLightsBlock& a, const ObjectLightsBlock& b,
                      const dynamic_array<const RenderLoopLight*>& buffer);

// _LightColor0 and _WorldSpaceLightPos0 from the main light (black without one), the
// vorna_4Light* vectors and vorna_LightColor0-3 from the vertex lights.
void SetupForwardBaseLights(GfxDevice& device, const ObjectLightsBlock& block,
                            const dynamic_array<const RenderLoopLight*>& buffer);
// One additive light: _LightColor0 (times fade), _WorldSpaceLightPos0 (w 0 for directional) and
// _LightMatrix0, world to light space scaled by the range.
void SetupForwardAddLight(GfxDevice& device, const RenderLoopLight& light, float fade);
// The device's fixed-function lights from the block's lights (indices past the device's
// limit are ignored by it), the rest off.
void SetupVertexLights(GfxDevice& device, const ObjectLightsBlock& block,
                       const dynamic_array<const RenderLoopLight*>& buffer);
// Ambient (sRGB, linearised when asked) times 0.5 to the device.
void SetupAmbient(GfxDevice& device, const ColorRGBAf& ambient, bool linear);
