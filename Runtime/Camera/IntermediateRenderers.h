#pragma once

// A list of one-frame renderers (the scene's, drawn by every camera, or one camera's): scene
// nodes and the world bounds each had when it was added, as culling reads them.

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Memory/DynamicArray.h"

class IntermediateRenderer;

class IntermediateRenderers
{
  public:
    IntermediateRenderers();
    ~IntermediateRenderers() { Resize(0); }
    IntermediateRenderers(const IntermediateRenderers&) = delete;
    IntermediateRenderers& operator=(const IntermediateRenderers&) = delete;

    void Add(IntermediateRenderer* renderer, int layer);
    // Deletes the renderers of entries count and above.
    void Resize(size_t count);
    size_t GetCount() const { return m_Nodes.size(); }
    const SceneNode& GetNode(size_t index) const { return m_Nodes[index]; }
    const AABB& GetBounds(size_t index) const { return m_Bounds[index]; }
    SceneNodeRange GetRange() const;

  private:
    dynamic_array<SceneNode> m_Nodes;
    dynamic_array<AABB> m_Bounds;
};

// The scene's list, emptied once a frame after every camera has rendered.
IntermediateRenderers& GetSceneIntermediateRenderers();
