/*
 * Manages a renderer whose mesh is deformed by bones and blend shapes: it tracks the mesh, finds
 * bone matrices, derives bounds, and draws or bakes the result. Bone matrices come from the
 * explicit bone list or, when that is empty, from an animator whose mapping is cached. Changes
 * mostly raise flags that UpdateTransformInfo and Render act on later, so the work waits until a
 * result is needed. m_CachedMesh is the mesh these steps work with and follows m_Mesh through
 * UpdateCachedMesh. Visibility messages and UpdateRenderer keep the renderer's place in the shared
 * active list current.
 */
#include "Runtime/Camera/SkinnedMeshRenderer.h"

#include "Runtime/Animator/Kinara/SkinMatrices.h"
#include "Runtime/Camera/BlendshapePropertyBinding.h"
#include "Runtime/Camera/DrawUtil.h"
#include "Runtime/Camera/IAnimation.h"
#include "Runtime/Core/Geometry/AABBTransform.h"
#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/ScratchArray.h"
#include "Runtime/Meshes/Skinning.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The skinned renderer's life cycle, mesh, bones and blend shapes, bone matrices and bounds,
// drawing and baking. Skinning its mesh each frame is in SkinnedMeshRendererSkinning.cpp.

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(SkinnedMeshRenderer, kConcreteClass,
                                            &SkinnedMeshRenderer::InitializeClass, nullptr,
                                            &SkinnedMeshRenderer::CleanupClass)
VORNA_IMPLEMENT_SERIALIZE(SkinnedMeshRenderer)

namespace
{
// A null mesh counts as skinned. UpdateTransformInfo depends on that: its branch for meshes
// without skin reads the mesh's own box and would otherwise dereference null.
bool SkinnedMeshHasSkin(Mesh* mesh)
{
    return mesh == nullptr || !mesh->GetSkin().empty();
}

// Bone matrices of one call: on the stack up to 31 bones.
class BoneMatrixScratch : public ScratchArray<Matrix4x4f, 31>
{
  public:
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size.
    explicit BoneMatrixScratch(int count) : ScratchArray(static_cast<size_t>(std::max(count, 0))) {}
};

// Converts corners to centre and half size: (0,0,0) to (2,4,6) becomes centre (1,2,3) with extent
// (1,2,3).
AABB MinMaxToAABB(const MinMaxAABB& box)
{
    return AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}
} // namespace

List<SkinnedMeshRenderer>& SkinnedMeshRenderer::ActiveRenderers()
{
    static List<SkinnedMeshRenderer> s_ActiveRenderers;
    return s_ActiveRenderers;
}

SkinnedMeshRenderer::SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Super(kRendererSkinnedMesh, label, mode), m_Bones(MemoryLabel::DynamicArray),
      m_BlendShapeWeights(label), m_MeshUserNode(this), m_ActiveNode(this)
{
}

// Device objects can be deleted only while the device exists. The animator holds this object as
// listener data and the two lists hold nodes inside it, so all three have to let go before the
// memory does.
SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    if (HasGfxDevice())
    {
        if (m_GPUSkinning != nullptr)
            GetGfxDevice().DeleteGPUSkinningInfo(m_GPUSkinning);
        if (m_VBO != nullptr)
            GetGfxDevice().DeleteVBO(m_VBO);
    }
    m_GPUSkinning = nullptr;
    m_VBO = nullptr;
    ReleaseAnimatorBinding();
    m_MeshUserNode.RemoveFromList();
    m_ActiveNode.RemoveFromList();
}

void SkinnedMeshRenderer::InitializeClass()
{
    RegisterRenamedField("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
    RegisterRenamedField("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
    RegisterEngineMessageHandler(kClassID, kOnBecameVisible, &SkinnedMeshRenderer::BecameVisible,
                                 kNoParameter);
    RegisterEngineMessageHandler(kClassID, kOnBecameInvisible, &SkinnedMeshRenderer::BecameInvisible,
                                 kNoParameter);
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMeshDelete, &SkinnedMeshRenderer::OnSkinnedMeshDeleted,
                                 kNoParameter);
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMesh, &SkinnedMeshRenderer::OnSkinnedMeshModified,
                                 kNoParameter);
    BlendshapePropertyBinding::Create();
}

// Removing the front node brings up the next one, so the loop ends with an empty list. The
// renderers themselves are not destroyed.
void SkinnedMeshRenderer::CleanupClass()
{
    BlendshapePropertyBinding::Destroy();
    while (ListNode<SkinnedMeshRenderer>* node = ActiveRenderers().Front())
        node->RemoveFromList();
}

void SkinnedMeshRenderer::BecameVisible(Object* receiver, int, MessageData&)
{
    SkinnedMeshRenderer& renderer = *static_cast<SkinnedMeshRenderer*>(receiver);
    renderer.m_Visible = true;
    // With either setting the bounds follow bones, which may have moved while the renderer was out
    // of view, so they are marked for recalculation.
    if (renderer.m_UpdateWhenOffscreen || renderer.m_RootBone.GetInstanceID() != 0)
    {
        renderer.m_TransformDirty = true;
        renderer.BoundsChanged();
    }
    renderer.UpdateActiveMembership();
    // Makes the next Render skin the mesh again instead of drawing vertices from before it was
    // hidden.
    renderer.m_SkinNeeded = true;
}

void SkinnedMeshRenderer::BecameInvisible(Object* receiver, int, MessageData&)
{
    SkinnedMeshRenderer& renderer = *static_cast<SkinnedMeshRenderer*>(receiver);
    renderer.m_Visible = false;
    renderer.UpdateActiveMembership();
}

// Drops the raw pointer before it can dangle. With a shape count of zero, GetBlendShapeWeight then
// returns 0 for any index, although the stored weights are kept.
void SkinnedMeshRenderer::OnSkinnedMeshDeleted(Object* receiver, int, MessageData&)
{
    SkinnedMeshRenderer& renderer = *static_cast<SkinnedMeshRenderer*>(receiver);
    renderer.m_CachedMesh = nullptr;
    renderer.m_BlendShapeCount = 0;
    renderer.m_MeshUserNode.RemoveFromList();
}

void SkinnedMeshRenderer::OnSkinnedMeshModified(Object* receiver, int, MessageData&)
{
    static_cast<SkinnedMeshRenderer*>(receiver)->m_BufferDirty = true;
}

void SkinnedMeshRenderer::Reset()
{
    Super::Reset();
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB::zero;
}

// UpdateCachedMesh must run before the weights are resized, because it sets the shape count. The
// weights are only lengthened here, so surplus loaded values survive.
void SkinnedMeshRenderer::FinishLoading(int mode)
{
    if (m_GPUSkinning == nullptr && HasGfxDevice())
        m_GPUSkinning = GetGfxDevice().CreateGPUSkinningInfo();
    Super::FinishLoading(mode);
    UpdateCachedMesh();
    UpdateActiveMembership();
    m_TransformDirty = true;
    BoundsChanged();
    if (m_BlendShapeWeights.size() < static_cast<size_t>(m_BlendShapeCount))
        m_BlendShapeWeights.resize(static_cast<size_t>(m_BlendShapeCount), 0.0f);
}

void SkinnedMeshRenderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    m_ActiveNode.RemoveFromList();
    ReleaseAnimatorBinding();
}

Mesh* SkinnedMeshRenderer::GetMesh() const
{
    return m_Mesh.Dereference();
}

void SkinnedMeshRenderer::SetMesh(Mesh* mesh)
{
    m_Mesh = PPtr<Mesh>(mesh != nullptr ? mesh->GetInstanceID() : 0);
    UpdateCachedMesh();
}

// A different mesh dirties the buffer and bounds and moves the user node over to it. The shape
// count and the animator binding are refreshed even for the same mesh, since its contents may have
// changed; BindToAnimator maps the bones again when next needed.
void SkinnedMeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh.Dereference();
    if (mesh != m_CachedMesh)
    {
        m_BufferDirty = true;
        m_CachedMesh = mesh;
        BoundsChanged();
        m_TransformDirty = true;
        m_MeshUserNode.RemoveFromList();
        if (mesh != nullptr)
            mesh->AddObjectUser(m_MeshUserNode);
    }
    m_BlendShapeCount = m_CachedMesh != nullptr ? m_CachedMesh->GetBlendShapeData().GetChannelCount() : 0;
    ReleaseAnimatorBinding();
}

// An explicit bone list takes precedence over the animator, so the binding is dropped as soon as
// there are bones. An empty list hands control back to the animator.
void SkinnedMeshRenderer::SetBones(const dynamic_array<PPtr<Transform>>& bones)
{
    m_Bones = bones;
    if (!m_Bones.empty())
        ReleaseAnimatorBinding();
}

void SkinnedMeshRenderer::SetRootBone(Transform* root)
{
    m_RootBone = PPtr<Transform>(root != nullptr ? root->GetInstanceID() : 0);
}

Transform* SkinnedMeshRenderer::GetRootBone() const
{
    return m_RootBone.Dereference();
}

// Placement and bounds are relative to this transform; without a root bone the renderer's own
// transform serves.
Transform* SkinnedMeshRenderer::GetActualRootBone() const
{
    if (Transform* root = m_RootBone.Dereference())
        return root;
    return GetTransformForRendering();
}

// A quality of 0 defers to the project's current quality setting, or to a default one when no
// settings exist.
int SkinnedMeshRenderer::GetBonesPerVertex() const
{
    if (m_Quality != 0)
        return m_Quality;
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? quality->GetCurrent().blendWeights : QualitySetting().blendWeights;
}

void SkinnedMeshRenderer::SetUpdateWhenOffscreen(bool value)
{
    m_UpdateWhenOffscreen = value;
    SetInUpdateList(IsActiveInHierarchy());
    BoundsChanged();
}

// Clearing the flag makes UpdateTransformInfo keep this box instead of computing one from the
// bones or mesh.
void SkinnedMeshRenderer::SetLocalAABB(const AABB& bounds)
{
    m_AABB = bounds;
    m_DirtyAABB = false;
}

// Refreshes stale transform information first. With off-screen updating the box follows the
// current pose; otherwise it is the stored one.
AABB SkinnedMeshRenderer::GetSkinnedMeshLocalAABB()
{
    if (m_TransformDirty || m_BoundsDirty)
    {
        UpdateTransformInfo();
        ClearDirtyFlags();
    }
    return m_UpdateWhenOffscreen ? m_TransformInfo.localAABB : m_AABB;
}

// The stored weights can be shorter or longer than the mesh's shape list, so the smaller count
// applies: with 3 weights and 5 shapes, index 4 reads as 0.
float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const
{
    const int count = std::min(static_cast<int>(m_BlendShapeWeights.size()), m_BlendShapeCount);
    return index >= 0 && index < count ? m_BlendShapeWeights[static_cast<size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float value)
{
    if (index < 0 || index >= m_BlendShapeCount)
    {
        ErrorStringObject(FormatString("Array index (%d) is out of bounds (size=%d)", index,
                                       static_cast<int>(m_BlendShapeWeights.size())),
                          GetInstanceID());
        return;
    }
    // Storage grows on first use to the full shape count: with 5 shapes and no weights, setting
    // index 2 creates five entries, the other four zero.
    if (static_cast<size_t>(index) >= m_BlendShapeWeights.size())
        m_BlendShapeWeights.resize(static_cast<size_t>(m_BlendShapeCount), 0.0f);
    m_BlendShapeWeights[static_cast<size_t>(index)] = value;
}

// Membership needs all three conditions. The check for being listed already keeps a renderer from
// being added twice and preserves its position.
void SkinnedMeshRenderer::UpdateActiveMembership()
{
    const bool active = m_Visible && GetEnabled() && IsActiveInHierarchy();
    if (!active)
        m_ActiveNode.RemoveFromList();
    else if (!m_ActiveNode.IsInList())
        ActiveRenderers().PushBack(m_ActiveNode);
}

// Bones can move without this object's own transform changing, so renderers whose bounds follow
// bones stay in the update list and are marked dirty on each update.
void SkinnedMeshRenderer::UpdateRenderer()
{
    if (GetEnabled() && IsActiveInHierarchy() && (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0))
    {
        SetInUpdateList(true);
        m_TransformDirty = true;
        BoundsChanged();
    }
    UpdateActiveMembership();
    Super::UpdateRenderer();
}

// A missing bone gets the identity, so one lost transform does not stop the others. The result is
// false when the list is shorter than count or when none of the bones exists, and out should not
// be used then.
bool SkinnedMeshRenderer::CalculateBoneWorldMatrices(Matrix4x4f* out, int count)
{
    if (m_Bones.empty())
        return CalculateAnimatorBoneMatrices(out, count);
    if (static_cast<int>(m_Bones.size()) < count)
        return false;
    bool any = false;
    for (int i = 0; i < count; ++i)
    {
        if (const Transform* bone = m_Bones[static_cast<size_t>(i)].Dereference())
        {
            out[i] = bone->GetLocalToWorldMatrix();
            any = true;
        }
        else
            out[i].SetIdentity();
    }
    return any;
}

// Entry i is root times bone i times bind pose i: a vertex goes from mesh space to bone space, to
// the world, and then into the space root leads to. The world matrices need a scratch array of
// their own.
bool SkinnedMeshRenderer::CalculateSkinningMatrices(const Matrix4x4f& root, Matrix4x4f* out, int count)
{
    BoneMatrixScratch world(count);
    if (m_CachedMesh == nullptr || !CalculateBoneWorldMatrices(world.Data(), count))
        return false;
    MultiplyMatrixArrayWithBase4x4(&root, world.Data(), m_CachedMesh->GetBindposes().data(), out, count);
    return true;
}

// Leaves out the bind poses, because the boxes CalculateBoneBounds moves are already in bone
// space.
bool SkinnedMeshRenderer::CalculateBoneMatricesRelativeTo(const Matrix4x4f& root, Matrix4x4f* out, int count)
{
    if (!CalculateBoneWorldMatrices(out, count))
        return false;
    for (int i = 0; i < count; ++i)
        MultiplyMatrices4x4(&root, &out[i], &out[i]);
    return true;
}

bool SkinnedMeshRenderer::CalculateRootLocalBounds(const Matrix4x4f& root, MinMaxAABB& out)
{
    const int count = m_CachedMesh != nullptr ? static_cast<int>(m_CachedMesh->GetBindposes().size()) : 0;
    BoneMatrixScratch matrices(count);
    return count > 0 && CalculateBoneMatricesRelativeTo(root, matrices.Data(), count) &&
           CalculateBoneBounds(matrices.Data(), count, out);
}

// Returns the animator when its bones are mapped to the mesh's bone name hashes, and null
// otherwise. The mapping is kept until the animator, mesh or bone count differs, so repeated calls
// are cheap. m_AnimatorBoneNodes is uninitialized until the mapping succeeds, so callers must go
// by the returned pointer before reading it.
Component* SkinnedMeshRenderer::BindToAnimator(int count)
{
    GameObject* gameObject = GetGameObject();
    const Mesh* mesh = m_CachedMesh;
    if (gameObject == nullptr || mesh == nullptr || count <= 0)
    {
        ReleaseAnimatorBinding();
        return nullptr;
    }
    Component* animator = FindAncestorComponent(*gameObject, kAnimatorClassID);
    const int32_t animatorID = animator != nullptr ? animator->GetInstanceID() : 0;
    // Mapped once per binding: a mismatch is reported once, not every frame.
    if (m_AnimatorID != animatorID || m_MappedMesh != mesh ||
        static_cast<int>(m_AnimatorBoneNodes.size()) != count)
    {
        ReleaseAnimatorBinding();
        m_MappedMesh = mesh;
        m_AnimatorBoneNodes.resize_uninitialized(static_cast<size_t>(count));
        const dynamic_array<uint32_t>& hashes = mesh->GetBoneNameHashes();
        if (mesh->GetBindposes().size() != hashes.size() || static_cast<int>(hashes.size()) < count)
            ErrorStringObject("Bones do not match bindpose.", mesh->GetInstanceID());
        else if (animator != nullptr)
            m_MappedBones =
                GetIAnimation().MapBonesToAvatar(*animator, hashes.data(), count, m_AnimatorBoneNodes.data());
        // The animator is recorded even when mapping failed, which is what keeps the next call
        // from trying again. The listener drops the binding once the animator clears its data, so
        // stale node indices are not used.
        if (animator != nullptr)
        {
            m_AnimatorID = animatorID;
            animator->AddEventListener(&SkinnedMeshRenderer::OnAnimatorEvent, this);
        }
    }
    return m_MappedBones ? animator : nullptr;
}

// Looks the animator up by ID because it may already be destroyed, in which case there is no
// listener to remove. Calling this without a binding just resets the fields.
void SkinnedMeshRenderer::ReleaseAnimatorBinding()
{
    if (m_AnimatorID != 0)
        if (Object* animator = Object::IDToPointer(m_AnimatorID))
            animator->RemoveEventListener(&SkinnedMeshRenderer::OnAnimatorEvent, this);
    m_AnimatorID = 0;
    m_MappedMesh = nullptr;
    m_MappedBones = false;
    m_AnimatorBoneNodes.clear();
}

void SkinnedMeshRenderer::OnAnimatorEvent(void* userData, Object*, int eventKind)
{
    if (eventKind == kObjectEventAnimatorClearing)
        static_cast<SkinnedMeshRenderer*>(userData)->ReleaseAnimatorBinding();
}

bool SkinnedMeshRenderer::CalculateAnimatorBoneMatrices(Matrix4x4f* out, int count)
{
    Component* animator = BindToAnimator(count);
    return animator != nullptr &&
           GetIAnimation().GetBoneMatrices(*animator, m_AnimatorBoneNodes.data(), count, out);
}

// Returns false without touching the job when explicit bones are set or the animator has no pose
// ready; the matrices then have to come from CalculateSkinningMatrices. BindToAnimator returns
// null without a mesh, so m_CachedMesh is valid further down.
bool SkinnedMeshRenderer::PrepareAnimatorSkinJob(const Matrix4x4f& rootMatrix, int count, Matrix4x4f* output,
                                                 kinara::SkinMatrixJob& job)
{
    if (!m_Bones.empty())
        return false;
    Component* animator = BindToAnimator(count);
    if (animator == nullptr)
        return false;
    IAnimation& animation = GetIAnimation();
    const kinara::SkeletonPose* pose = animation.GetWorldPose(*animator);
    if (pose == nullptr || animation.GetSkinningJob() == nullptr)
        return false;
    // The job borrows the pose, the node indices, the bind poses and the output. They must stay
    // alive and unchanged until it has run, so the binding must not be released before then.
    job.pose = pose;
    job.boneNodeIndices = m_AnimatorBoneNodes.data();
    job.rootMatrix = rootMatrix;
    job.boneCount = count;
    job.bindPoses = m_CachedMesh->GetBindposes().data();
    job.output = output;
    return true;
}

// Moves the box of each bone's vertices by that bone's matrix and joins them, which bounds the
// pose without visiting vertices. The result is in the space the matrices lead to, and can be
// empty even when this returns true.
bool SkinnedMeshRenderer::CalculateBoneBounds(const Matrix4x4f* matrices, int count, MinMaxAABB& out) const
{
    out = MinMaxAABB();
    Mesh* mesh = m_CachedMesh;
    // A vertex that refers to a bone without a matrix could lie outside the result: a highest
    // index of 20 needs at least 21 matrices.
    if (mesh == nullptr || mesh->GetMaxBoneIndex() >= count)
        return false;
    const dynamic_array<MinMaxAABB>& boxes = mesh->GetCachedBoneBounds();
    if (static_cast<int>(boxes.size()) < count)
        return false;
    for (int i = 0; i < count; ++i)
    {
        const MinMaxAABB& box = boxes[static_cast<size_t>(i)];
        // The corners of an empty box would give a meaningless centre and extent and spoil the
        // union.
        if (box.IsEmpty())
            continue;
        const AABB local((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
        AABB moved;
        TransformAABBByMatrix(local, matrices[i], moved);
        out.Encapsulate(moved.GetMin());
        out.Encapsulate(moved.GetMax());
    }
    return true;
}

// Sets placement, transform type and then both boxes. The boxes come from the current pose when
// off-screen updating is on, and otherwise from m_AABB, which is relative to the root bone and
// recalculated only while it is flagged dirty.
void SkinnedMeshRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Transform* root = GetActualRootBone();
    Vector3f position(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf::identity;
    int scaleKind = 0;
    if (root != nullptr)
        scaleKind = static_cast<int>(root->GetPositionRotationAndScaleKind(position, rotation));
    Mesh* mesh = m_CachedMesh;
    const bool skinned = SkinnedMeshHasSkin(mesh);
    const Matrix4x4f localToWorld = root != nullptr ? root->GetLocalToWorldMatrix() : Matrix4x4f::identity;
    int placementKind = scaleKind;
    if (skinned || scaleKind == 0)
    {
        // Skinned vertices already carry scale through the bone matrices, so the placement is
        // rigid; applying the root's scale here would count it twice.
        info.worldMatrix.SetTR(position, rotation);
        info.transformType = scaleKind & ScaleKindOddNegative;
        info.invScale = 1.0f;
    }
    else
    {
        // Blend shapes only under a scaled root: placed with the root's full matrix.
        info.worldMatrix = localToWorld;
        float scale = 1.0f;
        placementKind = ClassifyMatrixScale(localToWorld, scale, 0.00001f);
        info.transformType = placementKind;
        info.invScale = 1.0f / scale;
    }
    // Blending several bone matrices can yield one that is not a pure rotation, so the type is
    // marked non-uniform unless vertices use a single bone.
    if (GetBonesPerVertex() != 1)
        info.transformType |= ScaleKindNonUniform;

    if (skinned && m_UpdateWhenOffscreen && mesh != nullptr)
    {
        const int boneCount = static_cast<int>(mesh->GetBindposes().size());
        BoneMatrixScratch matrices(boneCount);
        MinMaxAABB box;
        if (CalculateBoneWorldMatrices(matrices.Data(), boneCount) &&
            CalculateBoneBounds(matrices.Data(), boneCount, box))
        {
            // Bone world matrices give the world box directly, and the local box is derived from
            // it. m_AABB stays as it is; if the bones cannot be read, the code below falls back to
            // it.
            info.worldAABB = MinMaxToAABB(box);
            InverseTransformAABB(info.worldAABB, position, rotation, info.localAABB);
            return;
        }
    }
    if (m_DirtyAABB)
    {
        MinMaxAABB box;
        m_DirtyAABB = false;
        if (!skinned)
            m_AABB = mesh->GetLocalAABB();
        else if (root != nullptr && CalculateRootLocalBounds(root->GetWorldToLocalMatrix(), box))
            m_AABB = MinMaxToAABB(box);
        else
        {
            // Retried at the next refresh.
            m_AABB = AABB::zero;
            m_DirtyAABB = true;
        }
    }
    // Without scale, position and rotation are enough for both boxes.
    if (placementKind == 0)
    {
        info.localAABB = m_AABB;
        TransformAABB(m_AABB, position, rotation, info.worldAABB);
    }
    else
    {
        TransformAABBByMatrix(m_AABB, localToWorld, info.worldAABB);
        // The local box is kept in the root's frame without scale, so toLocal is what remains of
        // the root's matrix once position and rotation are taken out. Under a uniform scale of 2,
        // an extent of 1 becomes 2.
        Matrix4x4f rigidInverse;
        rigidInverse.SetTRInverse(position, rotation);
        Matrix4x4f toLocal;
        MultiplyMatrices4x4(&rigidInverse, &localToWorld, &toLocal);
        TransformAABBByMatrix(m_AABB, toLocal, info.localAABB);
    }
}

void SkinnedMeshRenderer::Render(int subsetIndex, const VertexChannelBindings& channels)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || !HasGfxDevice())
        return;
    if (mesh->GetSkin().empty() && mesh->GetBlendShapeData().GetChannelCount() == 0)
    {
        ErrorStringObject("SkinnedMeshRenderer requires a mesh with skinning or blendshape information.",
                          GetInstanceID());
        return;
    }
    // Cloth adds normals to the channels to skin, even when the shader does not read them.
    const uint32_t skinChannels =
        channels.GetSourceMask() | (GetCloth() != nullptr ? 1u << kShaderChannelNormal : 0u);
    // Vertices are skinned again only if the pose, the mesh or the buffer went stale; otherwise
    // further subsets and passes reuse the buffer.
    if (m_SkinNeeded || m_BufferDirty || m_VBO == nullptr || m_VBO->IsVertexBufferLost())
        if (!SkinOnDemand(skinChannels))
            return;
    if (m_VBO == nullptr)
        return;
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    DrawUtil::DrawVBOSubMesh(*m_VBO, *mesh, channels, subsetIndex);
}

// Writes the current pose into target as a plain mesh without bone weights. The source cannot be
// its own target, since it is read while the target is written.
void SkinnedMeshRenderer::BakeMesh(Mesh& target)
{
    Mesh* source = m_CachedMesh;
    if (source == nullptr || source == &target)
        return;
    // With the root bone cleared, GetActualRootBone falls back to the renderer's own transform, so
    // the result is relative to this object. The bone is put back at the end whether or not
    // PrepareSkin succeeds; a new early return in between would lose it.
    const PPtr<Transform> rootBone = m_RootBone;
    m_RootBone = PPtr<Transform>();
    SkinMeshRecord record;
    if (PrepareSkin(source->GetAvailableChannels(), kSkinDontTouchVBO, record))
    {
        // The render thread may still be reading the target's data, so it has to finish before the
        // vertices are replaced.
        target.WaitOnRenderThreadUse();
        target.SetBoneWeights(nullptr, 0);
        const VertexData& from = source->GetVertexData();
        VertexData& to = target.GetVertexDataForWriting();
        to.Resize(from.GetVertexCount(), from.GetChannelMask(), from.GetStreamsLayout(),
                  from.GetChannelsLayout());
        // Every channel first; skinning then overwrites what it deforms.
        VertexData::CopyChannels(from.GetVertexCount(), from.GetChannelMask(), from, to);
        // Skinning writes straight into the first vertex stream. Resizing must come before this,
        // as the pointer refers to the storage it sets up.
        record.destination = to.GetDataPtr() + to.GetStream(0).offset;
        record.destinationStride = to.GetStream(0).stride;
        DeformSkinnedMesh(record);
        record.Release();
        target.SetSubMeshCount(source->GetSubMeshCount());
        for (uint32_t i = 0; i < source->GetSubMeshCount(); ++i)
        {
            const SubMesh& subMesh = source->GetSubMesh(i);
            target.SetIndicesComplex(i, source->GetSubMeshBuffer16(i), subMesh.indexCount, subMesh.topology,
                                     kMeshIndices16Bit);
        }
        target.SetChannelsDirty(from.GetChannelMask(), true);

        target.SetColorsInDeviceOrder(source->AreColorsInDeviceOrder());
        // Blend shapes alone have no bones to bound them: the vertices do.
        const Transform* own = GetTransformForRendering();
        // Bone bounds use the object's inverse without scale. If they fail or come out empty, the
        // target keeps the bounds it has.
        MinMaxAABB box;
        if (source->GetBindposes().empty())
            target.RecalculateBounds();
        else if (own != nullptr && CalculateRootLocalBounds(own->GetInverseRigidMatrix(), box) &&
                 !box.IsEmpty())
            target.SetBounds(MinMaxToAABB(box));
    }
    m_RootBone = rootBone;
}
