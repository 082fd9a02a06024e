#pragma once

// The result of culling one camera: per node range the visible node indices in node order, and
// one record per visible object for the render loops.

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Core/Memory/DynamicArray.h"

struct VisibleNode
{
    TransformInfo transformInfo;
    BaseRenderer* renderer = nullptr;
};

struct CullingOutput
{
    CullingOutput();
    ~CullingOutput();
    CullingOutput(const CullingOutput&) = delete;
    CullingOutput& operator=(const CullingOutput&) = delete;

    dynamic_array<int> visible[kCullingRangeCount];
    dynamic_array<VisibleNode> visibleObjects;
    dynamic_array<uint8_t> lodMasks;
    dynamic_array<float> lodFades;
    bool culled = false;
};
