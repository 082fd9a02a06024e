#pragma once

// One visible renderer's material as the render loops queue it, and the queue ranges the loops
// split their lists by.

#include <cstdint>

class Material;
class Shader;
struct VisibleNode;

// 2500 itself is opaque.
constexpr int kRenderQueueOpaqueLast = 2500;
constexpr int kRenderQueueTransparentFirst = 2501;
constexpr int kRenderQueueEnd = 5000;

struct RenderQueueEntry
{
    Material* material = nullptr;
    int16_t queue = 0;
    uint16_t subsetIndex = 0;
    // -1 without a replacement shader.
    int16_t replacementSubShader = -1;
    uint16_t materialIndex = 0;
    uint16_t lightmapIndex = 255;
    int32_t staticBatchIndex = 0;
    // Minus the squared distance to the bounds centre (or the camera-space z when sorting by
    // view depth), minus the sorting fudge.
    float distance = 0.0f;
    float viewDepth = 0.0f;
    const VisibleNode* node = nullptr;
    Shader* shader = nullptr;
    // Low 16 bits the sorting-layer value, high 16 bits the sorting order.
    uint32_t sortingKey = 0;
    int32_t materialInstanceID = 0;
    int32_t shaderInstanceID = 0;
};
