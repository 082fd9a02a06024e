#pragma once

// A dynamic (or kinematic) body: one kit actor with a body, on which the colliders of this game
// object and of descendants without a body of their own put their shapes. The physics manager
// steps it and writes its pose back; the body pushes transform changes made by scripts into the
// actor and keeps the actor's mass, damping, gravity, kinematic state and constraints in step
// with the serialized fields.

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class PkActor;
class Transform;
struct MessageData;
struct RootMotionData;

enum RigidbodyInterpolation : uint8_t
{
    kRigidbodyInterpolateNone = 0,
    kRigidbodyInterpolate = 1,
    kRigidbodyExtrapolate = 2,
};

enum RigidbodyCollisionDetection : int
{
    kRigidbodyCollisionDiscrete = 0,
    kRigidbodyCollisionContinuous = 1,
    kRigidbodyCollisionContinuousDynamic = 2,
};

// Kept by an interpolated body in the manager's interpolation list.
struct RigidbodyInterpolationNode
{
    Vector3f position;
    Quaternionf rotation = Quaternionf::identity;
    bool teleport = true;
};

class Rigidbody : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(Rigidbody, Component, 54)
  public:
    static constexpr float kMinimumMass = 1e-7f;

    Rigidbody(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void HandledMessageMaskChanged(uint32_t mask) override;
    void Deactivate(DeactivateOperation operation) override;

    // The actor in the main scene (true) or parked in the inactive scene (false).
    void Create(bool inMainScene);
    // Colliders whose shapes were on the actor move to the next body up or to static actors.
    void ReleaseActor(bool recreateColliders);
    PkActor* GetActor() const { return m_Actor; }
    bool IsInMainScene() const { return m_Actor != nullptr && m_InMainScene; }
    void SetPoseFromTransform();
    void UpdateMassFromShapes();
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    float GetMass() const;
    void SetMass(float mass);
    float GetDrag() const { return m_Drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool GetUseGravity() const;
    void SetUseGravity(bool value);
    bool GetIsKinematic() const;
    void SetIsKinematic(bool value);
    int GetConstraints() const { return m_Constraints; }
    void SetConstraints(int bits);
    bool GetFreezeRotation() const { return (m_Constraints & 0x70) == 0x70; }
    void SetFreezeRotation(bool value);
    int GetCollisionDetection() const { return m_CollisionDetection; }
    void SetCollisionDetection(int mode);
    int GetInterpolation() const { return m_Interpolate; }
    void SetInterpolation(int mode);
    Vector3f GetCenterOfMass() const;
    void SetCenterOfMass(const Vector3f& localPoint);
    Vector3f GetWorldCenterOfMass() const;
    Vector3f GetInertiaTensor() const;
    void SetInertiaTensor(const Vector3f& inertia);
    void SetMaxAngularVelocity(float velocity);

    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void MovePosition(const Vector3f& position);
    void MoveRotation(const Quaternionf& rotation);
    void AddForce(const Vector3f& force, int mode);
    void AddRelativeForce(const Vector3f& force, int mode);
    void AddTorque(const Vector3f& torque, int mode);
    void AddRelativeTorque(const Vector3f& torque, int mode);
    void AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode);
    // The velocity of the body at a world point.
    Vector3f GetPointVelocity(const Vector3f& worldPoint) const;

    bool IsDrivenByTransform() const { return m_DrivenByTransform; }
    RigidbodyInterpolationNode* GetInterpolationNode() const { return m_InterpolationNode.get(); }
    Transform* GetTransform() const;

    void TransformChanged(uint32_t flags);

    static void InitializeClass();
    static void OnTransformChangedMessage(Object* receiver, int messageID, MessageData& data);
    static void OnAnimatorMoveMessage(Object* receiver, int messageID, MessageData& data);
    // The animator's root motion: a kinematic body is moved, a dynamic one given the velocity.
    void ApplyRootMotion(RootMotionData& motion);

    VORNA_DECLARE_SERIALIZE(Rigidbody)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~Rigidbody() override;

  private:
    void UpdateInterpolationNode();
    void UpdateDepthListEntry();
    void ReleaseInterpolationNode();

    PkActor* m_Actor = nullptr;
    LabelledPtr<RigidbodyInterpolationNode, MemoryLabel::Physics> m_InterpolationNode;
    int m_DepthListIndex = -1;
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_InMainScene = false;
    bool m_AutomaticMass = true;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    int32_t m_Constraints = 0;
    int32_t m_CollisionDetection = kRigidbodyCollisionDiscrete;
    int32_t m_AppliedCollisionDetection = kRigidbodyCollisionDiscrete;
    uint8_t m_Interpolate = kRigidbodyInterpolateNone;
    bool m_DrivenByTransform = false;
};
VORNA_DECLARE_CLASS_REGISTRAR(Rigidbody)

template <class TransferFunction> void Rigidbody::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Mass, "m_Mass", 0x800);
    transfer.Transfer(m_Drag, "m_Drag", 0x800);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", 0x800);
    transfer.Transfer(m_UseGravity, "m_UseGravity", 0x800);
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Align();
    transfer.Transfer(m_Constraints, "m_Constraints", 0x400001);
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    if (transfer.IsReading())
        m_Constraints &= 0x7E;
}
