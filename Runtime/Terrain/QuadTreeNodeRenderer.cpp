/*
 * Wraps one drawn patch in a pooled renderer and puts it in a one-frame list. Create only records
 * the tree and node; the vertex and index work waits until Render, so a patch that is not rendered
 * costs no rewrite. The renderer owns neither pointer, so the tree must not be rebuilt or
 * destroyed while the renderer is still to be drawn.
 */
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Memory/FixedBlockPool.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Terrain/PatchQuadTree.h"

#include <new>

namespace
{
FixedBlockPool* s_NodeRendererPool = nullptr;

FixedBlockPool& NodeRendererPool()
{
    if (s_NodeRendererPool == nullptr)
    {
        // The registry frees it at exit.
        s_NodeRendererPool =
            NewWithLabel<FixedBlockPool>(MemoryLabel::PoolAlloc, "QuadTreeNodeRenderer",
                                         sizeof(QuadTreeNodeRenderer), 65536, MemoryLabel::Renderer);
        RegisterFixedBlockPool(s_NodeRendererPool);
    }
    return *s_NodeRendererPool;
}
} // namespace

QuadTreeNodeRenderer::QuadTreeNodeRenderer() : IntermediateRenderer(kRendererIntermediate) {}

QuadTreeNodeRenderer::~QuadTreeNodeRenderer() = default;

QuadTreeNodeRenderer* QuadTreeNodeRenderer::Create(PatchQuadTree& tree, PatchNode& node,
                                                   PPtr<Material> material, int layer, bool castShadows,
                                                   Camera* camera)
{
    void* block = NodeRendererPool().Allocate();
    if (block == nullptr)
        return nullptr;
    QuadTreeNodeRenderer* renderer = ::new (block) QuadTreeNodeRenderer();
    Matrix4x4f matrix;
    // Patch bounds are relative to the terrain, and this translation places them in the world.
    matrix.SetTranslate(tree.GetPosition());
    renderer->Initialize(matrix, node.localBounds, material, layer, castShadows, true);
    renderer->m_Tree = &tree;
    renderer->m_Node = &node;
    renderer->SetLightmapIndex(tree.GetLightmapIndex());
    IntermediateRenderers& list =
        camera != nullptr ? camera->GetIntermediateRenderers() : GetSceneIntermediateRenderers();
    list.Add(renderer, renderer->GetLayer());
    return renderer;
}

void QuadTreeNodeRenderer::Delete(QuadTreeNodeRenderer* renderer)
{
    if (renderer == nullptr)
        return;
    // Create built the object inside a pool block, so the destructor is run by hand and the block
    // goes back to the same pool; a plain delete would not match.
    renderer->~QuadTreeNodeRenderer();
    NodeRendererPool().Deallocate(renderer);
}

void QuadTreeNodeRenderer::Render(int, const VertexChannelBindings& channels)
{
    if (m_Tree == nullptr || m_Node == nullptr || !HasGfxDevice())
        return;
    m_Tree->PrepareNodeGeometry(*m_Node);
    // The cast holds only if the tree's sink makes VBO buffers. The pointer can still be null
    // here, for instance when the tree has no sink.
    VBO* buffer = static_cast<VBO*>(m_Node->buffer);
    if (buffer == nullptr || m_Node->indexCount == 0)
        return;
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    buffer->DrawVBO(channels, 0, (uint32_t)m_Node->indexCount, kPrimitiveTriangleStrip, 0,
                    (uint32_t)m_Node->vertexCount);
}
