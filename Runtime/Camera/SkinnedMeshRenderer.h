#pragma once

// Draws a mesh whose vertices follow bone transforms and blend-shape weights. Every frame the
// visible renderers hand one skinning record each to the device: on a device that skins on the
// GPU (and with the player's GPU skinning on), bones without blend shapes are skinned there
// into the renderer's own vertex buffer; the others go to the device's CPU skinning batch,
// which deforms on the job scheduler. A mesh without bone transforms under an animator that
// keeps its rig in its records takes its matrices from the animator's world pose, made by the
// animation module's job, one per mesh, on the job scheduler before the batch. A renderer skinned
// by nobody this frame is skinned on the processor when it is drawn. A renderer that feeds a
// skinned cloth is skinned into memory for the cloth instead, once a frame in the physics' cloth
// step, and draws what the cloth writes back. Bounds come from a stored box, or from the bones
// every refresh when asked to update while off screen. Main thread.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Containers/ListNode.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/PPtr.h"

class Mesh;
struct GPUSkinningInfo;
class SkinMeshRecord;
class Transform;
class VBO;
struct Matrix4x4f;
struct MinMaxAABB;

namespace kinara
{
struct SkinMatrixJob;
}

class SkinnedMeshRenderer : public Renderer
{
    VORNA_DECLARE_OBJECT_CLASS(SkinnedMeshRenderer, Renderer, 137)
  public:
    // Record flags.
    enum : int
    {
        kSkinDontTouchVBO = 1,
        kSkinToCPUBuffer = 2,
        kSkinRootIsTranslation = 4,
        kSkinAllowGPU = 8,
    };

    SkinnedMeshRenderer(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    static void InitializeClass();
    static void CleanupClass();

    VORNA_DECLARE_SERIALIZE(SkinnedMeshRenderer)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    Mesh* GetMesh() const;
    void SetMesh(Mesh* mesh);
    void SetBones(const dynamic_array<PPtr<Transform>>& bones);
    const dynamic_array<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetRootBone(Transform* root);
    Transform* GetRootBone() const;
    // The root bone, else the drawing transform.
    Transform* GetActualRootBone() const;
    void SetQuality(int quality) { m_Quality = quality; }
    int GetQuality() const { return m_Quality; }
    // Bones per vertex: the quality, or the quality level's blend weights for 0.
    int GetBonesPerVertex() const;
    void SetUpdateWhenOffscreen(bool value);
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetLocalAABB(const AABB& bounds);
    AABB GetSkinnedMeshLocalAABB();
    float GetBlendShapeWeight(int index) const;
    // An index at or past the mesh's channels is an error; the weights grow to the channel count.
    void SetBlendShapeWeight(int index, float value);
    int GetBlendShapeCount() const { return m_BlendShapeCount; }
    const dynamic_array<float>& GetBlendShapeWeights() const { return m_BlendShapeWeights; }
    // Whether the per-frame step skins it.
    bool IsInActiveList() const { return m_ActiveNode.IsInList(); }
    VBO* GetSkinnedVBO() const { return m_VBO; }
    // The device's GPU skinning record (null where the device has none).
    GPUSkinningInfo* GetGPUSkinningInfo() const { return m_GPUSkinning; }
    // Whether the vertex buffer receives GPU skinning output.
    bool IsSkinnedOnGPU() const { return m_VBO != nullptr && m_VBOForGPU; }
    // The skinned cloth fed by this renderer (set and cleared by the cloth); null normally.
    void SetCloth(Object* cloth) { m_ClothID = cloth != nullptr ? cloth->GetInstanceID() : 0; }
    Object* GetCloth() const { return m_ClothID != 0 ? Object::IDToPointer(m_ClothID) : nullptr; }

    // The current pose into the target mesh, placed at the renderer's own transform (the root
    // bone is ignored); nothing without a mesh.
    void BakeMesh(Mesh& target);

    // Skins every visible renderer without a cloth in one device batch (the player, after the
    // late updates).
    static void UpdateAllSkinnedMeshes();
    // The visible renderers that feed a cloth: skinned into their own memory (the root's turn
    // kept, its place taken off), handed to their cloth and listed. After the cloth scenes have
    // stepped, what the cloths wrote back goes into the listed renderers' vertex buffers.
    static void SkinForCloth(dynamic_array<SkinnedMeshRenderer*>& prepared);
    static void CopyCPUSkinToVBO(const dynamic_array<SkinnedMeshRenderer*>& prepared);

    // Builds the record (record.storage is then owned by it); false when nothing can be skinned.
    // Given a job record, a mesh that follows an animator's world pose leaves its matrices to the
    // animation module's job (the record's output then set), which must run before the dispatch.
    // The mesh first gets a white colour channel when channels ask for colour and it has none.
    bool PrepareSkin(uint32_t channels, int flags, SkinMeshRecord& record,
                     kinara::SkinMatrixJob* animatorJob = nullptr);
    // The animator whose rig the mesh's bones were mapped to (0 when unbound).
    int32_t GetBoundAnimatorID() const { return m_AnimatorID; }

  protected:
    ~SkinnedMeshRenderer() override;

  private:
    // The renderers skinned each frame: visible, enabled and active in the hierarchy.
    static List<SkinnedMeshRenderer>& ActiveRenderers();
    static void BecameVisible(Object* receiver, int messageID, MessageData& data);
    static void BecameInvisible(Object* receiver, int messageID, MessageData& data);
    static void OnSkinnedMeshDeleted(Object* receiver, int messageID, MessageData& data);
    static void OnSkinnedMeshModified(Object* receiver, int messageID, MessageData& data);

    void UpdateCachedMesh();
    void UpdateActiveMembership();
    bool PrepareVBO(bool bones, bool blendShapes, bool gpu, int flags);
    // Whether this record may go to the device's GPU skinning.
    bool CanSkinOnGPU(bool bones, bool blendShapes, int flags) const;
    // The GPU record's source: given again when the buffer is new or the mesh changed.
    void PrepareSkinGPU(const SkinMeshRecord& record);
    // lastGPU: the frame's last GPU record (the device then draws its queue); the mesh keeps the
    // fence of the batch that reads it.
    bool DispatchSkin(SkinMeshRecord& record, bool lastGPU, uint32_t fence);
    // The draw's channels, with normals when a cloth is attached.
    bool SkinOnDemand(uint32_t channels);
    // World matrices of the first count bones (identity for a missing one); false when none resolves.
    bool CalculateBoneWorldMatrices(Matrix4x4f* out, int count);
    // Skin matrices root x W[i] x B[i] with the mesh's bind poses B.
    bool CalculateSkinningMatrices(const Matrix4x4f& root, Matrix4x4f* out, int count);
    // root x W[i], without the bind poses (bounds).
    bool CalculateBoneMatricesRelativeTo(const Matrix4x4f& root, Matrix4x4f* out, int count);
    // The bones' bounds through root x W[i]; false without bones or their boxes.
    bool CalculateRootLocalBounds(const Matrix4x4f& root, MinMaxAABB& out);
    // Without bone transforms: from the pose of the animator above, through the mesh's bone
    // name hashes mapped to its rig.
    bool CalculateAnimatorBoneMatrices(Matrix4x4f* out, int count);
    // The animator above with the mesh's first count bones mapped to its rig, mapping them when
    // the animator, the mesh or the count changed since; null without one or when they do not map.
    Component* BindToAnimator(int count);
    // Fills the job record when the bound animator has a world pose and a job to read it with.
    bool PrepareAnimatorSkinJob(const Matrix4x4f& rootMatrix, int count, Matrix4x4f* output,
                                kinara::SkinMatrixJob& job);
    void ReleaseAnimatorBinding();
    // The bound animator clears its records (a changed avatar or controller): map again.
    static void OnAnimatorEvent(void* userData, Object* sender, int eventKind);
    bool CalculateBoneBounds(const Matrix4x4f* matrices, int count, MinMaxAABB& out) const;

    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh = nullptr;
    dynamic_array<PPtr<Transform>> m_Bones;
    PPtr<Transform> m_RootBone;
    int m_BlendShapeCount = 0;
    dynamic_array<float> m_BlendShapeWeights;
    AABB m_AABB = AABB::zero;
    int32_t m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    bool m_DirtyAABB = true;
    bool m_Visible = false;
    VBO* m_VBO = nullptr;
    GPUSkinningInfo* m_GPUSkinning = nullptr;
    // m_VBO was made as GPU skinning output.
    bool m_VBOForGPU = false;
    // By instance ID, so a destroyed cloth is never reached.
    int32_t m_ClothID = 0;
    uint32_t m_ChannelMask = 0;
    bool m_BufferDirty = false;
    bool m_SkinNeeded = false;
    // The vertices skinned for the cloth, which writes its own back into them.
    dynamic_array<uint8_t> m_CPUSkin{MemoryLabel::DynamicArray};
    ListNode<Object> m_MeshUserNode;
    ListNode<SkinnedMeshRenderer> m_ActiveNode;
    // The animator binding, listened to while set; by instance ID, so a destroyed animator is
    // never reached.
    int32_t m_AnimatorID = 0;
    const Mesh* m_MappedMesh = nullptr;
    bool m_MappedBones = false;
    dynamic_array<uint16_t> m_AnimatorBoneNodes{MemoryLabel::DynamicArray};
};
VORNA_DECLARE_CLASS_REGISTRAR(SkinnedMeshRenderer)

template <class TransferFunction> void SkinnedMeshRenderer::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Quality, "m_Quality", 0x800);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", 0x800);
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", 1);
    transfer.Align();
    transfer.Transfer(m_BlendShapeWeights, "m_BlendShapeWeights");
    transfer.Transfer(m_RootBone, "m_RootBone");
    transfer.Transfer(m_AABB, "m_AABB");
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", 1);
    transfer.Align();
}
