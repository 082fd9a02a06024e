#include "Runtime/Camera/MeshRenderer.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"

#include <algorithm>
#include <limits>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(MeshRenderer, kConcreteClass, &MeshRenderer::InitializeClass,
                                            nullptr, nullptr)

MeshRenderer::MeshRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Super(kRendererMesh, label, mode), m_MeshUserNode(this)
{
}

MeshRenderer::~MeshRenderer()
{
    m_MeshUserNode.RemoveFromList();
}

void MeshRenderer::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged, &MeshRenderer::OnTransformChangedMessage,
                                 kIntParameter);
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMeshBounds, &MeshRenderer::OnMeshBoundsChangedMessage,
                                 kNoParameter);
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMeshDelete, &MeshRenderer::OnMeshDeletedMessage,
                                 kNoParameter);
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMesh, &MeshRenderer::OnMeshModifiedMessage,
                                 kNoParameter);
}

void MeshRenderer::OnTransformChangedMessage(Object* receiver, int, MessageData&)
{
    MeshRenderer& renderer = *static_cast<MeshRenderer*>(receiver);
    renderer.m_TransformDirty = true;
    renderer.BoundsChanged();
}

void MeshRenderer::OnMeshBoundsChangedMessage(Object* receiver, int, MessageData&)
{
    MeshRenderer& renderer = *static_cast<MeshRenderer*>(receiver);
    renderer.m_TransformDirty = true;
    renderer.BoundsChanged();
}

void MeshRenderer::OnMeshDeletedMessage(Object* receiver, int, MessageData&)
{
    MeshRenderer& renderer = *static_cast<MeshRenderer*>(receiver);
    renderer.m_CachedMesh = nullptr;
    renderer.m_MeshUserNode.RemoveFromList();
}

void MeshRenderer::OnMeshModifiedMessage(Object* receiver, int, MessageData&)
{
    MeshRenderer& renderer = *static_cast<MeshRenderer*>(receiver);
    renderer.m_TransformDirty = true;
    renderer.BoundsChanged();
}

void MeshRenderer::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    UpdateCachedMesh();
}

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh;
    if (mesh == m_CachedMesh)
        return;
    // A statically batched renderer that receives another mesh stops being batched.
    if (m_CachedMesh != nullptr)
        ClearSubsetIndices();
    m_CachedMesh = mesh;
    m_TransformDirty = true;
    BoundsChanged();
    m_MeshUserNode.RemoveFromList();
    if (mesh != nullptr)
        mesh->AddObjectUser(m_MeshUserNode);
}

void MeshRenderer::UpdateLocalBounds()
{
    AABB& bounds = m_TransformInfo.localAABB;
    const Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
    {
        bounds = AABB::zero;
        return;
    }
    const int subMeshCount = static_cast<int>(mesh->GetSubMeshCount());
    if (m_SubsetIndices.empty() || subMeshCount == 0)
    {
        bounds = mesh->GetLocalAABB();
        return;
    }
    auto subMeshBounds = [&](int material)
    {
        const int index = std::clamp(GetSubsetIndex(material), 0, subMeshCount - 1);
        return mesh->GetSubMesh(static_cast<uint32_t>(index)).localAABB;
    };
    if (GetMaterialCount() == 1)
    {
        bounds = subMeshBounds(0);
        return;
    }
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f lo(inf, inf, inf), hi(-inf, -inf, -inf);
    for (int i = 0; i < GetMaterialCount(); ++i)
    {
        const AABB box = subMeshBounds(i);
        lo = Min(lo, box.GetMin());
        hi = Max(hi, box.GetMax());
    }
    bounds = GetMaterialCount() > 0 ? AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f) : mesh->GetLocalAABB();
}

void MeshRenderer::SetSubsetIndex(int materialIndex, int subsetIndex)
{
    Super::SetSubsetIndex(materialIndex, subsetIndex);
    m_TransformDirty = true;
}

void MeshRenderer::Render(int subsetIndex, const VertexChannelBindings& channels)
{
    Mesh* mesh = m_CachedMesh;
    // A mesh without sub-meshes has nothing to draw.
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0 || !HasGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    if (m_CustomProperties != nullptr)
        device.SetMaterialProperties(*m_CustomProperties);
    const uint32_t index =
        std::min(static_cast<uint32_t>(std::max(subsetIndex, 0)), mesh->GetSubMeshCount() - 1);
    VBO* buffer = mesh->GetVertexBufferForChannels(channels.GetSourceMask());
    if (buffer == nullptr)
        return;
    const SubMesh& subMesh = mesh->GetSubMesh(index);
    buffer->DrawVBO(channels, subMesh.firstByte, subMesh.indexCount,
                    static_cast<GfxPrimitiveType>(subMesh.topology), subMesh.firstVertex,
                    subMesh.vertexCount);
}

int MeshRenderer::GetStaticBatchIndex() const
{
    return !m_SubsetIndices.empty() && m_CachedMesh != nullptr ? m_CachedMesh->GetInstanceID() : 0;
}

int MeshRenderer::GetMeshID() const
{
    return m_CachedMesh != nullptr ? static_cast<int>(m_CachedMesh->GetMeshID()) : 0;
}
