#pragma once

// The one set of renderers that cameras cull: flat parallel arrays of nodes, bounds and
// visibility states, addressed by handle. While the scene calls out to renderers and scripts
// (visibility events, OnWillRenderObject) the deferral counter is raised: additions are refused
// and removals are deferred. A deferred node forgets its renderer at once and carries its own
// pending flag, so later moves of nodes can never make a pending removal name another renderer.
// Main thread only.

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class BaseRenderer;
class JobScheduler;
struct CullingOutput;

enum SceneNodeState : uint8_t
{
    kNodeVisible = 1,
    kNodeWasVisible = 2,
    kNodeBecameVisibleSent = 4,
};

class RendererScene
{
  public:
    RendererScene() = default;
    ~RendererScene() = default;
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    // The new handle, or -1 while the deferral counter is raised.
    int AddRenderer(BaseRenderer* renderer);
    int AddNode(BaseRenderer* renderer, int layer, const AABB& bounds);
    // The renderer of the removed node; null (logged) for a handle outside the scene.
    BaseRenderer* RemoveRenderer(int handle);

    void UpdateDirtyBounds();
    void MarkBoundsDirty(int handle);
    // Without occlusion data there is nothing to rebuild; clears the flag.
    void RebuildIfNeeded();
    void SetOcclusionDirty();
    void ApplyPendingRemovals();
    bool HasPendingRemovals() const { return m_PendingRemovalCount != 0; }

    // Visibility bookkeeping after culling, then the became-visible events.
    void SetVisible(const CullingOutput& output);
    // Start of frame: became-invisible events; this frame's visibility becomes the previous one.
    void NotifyBecameInvisible();
    // true raises the deferral counter by one, false lowers it.
    void SetInsideRender(bool inside);
    bool IsDeferring() const { return m_DeferralCount > 0; }

    // Culling outputs alive on the stack; a renderer removed at once is dropped from them so a
    // loop never draws a renderer that left the scene (or was destroyed) after culling.
    void AttachCullingOutput(CullingOutput* output);
    void DetachCullingOutput(CullingOutput* output);

    int GetNodeCount() const { return static_cast<int>(m_Nodes.size()); }
    SceneNode& GetNode(int handle) { return m_Nodes[handle]; }
    const SceneNode& GetNode(int handle) const { return m_Nodes[handle]; }
    const AABB& GetBounds(int handle) const { return m_Bounds[handle]; }
    void SetBounds(int handle, const AABB& bounds) { m_Bounds[handle] = bounds; }
    uint8_t GetVisibilityState(int handle) const { return m_States[handle]; }
    // No occlusion data on this platform: every node is dynamic.
    int GetStaticNodeCount() const { return 0; }
    SceneNodeRange GetStaticRange() const;
    SceneNodeRange GetDynamicRange() const;

    // Empties every array (the scene's end, and between tests).
    void Clear();

  private:
    void RemoveNodeAt(int handle);

    dynamic_array<SceneNode> m_Nodes;
    dynamic_array<AABB> m_Bounds;
    dynamic_array<uint8_t> m_States;
    dynamic_array<int> m_DirtyBounds;
    dynamic_array<CullingOutput*> m_LiveOutputs;
    int m_PendingRemovalCount = 0;
    int m_DeferralCount = 0;
    bool m_NeedsRebuild = false;
};

RendererScene& GetRendererScene();

// Scene culling of one camera: frustum and node tests per range (split into jobs when a
// scheduler with workers is given), the visible-object records, visibility events,
// OnWillRenderObject and the transform refresh of the visible renderers.
void CullScene(CullingParameters& parameters, CullingOutput& output, JobScheduler* scheduler);
// The visible indices of every range into the output's lists, in node order.
void CullNodesInFrustum(const CullingParameters& parameters, CullingOutput& output, JobScheduler* scheduler);
// Nodes begin..end-1 of the range that pass the planes and the node test, written to out in
// order; returns how many.
int CullNodeSpan(const CullingParameters& parameters, const SceneNodeRange& range, int begin, int end,
                 int* out);
bool IsNodeVisible(const SceneNode& node, const AABB& bounds, const CullingParameters& parameters);
