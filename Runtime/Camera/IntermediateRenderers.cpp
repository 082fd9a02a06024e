/*
 * Keeps scene nodes and world bounds in two parallel arrays, where equal indices belong to the
 * same renderer. Add takes over the renderer, Resize destroys those it cuts off, and GetRange
 * shows both arrays to culling without copying.
 */
#include "Runtime/Camera/IntermediateRenderers.h"

#include "Runtime/Camera/IntermediateRenderer.h"

IntermediateRenderers::IntermediateRenderers()
    : m_Nodes(MemoryLabel::Renderer), m_Bounds(MemoryLabel::Renderer)
{
}

void IntermediateRenderers::Add(IntermediateRenderer* renderer, int layer)
{
    if (renderer == nullptr)
        return;
    SceneNode& node = m_Nodes.emplace_back();
    node.renderer = renderer;
    node.layer = layer;
    m_Bounds.push_back(renderer->GetWorldAABB());
}

void IntermediateRenderers::Resize(size_t count)
{
    // A count at or above the current size changes nothing; the list only shrinks here.
    for (size_t i = count; i < m_Nodes.size(); ++i)
        static_cast<IntermediateRenderer*>(m_Nodes[i].renderer)->DeleteRenderer();
    if (count < m_Nodes.size())
    {
        m_Nodes.resize_uninitialized(count);
        m_Bounds.resize_uninitialized(count);
    }
}

// The range points into the arrays, so it must be taken anew after an Add or Resize.
SceneNodeRange IntermediateRenderers::GetRange() const
{
    SceneNodeRange range;
    range.bounds = m_Bounds.data();
    range.nodes = m_Nodes.data();
    range.count = static_cast<int>(m_Nodes.size());
    return range;
}

IntermediateRenderers& GetSceneIntermediateRenderers()
{
    static IntermediateRenderers s_SceneIntermediateRenderers;
    return s_SceneIntermediateRenderers;
}
