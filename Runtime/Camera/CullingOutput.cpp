/*
 * Registers each culling result with the renderer scene for as long as the result exists, the
 * constructor attaching it and the destructor detaching it. Clear empties an output for reuse
 * between cullings and leaves it attached.
 */
#include "Runtime/Camera/CullingOutput.h"

#include "Runtime/Camera/RendererScene.h"

CullingOutput::CullingOutput(MemoryLabel label)
    : visible{dynamic_array<int>(label), dynamic_array<int>(label), dynamic_array<int>(label),
              dynamic_array<int>(label), dynamic_array<int>(label)},
      visibleObjects(label), lodMasks(label), lodFades(label), activeLights(label),
      perObjectLightIndices(label), perObjectLightOffsets(label), shadowedLights(label)
{
    GetRendererScene().AttachCullingOutput(this);
}

void CullingOutput::Clear()
{
    for (dynamic_array<int>& list : visible)
        list.clear();
    visibleObjects.clear();
    lodMasks.clear();
    lodFades.clear();
    activeLights.Clear();
    perObjectLightIndices.clear();
    perObjectLightOffsets.clear();
    shadowedLights.clear();
    // These values repeat the defaults in the header and must stay in step with them. The culling
    // parameters and the shadow record keep their old contents; hasShadowCullData being false
    // marks the record as not current.
    replacementShader = nullptr;
    replacementTag = -1;
    replacementTagGiven = false;
    renderingPath = 1;
    culled = false;
    hasShadowCullData = false;
}

CullingOutput::~CullingOutput()
{
    GetRendererScene().DetachCullingOutput(this);
}
