#pragma once

#include <cstdint>

class BaseRenderer;

// One renderer in the scene, addressed by its handle (the node index).
struct SceneNode
{
    // Null for an empty slot, and for a node whose removal is pending.
    BaseRenderer* renderer = nullptr;
    int layer = 0;
    int occlusionIndex = -1;
    int lodGroupIndex = 0;
    // 0: not in a LOD group.
    uint32_t lodMask = 0;
    uint8_t needsWillRenderObject = 0;
    uint8_t boundsDirty = 0;
    uint8_t removalPending = 0;
};
