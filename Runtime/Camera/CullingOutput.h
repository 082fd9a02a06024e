#pragma once

// The result of culling one camera: per node range the visible node indices in node order, and
// one record per visible object for the render loops.

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/ShadowedLight.h"
#include "Runtime/Core/Memory/DynamicArray.h"

struct VisibleNode
{
    TransformInfo transformInfo;
    BaseRenderer* renderer = nullptr;
    // The LOD cross-fade of the node's group; 0.999 (no fade) outside a group.
    float lodFade = 0.999f;
};

class Shader;

struct CullingOutput
{
    // Outputs made and dropped within a frame use the temporary allocator; one kept across frames
    // (the render manager's) names a heap label and is emptied with Clear.
    explicit CullingOutput(MemoryLabel label = MemoryLabel::TempAlloc);
    ~CullingOutput();
    // Empty and not culled, the storage kept.
    void Clear();
    CullingOutput(const CullingOutput&) = delete;
    CullingOutput& operator=(const CullingOutput&) = delete;

    dynamic_array<int> visible[kCullingRangeCount];
    dynamic_array<VisibleNode> visibleObjects;
    dynamic_array<uint8_t> lodMasks;
    dynamic_array<float> lodFades;
    // Drawing with a replacement shader: the sub-shader is chosen by the value of this tag in
    // each material shader's active sub-shader (no tag given: sub-shader 0 for every material).
    Shader* replacementShader = nullptr;
    int replacementTag = -1;
    bool replacementTagGiven = false;
    // The rendering path resolved at culling.
    int renderingPath = 1;
    bool culled = false;
    // The camera's lights, and per visible object i its light indices
    // perObjectLightIndices[perObjectLightOffsets[i] .. perObjectLightOffsets[i + 1]).
    ActiveLights activeLights;
    dynamic_array<int> perObjectLightIndices;
    dynamic_array<int> perObjectLightOffsets;
    // The shadow-casting lights among them (while the quality level has shadows); each such
    // active light's shadowInfo points at its entry, which stays put until the next culling.
    dynamic_array<ShadowedLight> shadowedLights;
    // What the camera culled with, and the shadow record made from it (when shadows were asked).
    CullingParameters cullingParameters;
    ShadowCullData shadowCullData;
    bool hasShadowCullData = false;
};
