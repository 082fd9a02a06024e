#pragma once

// A camera's lights that survived culling, in a fixed order: the main light (when there is
// one), the other directional lights in light-manager order, on-screen spots, on-screen points,
// off-screen spots, off-screen points. Rebuilt for every camera render.

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class Light;
struct ShadowedLight;

struct ActiveLight
{
    Light* light = nullptr;
    // The light's entry in the camera's list of shadow-casting lights; null without shadows.
    ShadowedLight* shadowInfo = nullptr;
    bool insideShadowRange = false;
    bool visible = false;
    // 2 for area lights, the light's lightmapping mode when it was baked, else 0.
    int lightmapMode = 0;
    uint32_t cullingMask = 0;
    bool intersectsNear = false;
    bool intersectsFar = false;
    AABB bounds;
    // Viewport units; directional (0, 0, 1, 1), off-screen zero.
    Rectf screenRect;
    bool hasCookie = false;
    int renderMode = 0;
    int type = 0;
    bool offScreen = false;
    float fade = 1.0f;
};

struct ActiveLights
{
    explicit ActiveLights(MemoryLabel label = MemoryLabel::TempAlloc) : lights(label) {}

    void Clear()
    {
        lights.clear();
        hasMainLight = false;
        numDirLights = numOnscreenSpotLights = numOnscreenPointLights = 0;
        numOffscreenSpotLights = numOffscreenPointLights = 0;
    }
    int GetCount() const { return static_cast<int>(lights.size()); }
    // Index of the first off-screen record (records from here on are off-screen).
    int GetFirstOffscreenIndex() const
    {
        return numDirLights + numOnscreenSpotLights + numOnscreenPointLights;
    }
    const ActiveLight* GetMainLight() const { return hasMainLight ? &lights[0] : nullptr; }

    dynamic_array<ActiveLight> lights;
    bool hasMainLight = false;
    // Directional records, the main light included.
    int numDirLights = 0;
    int numOnscreenSpotLights = 0;
    int numOnscreenPointLights = 0;
    int numOffscreenSpotLights = 0;
    int numOffscreenPointLights = 0;
};
