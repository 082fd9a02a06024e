#pragma once

// One sub-mesh of one near tree. Made once per tree by the tree renderer and reused every frame
// with new properties; its storage belongs to the tree renderer, so deleting it frees nothing.

#include "Runtime/Camera/MeshIntermediateRenderer.h"

class TreeMeshIntermediateRenderer : public MeshIntermediateRenderer
{
  public:
    void DeleteRenderer() override {}
    void SetLayer(int layer) { m_Layer = layer < 32 ? layer : 0; }
};
