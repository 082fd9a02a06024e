#pragma once

#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/LazyObjectRef.h"
#include "Runtime/Objects/ScaleKind.h"
#include "Runtime/Serialize/SerializeDeclaration.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <cstdint>

struct EngineMessage;
struct MessageData;

// What changed, passed with every change notification.
enum TransformChangeMask
{
    kPositionChanged = 0x1,
    kRotationChanged = 0x2,
    kScaleChanged = 0x8,
    kParentChanged = 0x20,
    kPositionAndRotationChanged = kPositionChanged | kRotationChanged,
    kRotationAndScaleChanged = kPositionChanged | kRotationChanged | kScaleChanged,
    kAllTransformChanged = kRotationAndScaleChanged | kParentChanged,
};

enum SetParentFlags
{
    kWorldPositionStays = 0x1,
    kDisableTransformChangedNotification = 0x8,
};

// Places a game object in space and links game objects into a tree. Local values are relative to
// the parent; world values walk the parent chain. The local-to-world matrix is cached per
// transform and recomputed from the nearest valid ancestor down. Main thread only.
//
// Parent and child links are lazily resolved references. Links read from data are checked the
// first time they are resolved: a parent chain that loops back is cut, and a child whose own
// parent link names another transform is not followed, so every walk up or down terminates.
class Transform : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(Transform, Component, 4)
  public:
    typedef dynamic_array<LazyObjectRef<Transform>> TransformChildren;

    Transform(MemoryLabel label, ObjectCreationMode mode);

    VORNA_DECLARE_SERIALIZE(Transform)

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    uint32_t GetHandledMessageMask() const override;
    void HandledMessageMaskChanged(uint32_t mask) override;

    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // Local placement.
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3f& position);
    // Normalised first; a near-zero rotation becomes the identity.
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalEulerAngles(const Vector3f& degrees);
    Vector3f GetLocalEulerAngles() const;
    void SetLocalScale(const Vector3f& scale);
    ScaleKind GetLocalScaleKind() const { return static_cast<ScaleKind>(m_LocalScaleKind); }

    // World queries.
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    ScaleKind GetPositionRotationAndScaleKind(Vector3f& position, Quaternionf& rotation) const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Vector3f GetLossyScale() const;
    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;
    Matrix4x4f GetLocalToWorldMatrix() const;
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetRigidMatrix() const;
    Matrix4x4f GetInverseRigidMatrix() const;
    ScaleKind GetWorldScaleOnlyMatrix(Matrix4x4f& out) const;

    // World setters.
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation);
    // Without notification (the cached matrices are still invalidated); the rotation is not normalised.
    void SetPositionSilently(const Vector3f& position);
    void SetRotationSilently(const Quaternionf& rotation);
    // As SetRotationSilently, then notifies.
    void SetRotationRaw(const Quaternionf& rotation);
    // Keeps the rotation; the local scale becomes what makes the world rotation-and-scale equal m.
    void SetWorldRotationAndScale(const Matrix3x3f& m);
    void MoveLocalPointTo(const Vector3f& localPoint, const Vector3f& worldTarget);
    Vector3f ComputePositionForLocalPoint(const Vector3f& localPoint, const Vector3f& worldTarget) const;
    // Angles in radians; a near-zero axis changes nothing.
    void RotateAroundWorldAxis(const Vector3f& axis, float angle);
    void RotateAroundLocal(const Vector3f& axis, float angle);
    void RotateAroundLocalAxis(const Vector3f& normalizedAxis, float angle);

    // Matrices and notification.
    ScaleKind ComposeLocalToWorldMatrix(Matrix4x4f& out) const;
    ScaleKind ComposeLocalToWorldMatrixAndScale(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix,
                                                float& uniformScale) const;
    void NotifyTransformChanged(int mask);
    void InvalidateCacheRecursive();
    bool GetHasChanged() const { return m_HasChanged != 0; }
    void SetHasChanged(bool value) { m_HasChanged = value ? 1 : 0; }
    // The silent part of a notification for one transform, for a writer that sends the
    // messages later itself (the animator's jobs): the cached matrix dropped, the change flag set.
    void MarkChangedSilently()
    {
        m_HasCachedMatrix = 0;
        m_HasChanged = 1;
    }
    bool SupportsTransformChanged() const { return m_SupportsTransformChanged != 0; }

    // Hierarchy.
    Transform* GetParent() const;
    int GetChildrenCount() const { return static_cast<int>(m_Children.size()); }
    // Reads the child list and asks the memory for the children ahead of a walk that will read
    // them; a link not yet resolved is left alone.
    void PrefetchChildren() const
    {
        for (const LazyObjectRef<Transform>& child : m_Children)
            if (!child.IsTagged())
                __builtin_prefetch(child.Get());
    }
    // Null for a child link that does not resolve or that does not lead back here.
    Transform* GetChild(int index) const;
    // Fails (false) while either game object is being destroyed, during an activation pass
    // (logged), and when the new parent is this transform or one of its descendants.
    bool SetParent(Transform* newParent, int flags = kWorldPositionStays);
    void RemoveFromParentList();
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;
    Transform& GetRoot();
    int GetDepth() const;
    bool IsChildOf(const Transform& other) const;
    // "A/B" relative to this transform; ".." for the parent; a leading "/" searches the roots.
    Transform* FindByPath(const char* path);
    void BroadcastEngineMessage(const EngineMessage& message, MessageData& data);

    // The rotation divided by its length; the identity when the length is below 1e-5.
    static Quaternionf NormalizeRotation(const Quaternionf& rotation);

    // The local fields for animation, which writes many values and then notifies once per
    // moved subtree (NotifyTransformChanged); a scale write is followed by UpdateScaleFlags.
    Vector3f& GetLocalPositionForAnimation() { return m_LocalPosition; }
    Quaternionf& GetLocalRotationForAnimation() { return m_LocalRotation; }
    Vector3f& GetLocalScaleForAnimation() { return m_LocalScale; }
    void UpdateScaleFlags();

  protected:
    ~Transform() override;

  private:
    friend class LoadedHierarchyCheck;
    Matrix4x4f GetLocalMatrix() const;
    void DetachFromParentLink();
    void BreakParentCycleIfAny() const;
    int FindChildIndex(const Transform* child) const;
    void StoreWorldPosition(const Vector3f& position);
    void StoreWorldRotation(const Quaternionf& rotation);
    // Puts non-finite loaded values back to zero (the identity, one) as they are read, so that no
    // component finishing its load before this transform sees them; FinishLoading logs them.
    void RepairNonFiniteLoadedValues();
    void LogRepairedLoadedValues();
    static void NoteParentLinkRead();

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    mutable Matrix4x4f m_CachedLocalToWorld;
    mutable uint8_t m_CachedScaleKind;
    mutable uint8_t m_HasCachedMatrix;
    uint8_t m_HasChanged;
    uint8_t m_LocalScaleKind;
    uint8_t m_RepairedOnLoad = 0;                   // bits 0, 1, 2: position, rotation, scale
    mutable uint32_t m_ParentWalk = 0;              // the BreakParentCycleIfAny walk passing through
    mutable uint32_t m_ParentChainCheckedEpoch = 0; // when a walk last found the chain ends at a root
    uint32_t m_SupportsTransformChanged;
    mutable TransformChildren m_Children;
    mutable LazyObjectRef<Transform> m_Father;
};

VORNA_DECLARE_CLASS_REGISTRAR(Transform)

template <class TransferFunction> void Transform::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", 0x800);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", 0x800);
    transfer.Transfer(m_LocalScale, "m_LocalScale", 0x800);
    if constexpr (TransferFunction::kIsReading)
    {
        RepairNonFiniteLoadedValues();
        UpdateScaleFlags();
    }
    // Copies between live objects keep each transform in its own place in the tree.
    if ((transfer.GetFlags() & kTransferCopyInMemory) == 0)
    {
        transfer.Transfer(m_Children, "m_Children", kStrongReferenceMetaFlag | 0x10001);
        transfer.Transfer(m_Father, "m_Father", 0x10001);
        if constexpr (TransferFunction::kIsReading)
            NoteParentLinkRead();
    }
}

// The root transform named by "/A/B" or "A/B" among game objects active in the hierarchy.
Transform* FindTransformByRootPath(const char* path);
