/*
 * Keeps a renderer's mesh pointer, local bounds and scale-baked mesh copy current, and draws the
 * result singly or in batched runs. Messages and setters mostly raise flags; the costly work waits
 * for GetScaledMesh, which reads m_ScaleCheckPending and m_MeshChanged at draw time and returns
 * either the shared mesh or the copy. Render and RenderBatch both take their mesh from there, so
 * single and batched draws agree. RenderBatch cuts its run into stretches with matching state,
 * tries a static or dynamic batch for each, and falls back to separate draws.
 */
#include "Runtime/Camera/MeshRenderer.h"

#include "Runtime/Camera/DrawUtil.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"

#include <algorithm>
#include <bit>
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
    // The copy was created by this renderer for its own use, so it has to be destroyed here or it
    // would outlive its user.
    FreeScaledMesh();
    // The node is a member of this object, so it must leave the mesh's user list before its memory
    // goes.
    m_MeshUserNode.RemoveFromList();
}

// The handlers are static functions registered under this class's ID, which is why each one can
// cast its receiver straight to MeshRenderer.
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
    // Moving or rotating leaves baked vertices valid, so only a change mask containing
    // kScaleChanged asks for the scales to be compared again. The bounds are refreshed for every
    // transform change.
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

// Clears the raw pointer before it can dangle. A baked copy may remain for now, but GetScaledMesh
// returns null as soon as it sees no cached mesh, so that copy is not drawn.
void MeshRenderer::OnMeshDeletedMessage(Object* receiver, int, MessageData&)
{
    MeshRenderer& renderer = *static_cast<MeshRenderer*>(receiver);
    renderer.m_CachedMesh = nullptr;
    renderer.m_MeshUserNode.RemoveFromList();
}

void MeshRenderer::OnMeshModifiedMessage(Object* receiver, int, MessageData&)
{
    MeshRenderer& renderer = *static_cast<MeshRenderer*>(receiver);
    // Makes GetScaledMesh skip its comparison of scales: the scale may be unchanged while the
    // baked vertices are stale.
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
    // This call clears m_ScaleCheckPending, so the flag has to be raised after it, not before.
    FreeScaledMesh();
    // Checked again when drawn after reactivation, or the object would draw unscaled.
    m_ScaleCheckPending = true;
}

void MeshRenderer::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
}

// Brings m_CachedMesh in line with m_Mesh and moves the user node to the new mesh. Setting the
// same mesh again changes nothing, so batching and the baked copy survive it. The first mesh,
// arriving while m_CachedMesh is null, keeps the subset indices that were set beforehand.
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
    // The node has to leave the old mesh's list before it can join the new one; with a null mesh
    // it stays unlinked.
    m_MeshUserNode.RemoveFromList();
    if (mesh != nullptr)
        mesh->AddObjectUser(m_MeshUserNode);
}

// Without subset indices the whole mesh's box is used. With them the renderer draws just some
// sub-meshes of a combined mesh, so the box is built from those alone; the full box would span
// every object that was combined.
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
        // A stale index beyond the mesh's sub-meshes falls back to the nearest valid one: with 3
        // sub-meshes, index 7 reads sub-mesh 2. The caller has already ruled out a count of zero,
        // which would make the clamp range invalid.
        const int index = std::clamp(GetSubsetIndex(material), 0, subMeshCount - 1);
        return mesh->GetSubMesh(static_cast<uint32_t>(index)).localAABB;
    };
    if (GetMaterialCount() == 1)
    {
        bounds = subMeshBounds(0);
        return;
    }
    // Starting from inverted infinities lets the first box set both corners.
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f lo(inf, inf, inf), hi(-inf, -inf, -inf);
    for (int i = 0; i < GetMaterialCount(); ++i)
    {
        const AABB box = subMeshBounds(i);
        lo = Min(lo, box.GetMin());
        hi = Max(hi, box.GetMax());
    }
    // AABB takes a centre and half extents: boxes covering -1..1 and 3..5 on an axis give lo -1
    // and hi 5, so centre 2 and extent 3. With no materials the infinities would yield NaN, hence
    // the mesh's own box.
    bounds = GetMaterialCount() > 0 ? AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f) : mesh->GetLocalAABB();
}

void MeshRenderer::SetSubsetIndex(int materialIndex, int subsetIndex)
{
    Super::SetSubsetIndex(materialIndex, subsetIndex);
    m_TransformDirty = true;
    // Subset indices mark a statically batched renderer, which draws its combined mesh unscaled,
    // so a copy baked earlier is no longer wanted.
    FreeScaledMesh();
}

Mesh* MeshRenderer::GetScaledMesh()
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return nullptr;
    // Has to run before the flag is tested, because it raises m_ScaleCheckPending when the copy
    // has been destroyed elsewhere.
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
    // A uniform scale can stay in the world matrix, and without vertex data in memory there is
    // nothing to bake, so both cases draw the shared mesh and give up any copy.
    if (!(kind & ScaleKindNonUniform) || mesh->GetVertexData().GetDataPtr() == nullptr)
    {
        FreeScaledMesh();
        m_MeshChanged = false;
        return mesh;
    }
    // A check can be requested although the scale ended up where it was. The copy is kept when all
    // 16 matrix elements lie within 0.00001 of those it was baked with, which avoids transforming
    // every vertex again.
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
        // The record is allocated after the copy exists, so a non-null m_ScaledMesh always comes
        // with a mesh and its ID. The ID is what DropDestroyedScaledMesh looks up, since the
        // pointer itself cannot tell whether the object is still alive.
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

// Destroys the copy if it is still alive, then its record. The pending flag ends up false even
// when the drop just raised it, so callers that want a new check must set it afterwards.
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
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    DrawUtil::DrawMesh(channels, *mesh, subsetIndex);
}

namespace
{
constexpr uint32_t kMaxDynamicBatchVertices = 300;
// This limit bites before the vertex limit once a mesh has more than three channels: 4 channels
// leave room for 225 vertices.
constexpr uint32_t kMaxDynamicBatchChannelValues = 900;
// A dynamic batch's indices are 16 bits wide.
constexpr uint32_t kDynamicBatchVertexLimit = 65536;
constexpr uint32_t kMaxDynamicBatchIndices = 32000;
// Renderers ahead of the one a batch looks at whose fields it asks for.
constexpr size_t kBatchPrefetchDistance = 8;

// One instance of a run as the batch paths see it.
struct MeshBatchEntry
{
    Mesh* mesh = nullptr;
    VBO* buffer = nullptr;
    const SubMesh* subMesh = nullptr;
    int staticBatchID = 0;
    uint32_t channels = 0;
};

// The entries a dynamic batch's scan accepted, kept for its draws (rendering is on one thread).
dynamic_array<MeshBatchEntry> s_DynamicBatchEntries(MemoryLabel::TempAlloc);

MeshRenderer& MeshRendererOf(const BatchInstance& item)
{
    // The batch renderer hands over runs of one renderer type, and only mesh renderers are type 1.
    return *static_cast<MeshRenderer*>(static_cast<BaseRenderer*>(item.renderer));
}

// Resolves an instance to the mesh, buffer and sub-mesh it would draw, or returns false when it
// has nothing to draw. Calling it may rebuild the renderer's scaled copy, after which repeated
// calls in the same run find the check already done.
bool GetMeshBatchEntry(const BatchInstance& item, uint32_t sourceMask, MeshBatchEntry& out)
{
    MeshRenderer& renderer = MeshRendererOf(item);
    Mesh* mesh = renderer.GetScaledMesh();
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return false;
    VBO* buffer = mesh->GetVertexBufferForChannels(sourceMask);
    if (buffer == nullptr)
        return false;
    // Negative indices become 0 and large ones the last sub-mesh; the subtraction cannot wrap
    // because an empty mesh has returned already.
    const uint32_t index =
        std::min(static_cast<uint32_t>(std::max(item.subsetIndex, 0)), mesh->GetSubMeshCount() - 1);
    out.mesh = mesh;
    out.buffer = buffer;
    out.subMesh = &mesh->GetSubMesh(index);
    out.staticBatchID = renderer.GetStaticBatchIndex();
    out.channels = mesh->GetAvailableChannels() & sourceMask;
    return true;
}

// Strips join the previous one through degenerate indices.
uint32_t BatchIndexCount(const SubMesh& subMesh, uint32_t joinIndices)
{
    // The first strip of a batch is counted with 1 extra index and later ones with 3, so strips of
    // 10 and 7 indices reserve 11 + 10 = 21. Other topologies count exactly.
    return subMesh.indexCount + (subMesh.topology == kPrimitiveTriangleStrip ? joinIndices : 0);
}
} // namespace

bool MeshRenderer::CanDynamicBatch(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount)
{
    // Testing the vertex count first also keeps the product below from overflowing.
    if (mesh.GetStreamCompression() != 0 || mesh.GetIndexBuffer().empty() ||
        vertexCount > kMaxDynamicBatchVertices)
        return false;
    return vertexCount * static_cast<uint32_t>(std::popcount(channelMask)) <= kMaxDynamicBatchChannelValues;
}

// Walks the run with first at the start of the current stretch and end one past its last member.
// Each turn either batches [first, end), draws it one by one, or skips a head without a mesh, so
// first always advances.
void MeshRenderer::RenderBatch(const BatchInstance* items, size_t count,
                               const VertexChannelBindings& channels)
{
    if (count == 0 || !HasGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    const uint32_t sourceMask = channels.GetSourceMask();
    // Read before any drawing because a dynamic batch overwrites the device's value with 1, and
    // the separate draws need the original back.
    const float inverseScale = device.GetInverseScale().w;
    // The loops break batches where the renderers' property blocks differ, so the first one's
    // serves the run.
    MaterialPropertyBlock* properties = MeshRendererOf(items[0]).GetCustomProperties();
    if (properties != nullptr)
        device.SetMaterialProperties(*properties);
    const bool dynamicBatching = GetRenderLoopSettings().enableDynamicBatching;

    size_t first = 0;
    while (first < count)
    {
        MeshBatchEntry head;
        if (!GetMeshBatchEntry(items[first], sourceMask, head))
        {
            ++first;
            continue;
        }
        const int transformType = items[first].transformType;
        const int topology = head.subMesh->topology;
        size_t end = first + 1;
        MeshBatchEntry next;
        if (head.staticBatchID != 0)
        {
            // Sub-meshes of one combined mesh, drawn from its buffer with one index list.
            uint32_t indexTotal = BatchIndexCount(*head.subMesh, 1);
            const uint32_t capacity = device.GetStaticBatchIndexCapacity();
            for (; end < count; ++end)
            {
                // GetMeshBatchEntry fills next and so must come before the comparisons that read
                // it. The first mismatch ends the stretch, and that instance becomes the head of
                // the next one.
                if (items[end].transformType != transformType ||
                    !GetMeshBatchEntry(items[end], sourceMask, next) ||
                    next.staticBatchID != head.staticBatchID || next.subMesh->topology != topology ||
                    next.buffer != head.buffer || next.channels != head.channels)
                    break;
                const uint32_t added = BatchIndexCount(*next.subMesh, 3);
                if (indexTotal + added > capacity)
                    break;
                indexTotal += added;
            }
            const uint16_t* indices =
                head.mesh->GetIndexBuffer().empty()
                    ? nullptr
                    : reinterpret_cast<const uint16_t*>(head.mesh->GetIndexBuffer().data());
            // A single instance gains nothing from batching. If the device refuses to begin,
            // control falls to the separate draws with the stretch intact.
            if (end - first >= 2 && indices != nullptr && device.BeginStaticBatching(channels, topology))
            {
                for (size_t i = first; i < end; ++i)
                {
                    GetMeshBatchEntry(items[i], sourceMask, next);
                    const SubMesh& subMesh = *next.subMesh;
                    device.StaticBatchMesh(subMesh.firstVertex, subMesh.vertexCount, indices,
                                           subMesh.firstByte, subMesh.indexCount);
                }
                device.EndStaticBatching(*head.buffer, items[first].xform, transformType,
                                         static_cast<int>(head.mesh->GetAvailableChannels()));
                head.mesh->RecordBatchHandle(device.GetBatchHandle());
                first = end;
                continue;
            }
        }
        else if (dynamicBatching && topology != kPrimitiveLineStrip &&
                 CanDynamicBatch(*head.mesh, head.channels, head.subMesh->vertexCount) &&
                 BatchIndexCount(*head.subMesh, 1) < kMaxDynamicBatchIndices)
        {
            // Small meshes moved into world space on the processor, drawn from the streaming
            // buffer in one call.
            uint32_t vertexTotal = head.subMesh->vertexCount;
            uint32_t indexTotal = BatchIndexCount(*head.subMesh, 1);
            dynamic_array<MeshBatchEntry>& accepted = s_DynamicBatchEntries;
            accepted.resize_uninitialized(0);
            accepted.push_back(head);
            for (; end < count; ++end)
            {
                if (end + kBatchPrefetchDistance < count)
                    MeshRendererOf(items[end + kBatchPrefetchDistance]).PrefetchBatchFields();
                if (items[end].transformType != transformType ||
                    !GetMeshBatchEntry(items[end], sourceMask, next) || next.staticBatchID != 0 ||
                    next.subMesh->topology != topology ||
                    !CanDynamicBatch(*next.mesh, next.channels, next.subMesh->vertexCount) ||
                    next.channels != head.channels)
                    break;
                // The totals are tested before they are stored, so a rejected instance leaves them
                // describing just the accepted ones. 65535 vertices still fit, as 16-bit indices
                // then reach 65534.
                const uint32_t vertices = vertexTotal + next.subMesh->vertexCount;
                const uint32_t indexCount = indexTotal + BatchIndexCount(*next.subMesh, 3);
                if (vertices >= kDynamicBatchVertexLimit || indexCount > kMaxDynamicBatchIndices)
                    break;
                vertexTotal = vertices;
                indexTotal = indexCount;
                accepted.push_back(next);
            }
            if (end - first >= 2 &&
                device.BeginDynamicBatching(channels, head.channels, vertexTotal, indexTotal, topology))
            {
                // Renderers sharing a mesh share its vertex data: it is read again only for
                // another mesh (nothing here changes a mesh).
                VertexBufferData vertexData;
                const Mesh* vertexDataMesh = nullptr;
                for (size_t i = first; i < end; ++i)
                {
                    // The scan pushed one entry per instance starting with the head, so item i
                    // matches entry i - first.
                    const MeshBatchEntry& entry = accepted[i - first];
                    if (entry.mesh != vertexDataMesh)
                    {
                        entry.mesh->GetVertexBufferData(vertexData, head.channels);
                        vertexDataMesh = entry.mesh;
                    }
                    const SubMesh& subMesh = *entry.subMesh;
                    device.DynamicBatchMesh(
                        items[i].xform, vertexData, subMesh.firstVertex, subMesh.vertexCount,
                        reinterpret_cast<const uint16_t*>(entry.mesh->GetIndexBuffer().data()),
                        subMesh.firstByte, subMesh.indexCount);
                }
                // The vertices carry the world scale now, so normals need renormalising.
                const int batchTransformType =
                    (transformType & 1) != 0 ? ((transformType & ~3) | 2) : transformType;
                device.SetInverseScale(1.0f);
                device.EndDynamicBatching(batchTransformType);
                first = end;
                continue;
            }
        }
        // One by one.
        for (size_t i = first; i < end; ++i)
        {
            if (!GetMeshBatchEntry(items[i], sourceMask, next))
                continue;
            if (properties != nullptr)
                device.SetMaterialProperties(*properties);
            // Set for each draw, since an earlier dynamic batch in this run may have left 1
            // behind.
            device.SetInverseScale(inverseScale);
            device.SetWorldMatrixAndType(items[i].xform, items[i].transformType);
            DrawUtil::DrawVBOSubMesh(*next.buffer, *next.mesh, channels, items[i].subsetIndex);
        }
        first = end;
    }
}

// The combined mesh's instance ID serves as the batch ID, so renderers drawing from the same mesh
// match; 0 means not statically batched.
int MeshRenderer::GetStaticBatchIndex() const
{
    return !m_SubsetIndices.empty() && m_CachedMesh != nullptr ? m_CachedMesh->GetInstanceID() : 0;
}

int MeshRenderer::GetMeshID() const
{
    return m_CachedMesh != nullptr ? static_cast<int>(m_CachedMesh->GetMeshID()) : 0;
}
