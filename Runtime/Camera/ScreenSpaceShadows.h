#pragma once

// The main directional light's shadow collected into a screen-size texture: every object of the
// forward loop inside the shadow range draws its shader's collector pass, which compares its
// pixels with the light's map; receivers then read their pixel of the texture. Used by the
// forward loop on devices that collect shadows in screen space; soft shadows are blurred.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstddef>
#include <cstdint>

class Light;
class RenderTexture;
struct RenderLoopState;
struct RenderQueueEntry;
struct ShadowLightCullData;

struct ShadowCollectorKey
{
    // Bits 16-31 the mesh ID's low 16 bits, 14-15 the transform type's low 2 bits, 0-13 the depth.
    uint32_t key;
    uint32_t collectorHash;
    uint32_t entry;
};

// depth: the 14-bit normalised depth of the bounds centre.
uint32_t MakeShadowCollectorKey(int meshID, int transformType, uint32_t depth);
// One key per receiver (entry index of list) whose shader has a collector pass, sorted by
// collector hash, then key; returns the count written to out (room for every receiver).
size_t BuildShadowCollectorKeys(const dynamic_array<RenderQueueEntry>& list,
                                const dynamic_array<uint32_t>& receivers, const Matrix4x4f& worldToClip,
                                ShadowCollectorKey* out);

struct ScreenSpaceShadowInput
{
    const dynamic_array<RenderQueueEntry>* list = nullptr;
    const dynamic_array<uint32_t>* receivers = nullptr;
    const Light* light = nullptr;
    // World to shadow texture per cascade.
    const Matrix4x4f* matrices = nullptr;
    const ShadowLightCullData* cascades = nullptr;
    bool soft = false;
    bool dualLightmaps = false;
    bool clear = false;
};

// Draws the collection into a temporary texture of the camera's size and gives the shadow map
// back to the pool; returns the texture (blurred for a soft light), or the map itself when no
// texture could be taken.
RenderTexture* CollectScreenSpaceShadows(RenderLoopState& state, RenderTexture* shadowMap,
                                         const ScreenSpaceShadowInput& input);
