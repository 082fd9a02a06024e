#pragma once

// The base of every 3D collider: at most one kit shape, on a static actor of its own, with the
// collider as the shape's user data. The shape exists only while the game object is active in
// the hierarchy and the collider is enabled; it takes the game object's layer as collision group,
// the physic material's index and the trigger flag, and follows the transform.

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class PkCcdSkeleton;
class PkShape;
class Rigidbody;
class Transform;
struct MessageData;
struct PkPose;
struct PkRaycastHit;
struct PkShapeDesc;
struct Ray;

// Transform change flags colliders read and add.
enum ColliderTransformChange : uint32_t
{
    kColliderPositionChanged = 0x1,
    kColliderRotationChanged = 0x2,
    kColliderScaleChanged = 0x8,
    kColliderParentChanged = 0x20,
    kColliderCenterChanged = 0x80000000u,
};

class Collider : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(Collider, Component, 56)
  public:
    Collider(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void HandledMessageMaskChanged(uint32_t mask) override;

    bool GetEnabled() const { return m_Enabled; }
    virtual void SetEnabled(bool enabled);
    virtual bool SupportsMaterial() const { return true; }
    bool GetIsTrigger() const { return m_IsTrigger; }
    virtual void SetIsTrigger(bool trigger);
    void SetMaterial(PhysicMaterial* material);
    PhysicMaterial* GetMaterial() const { return m_Material.Dereference(); }
    // The kit index of the material; 0 (the default material) without one.
    int GetMaterialIndex() const;

    virtual AABB GetBounds() const;
    // This collider alone; false (the hit untouched) without a shape or a hit.
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                 PkRaycastHit& hit) const;

    PkShape* GetShape() const { return m_Shape; }
    // The shape when there is one, else built when the collider may have one.
    PkShape* CreateIfNeeded();
    virtual void Create() = 0;
    // Create, with the shape going to a body other than skip (skip's actor is going away).
    void CreateSkippingRigidbody(Rigidbody* skip);
    // The body whose actor holds the shape, or null for a static collider.
    Rigidbody* GetAttachedRigidbody() const;
    virtual void ScaleChanged() = 0;
    virtual void Cleanup();
    virtual void Recreate();
    virtual void TransformChanged(uint32_t flags);
    // Puts the shape at the transform; false when that pose is not finite and the shape was left
    // where it was.
    virtual bool SetPoseFromTransform();
    // The shape's group follows the game object's layer.
    void LayersChanged();
    // Makes the shape again when the collider may have one.
    void ForceRecreate();
    // The body holding the shape recomputes its mass properties from its shapes.
    void UpdateRigidbodyMass();
    // After a size change: a shape on a body with continuous collision gets a new skeleton.
    void UpdateCCDSkeleton();
    // Whether a new shape of this kind moves its body's mass distribution (a raycast collider's
    // does not).
    virtual bool CountsForBodyMass() const { return true; }
    // The continuous-collision skeleton: a closed mesh of the shape scaled by scale, made by the
    // kit; none by default.
    virtual PkCcdSkeleton* BuildTriangles(float /*scale*/) const { return nullptr; }

    static void InitializeClass();
    static void OnLayersChangedMessage(Object* receiver, int messageID, MessageData& data);
    static void OnForceRecreateMessage(Object* receiver, int messageID, MessageData& data);
    static void OnTransformChangedMessage(Object* receiver, int messageID, MessageData& data);

    VORNA_DECLARE_SERIALIZE(Collider)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~Collider() override;

    Transform* GetTransform() const;
    bool MayHaveShape() const;
    // The common tail of every Create: trigger flags, user data, material, layer, then the
    // collider's own static actor. Logs and leaves no shape when the kit refuses.
    void FinalizeCreate(PkShapeDesc& desc, bool applyMaterial);
    // The shape at the world point of centre with the transform's rotation.
    bool SetPoseFromTransformWithCenter(const Vector3f& center);
    // A skeleton from vertices and triangles (three indices each) in the shape's frame.
    static PkCcdSkeleton* CreateSkeleton(const Vector3f* vertices, uint32_t vertexCount,
                                         const uint32_t* triangles, uint32_t triangleCount);

    // The nearest body on this game object or up the hierarchy, other than skip.
    Rigidbody* FindAttachedRigidbody(const Rigidbody* skip) const;
    // After a parent change (bit 0x20 of the flags): when the body the shape is on is no longer
    // the one above the collider, the shape is made again on the right body, or static.
    void FollowParentChange(uint32_t flags);
    // False (logged, nothing set) when the pose the shape would take is not finite.
    bool ApplyWorldPose(const PkPose& pose);
    // The shape to the transform's pose, and to its scale when that changed (flags).
    void FollowTransform(uint32_t flags);

    PPtr<PhysicMaterial> m_Material;
    Rigidbody* m_SkippedRigidbody = nullptr;
    PkShape* m_Shape = nullptr;
    bool m_IsTrigger = false;
    bool m_Enabled = true;
};
VORNA_DECLARE_CLASS_REGISTRAR(Collider)

template <class TransferFunction> void Collider::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if (SupportsMaterial())
        transfer.Transfer(m_Material, "m_Material", 0x800);
    transfer.Transfer(m_IsTrigger, "m_IsTrigger", 0x800);
    transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
    transfer.Align();
}
