#include "Runtime/Camera/MeshRenderer.h"

#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(MeshRenderer, kConcreteClass, &MeshRenderer::InitializeClass,
                                            nullptr, nullptr)

MeshRenderer::MeshRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Super(kRendererMesh, label, mode), m_MeshUserNode(this)
{
}

MeshRenderer::~MeshRenderer()
{
    FreeScaledMesh();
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

void MeshRenderer::OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    MeshRenderer& renderer = *static_cast<MeshRenderer*>(receiver);
    if (data.GetInt() & kScaleChanged)
        renderer.m_ScaleCheckPending = true;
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
    renderer.m_MeshChanged = true;
    renderer.m_ScaleCheckPending = true;
    renderer.m_TransformDirty = true;
    renderer.BoundsChanged();
}

void MeshRenderer::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    UpdateCachedMesh();
}

void MeshRenderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    FreeScaledMesh();
    // Checked again when drawn after reactivation, or the object would draw unscaled.
    m_ScaleCheckPending = true;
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
    m_ScaleCheckPending = true;
    m_MeshChanged = true;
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
    FreeScaledMesh();
}

Mesh* MeshRenderer::GetScaledMesh()
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return nullptr;
    DropDestroyedScaledMesh();
    // Nothing to check again; a statically batched renderer draws its combined mesh as it is.
    if (!m_ScaleCheckPending || !m_SubsetIndices.empty())
        return m_ScaledMesh != nullptr ? m_ScaledMesh->mesh : mesh;
    m_ScaleCheckPending = false;

    Transform* transform = GetTransformForRendering();
    Matrix4x4f world, scale;
    float uniformScale = 1.0f;
    const ScaleKind kind = transform != nullptr
                               ? transform->ComposeLocalToWorldMatrixAndScale(world, scale, uniformScale)
                               : ScaleKindNone;
    if (!(kind & ScaleKindNonUniform) || mesh->GetVertexData().GetDataPtr() == nullptr)
    {
        FreeScaledMesh();
        m_MeshChanged = false;
        return mesh;
    }
    if (m_ScaledMesh != nullptr && !m_MeshChanged)
    {
        bool same = true;
        for (int i = 0; i < 16 && same; ++i)
            same = std::fabs(scale[i] - m_ScaledMesh->scale[i]) <= 0.00001f;
        if (same)
            return m_ScaledMesh->mesh;
    }
    if (m_ScaledMesh == nullptr)
    {
        Mesh* copy = CreateObjectFromCode<Mesh>(MemoryLabel::Renderer);
        if (copy == nullptr)
            return mesh;
        copy->Reset();
        copy->FinishLoading(kFinishLoadingFromCode);
        copy->SetHideFlags(kHideAndDontSave);
        m_ScaledMesh = NewWithLabel<ScaledMeshInfo>(MemoryLabel::Renderer);
        m_ScaledMesh->mesh = copy;
        m_ScaledMesh->meshID = copy->GetInstanceID();
    }
    m_MeshChanged = false;
    m_ScaledMesh->scale = scale;
    m_ScaledMesh->mesh->CopyTransformed(*mesh, scale);
    return m_ScaledMesh->mesh;
}

// Something that destroys every object (an unload of all) may take the copy first: the record is
// dropped without touching it and the scale is checked again.
void MeshRenderer::DropDestroyedScaledMesh()
{
    if (m_ScaledMesh == nullptr || Object::IDToPointer(m_ScaledMesh->meshID) != nullptr)
        return;
    DeleteWithLabel(m_ScaledMesh, MemoryLabel::Renderer);
    m_ScaledMesh = nullptr;
    m_ScaleCheckPending = true;
}

void MeshRenderer::FreeScaledMesh()
{
    DropDestroyedScaledMesh();
    if (m_ScaledMesh != nullptr)
    {
        DeleteObjectAndUnpersist(m_ScaledMesh->mesh);
        DeleteWithLabel(m_ScaledMesh, MemoryLabel::Renderer);
        m_ScaledMesh = nullptr;
    }
    m_ScaleCheckPending = false;
}

void MeshRenderer::Render(int subsetIndex, const VertexChannelBindings& channels)
{
    Mesh* mesh = GetScaledMesh();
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
