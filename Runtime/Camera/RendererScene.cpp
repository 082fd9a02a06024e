/*
 * Stores the culled renderers as nodes, boxes and visibility states in parallel arrays that grow,
 * shrink and move together. Removal fills the hole with the last node, so a handle can change
 * whenever another node is removed, and the moved renderer is told its new one. SetVisible records
 * what cameras saw, and NotifyBecameInvisible turns that into the previous frame's visibility.
 * Both raise the deferral count around their events, so removals made by handlers do not shift
 * nodes under the loops.
 */
#include "Runtime/Camera/RendererScene.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Core/Log/LogAssert.h"

#include <algorithm>

RendererScene& GetRendererScene()
{
    static RendererScene s_RendererScene;
    return s_RendererScene;
}

// Layer and box are copied now; a later move reaches the scene only through MarkBoundsDirty or
// SetBounds.
int RendererScene::AddRenderer(BaseRenderer* renderer)
{
    if (m_DeferralCount > 0)
        return -1;
    const AABB bounds = renderer->GetWorldAABB();
    return AddNode(renderer, renderer->GetLayer(), bounds);
}

int RendererScene::AddNode(BaseRenderer* renderer, int layer, const AABB& bounds)
{
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    m_Nodes.push_back(node);
    m_Bounds.push_back(bounds);
    m_States.push_back(0);
    return static_cast<int>(m_Nodes.size()) - 1;
}

BaseRenderer* RendererScene::RemoveRenderer(int handle)
{
    if (handle < 0 || handle >= GetNodeCount())
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    SceneNode& node = m_Nodes[handle];
    BaseRenderer* renderer = node.renderer;
    // Done for deferred removals too, since an output that was already culled may be read after
    // the renderer is gone.
    if (renderer != nullptr)
        for (CullingOutput* output : m_LiveOutputs)
            for (VisibleNode& visible : output->visibleObjects)
                if (visible.renderer == renderer)
                    visible.renderer = nullptr;
    if (m_DeferralCount > 0)
    {
        // The node stays until the pending removals are applied; it no longer names its
        // renderer, which may be destroyed before then.
        if (!node.removalPending)
        {
            node.removalPending = 1;
            ++m_PendingRemovalCount;
        }
        node.renderer = nullptr;
        return renderer;
    }
    // A node marked while deferring can be removed here before ApplyPendingRemovals gets to it, so
    // its share of the count goes with it.
    if (node.removalPending)
        --m_PendingRemovalCount;
    RemoveNodeAt(handle);
    return renderer;
}

// With 5 nodes, removing handle 1 copies node 4 into slot 1, calls SetSceneHandle(1) on its
// renderer and drops slot 4.
void RendererScene::RemoveNodeAt(int handle)
{
    const int last = GetNodeCount() - 1;
    if (handle != last)
    {
        m_Nodes[handle] = m_Nodes[last];
        m_Bounds[handle] = m_Bounds[last];
        m_States[handle] = m_States[last];
        // The list still names the old index, which is now past the end and gets skipped. Without
        // a new entry the flag would stay set, MarkBoundsDirty would ignore the node and its box
        // would stay stale.
        if (m_Nodes[handle].boundsDirty)
            m_DirtyBounds.push_back(handle);
        if (m_Nodes[handle].renderer != nullptr)
            m_Nodes[handle].renderer->SetSceneHandle(handle);
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_States.pop_back();
}

void RendererScene::ApplyPendingRemovals()
{
    if (m_PendingRemovalCount == 0 || m_DeferralCount > 0)
        return;
    // From the highest index down, so every move fills a hole below the ones still to come.
    for (int handle = GetNodeCount() - 1; handle >= 0 && m_PendingRemovalCount > 0; --handle)
        if (m_Nodes[handle].removalPending)
        {
            --m_PendingRemovalCount;
            RemoveNodeAt(handle);
        }
    m_PendingRemovalCount = 0;
}

// The flag keeps a node from being listed again while it waits for its update.
void RendererScene::MarkBoundsDirty(int handle)
{
    if (handle < 0 || handle >= GetNodeCount() || m_Nodes[handle].boundsDirty)
        return;
    m_Nodes[handle].boundsDirty = 1;
    m_DirtyBounds.push_back(handle);
}

void RendererScene::UpdateDirtyBounds()
{
    for (int handle : m_DirtyBounds)
    {
        // Removals leave old entries behind: an index may lie past the end, or name a node whose
        // flag is already clear.
        if (handle >= GetNodeCount())
            continue;
        SceneNode& node = m_Nodes[handle];
        if (!node.boundsDirty)
            continue;
        if (node.renderer != nullptr)
            m_Bounds[handle] = node.renderer->GetWorldAABB();
        node.boundsDirty = 0;
    }
    m_DirtyBounds.clear();
}

void RendererScene::RebuildIfNeeded()
{
    m_NeedsRebuild = false;
}

void RendererScene::SetOcclusionDirty()
{
    m_NeedsRebuild = true;
}

void RendererScene::SetVisible(const CullingOutput& output)
{
    const int staticCount = GetStaticNodeCount();
    for (int index : output.visible[0])
        m_States[index] |= kNodeVisible;
    // Indices in the second list count from the start of the dynamic range.
    for (int index : output.visible[1])
        m_States[index + staticCount] |= kNodeVisible;
    SetInsideRender(true);
    // Only a state of exactly 1 sends the event: 3 was also visible last frame, and 5 was already
    // told by an earlier camera this frame.
    for (int handle = 0; handle < GetNodeCount(); ++handle)
        if (m_States[handle] == kNodeVisible)
        {
            m_States[handle] |= kNodeBecameVisibleSent;
            if (BaseRenderer* renderer = m_Nodes[handle].renderer)
                renderer->RendererBecameVisible();
        }
    SetInsideRender(false);
}

void RendererScene::NotifyBecameInvisible()
{
    SetInsideRender(true);
    const int count = GetNodeCount();
    for (int handle = 0; handle < count; ++handle)
    {
        // Exactly 2 means visible last frame and seen by no camera since.
        if (m_States[handle] == kNodeWasVisible)
            if (BaseRenderer* renderer = m_Nodes[handle].renderer)
                renderer->RendererBecameInvisible();
        // States 1, 3 and 5 become 2, and 2 becomes 0: 5 shifted is 10, and the mask leaves 2.
        m_States[handle] = static_cast<uint8_t>((m_States[handle] << 1) & kNodeWasVisible);
    }
    // Lowered first, because ApplyPendingRemovals returns at once while the count is raised;
    // inside an outer deferral the removals keep waiting.
    SetInsideRender(false);
    // Removals made by the handlers.
    ApplyPendingRemovals();
}

// Calls nest, so each true needs its own false before removals can be applied.
void RendererScene::SetInsideRender(bool inside)
{
    if (inside)
        ++m_DeferralCount;
    else
    {
        Assert(m_DeferralCount > 0);
        if (m_DeferralCount > 0)
            --m_DeferralCount;
    }
}

void RendererScene::AttachCullingOutput(CullingOutput* output)
{
    m_LiveOutputs.push_back(output);
}

void RendererScene::DetachCullingOutput(CullingOutput* output)
{
    for (size_t i = m_LiveOutputs.size(); i-- > 0;)
        if (m_LiveOutputs[i] == output)
        {
            m_LiveOutputs.erase(m_LiveOutputs.begin() + i);
            return;
        }
}

SceneNodeRange RendererScene::GetStaticRange() const
{
    SceneNodeRange range;
    range.bounds = m_Bounds.data();
    range.nodes = m_Nodes.data();
    range.count = GetStaticNodeCount();
    return range;
}

// The pointers go straight into the arrays, so a range must not be kept across an addition or
// removal.
SceneNodeRange RendererScene::GetDynamicRange() const
{
    const int staticCount = GetStaticNodeCount();
    SceneNodeRange range;
    range.bounds = m_Bounds.data() + staticCount;
    range.nodes = m_Nodes.data() + staticCount;
    range.count = GetNodeCount() - staticCount;
    return range;
}

void RendererScene::Clear()
{
    m_Nodes.clear_dealloc();
    m_Bounds.clear_dealloc();
    m_States.clear_dealloc();
    m_DirtyBounds.clear_dealloc();
    m_PendingRemovalCount = 0;
    m_NeedsRebuild = false;
}
