/*
 * Creates short-lived renderers in pool blocks and queues them on a camera's or the scene's list.
 * Create allocates a block, constructs the object in it, initializes it and adds it to the list;
 * DeleteRenderer leads back to Delete, which undoes the construction and returns the block. The
 * mesh is held as a plain pointer, so each renderer registers with its mesh and clears the pointer
 * when told that the mesh is gone.
 */
#include "Runtime/Camera/MeshIntermediateRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/DrawUtil.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Core/Memory/FixedBlockPool.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"

#include <new>

namespace
{
FixedBlockPool* s_MeshIntermediateRendererPool = nullptr;

// Creates the pool on first use, so callers needn't run InitializePool beforehand.
FixedBlockPool& MeshIntermediateRendererPool()
{
    if (s_MeshIntermediateRendererPool == nullptr)
        MeshIntermediateRenderer::InitializePool();
    return *s_MeshIntermediateRendererPool;
}
} // namespace

void MeshIntermediateRenderer::InitializePool()
{
    // Repeated calls keep the first pool; replacing it would strand the blocks already handed out.
    if (s_MeshIntermediateRendererPool != nullptr)
        return;
    // The registry frees it at exit.
    s_MeshIntermediateRendererPool =
        NewWithLabel<FixedBlockPool>(MemoryLabel::PoolAlloc, "MeshIntermediateRenderer",
                                     sizeof(MeshIntermediateRenderer), 65536, MemoryLabel::Renderer);
    RegisterFixedBlockPool(s_MeshIntermediateRendererPool);
}

MeshIntermediateRenderer::MeshIntermediateRenderer() : IntermediateRenderer(kRendererIntermediate) {}

MeshIntermediateRenderer::~MeshIntermediateRenderer() = default;

MeshIntermediateRenderer* MeshIntermediateRenderer::Create(const Matrix4x4f& matrix, Mesh* mesh,
                                                           const AABB& bounds, PPtr<Material> material,
                                                           int layer, bool castShadows, bool receiveShadows,
                                                           int subMeshIndex, Camera* camera)
{
    void* block = MeshIntermediateRendererPool().Allocate();
    // The pool has said it is out of memory; nothing is drawn.
    if (block == nullptr)
        return nullptr;
    // Built in place in the pool's block, so it must be ended through Delete and never by a plain
    // delete expression. Blocks have exactly the size of this class, which leaves no room for a
    // derived class with more fields.
    MeshIntermediateRenderer* renderer = ::new (block) MeshIntermediateRenderer();
    renderer->Initialize(matrix, mesh, bounds, material, layer, castShadows, receiveShadows, subMeshIndex);
    IntermediateRenderers& list =
        camera != nullptr ? camera->GetIntermediateRenderers() : GetSceneIntermediateRenderers();
    // Added only after Initialize, because the list needs the layer that was set there.
    list.Add(renderer, renderer->GetLayer());
    return renderer;
}

void MeshIntermediateRenderer::Delete(MeshIntermediateRenderer* renderer)
{
    if (renderer == nullptr)
        return;
    // The destructor has to run by hand before the block goes back, since the pool deals only in
    // raw memory.
    renderer->~MeshIntermediateRenderer();
    MeshIntermediateRendererPool().Deallocate(renderer);
}

void MeshIntermediateRenderer::Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& bounds,
                                          PPtr<Material> material, int layer, bool castShadows,
                                          bool receiveShadows, int subMeshIndex)
{
    m_Mesh = mesh;
    if (mesh != nullptr)
    {
        // Registers for OnAssetDeleted, which keeps m_Mesh from dangling if the mesh is destroyed
        // before this renderer has been drawn.
        mesh->AddIntermediateUser(m_AssetUserNode);
        // For a mesh with 2 sub-meshes, index 5 or -1 becomes 0. Without a mesh the index is
        // stored unchecked, which has no effect because Render returns early.
        if (subMeshIndex < 0 || subMeshIndex >= static_cast<int>(mesh->GetSubMeshCount()))
            subMeshIndex = 0;
    }
    m_SubMeshIndex = subMeshIndex;
    IntermediateRenderer::Initialize(matrix, bounds, material, layer, castShadows, receiveShadows);
}

void MeshIntermediateRenderer::Render(int, const VertexChannelBindings& channels)
{
    // Null if there was no mesh to begin with or if it was deleted after being queued.
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr || !HasGfxDevice())
        return;
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    // A mesh left without sub-meshes draws nothing.
    DrawUtil::DrawMesh(channels, *mesh, m_SubMeshIndex);
}

MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh,
                                                      PPtr<Material> material, int layer, bool castShadows,
                                                      bool receiveShadows, int subMeshIndex, Camera* camera)
{
    // The bounds are the mesh's own, in local space like those Create expects, with the matrix
    // passed separately. Call Create directly to give other bounds.
    const AABB bounds = mesh != nullptr ? mesh->GetLocalAABB() : AABB::zero;
    return MeshIntermediateRenderer::Create(matrix, mesh, bounds, material, layer, castShadows,
                                            receiveShadows, subMeshIndex, camera);
}
