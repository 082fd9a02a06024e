#include "Runtime/Camera/CullingOutput.h"

#include "Runtime/Camera/RendererScene.h"

CullingOutput::CullingOutput()
    : visible{dynamic_array<int>(MemoryLabel::TempAlloc), dynamic_array<int>(MemoryLabel::TempAlloc),
              dynamic_array<int>(MemoryLabel::TempAlloc), dynamic_array<int>(MemoryLabel::TempAlloc),
              dynamic_array<int>(MemoryLabel::TempAlloc)},
      visibleObjects(MemoryLabel::TempAlloc), lodMasks(MemoryLabel::TempAlloc),
      lodFades(MemoryLabel::TempAlloc), activeLights(MemoryLabel::TempAlloc),
      perObjectLightIndices(MemoryLabel::TempAlloc), perObjectLightOffsets(MemoryLabel::TempAlloc)
{
    GetRendererScene().AttachCullingOutput(this);
}

CullingOutput::~CullingOutput()
{
    GetRendererScene().DetachCullingOutput(this);
}
