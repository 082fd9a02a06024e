#pragma once

// Gives a game object a body in the 2D world. The colliders of the game object and of its
// descendants (down to the next Rigidbody2D) put their fixtures on it. The manager writes the
// body's pose into the transform after every fixed step; a script moving the transform teleports
// the body. Root motion becomes velocities for one step; the mass is always m_Mass, whatever the
// shapes' areas.

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class GameObject;
class Transform;
class b2Body;
struct MessageData;

enum Rigidbody2DInterpolation : uint8_t
{
    kRigidbody2DInterpolateNone = 0,
    kRigidbody2DInterpolate = 1,
    kRigidbody2DExtrapolate = 2,
};

enum Rigidbody2DSleepingMode : uint8_t
{
    kRigidbody2DNeverSleep = 0,
    kRigidbody2DStartAwake = 1,
    kRigidbody2DStartAsleep = 2,
};

enum ForceMode2D : int
{
    kForceMode2DForce = 0,
    kForceMode2DImpulse = 1,
};

// What the manager keeps of a body between steps for interpolation and one-step overrides.
struct InterpolationState2D
{
    Vector3f previousPosition;
    Quaternionf previousRotation = Quaternionf::identity;
    Vector3f lastWrittenPosition;
    Vector2f savedLinearVelocity;
    float savedAngularVelocity = 0.0f;
    bool writing = false;
    bool previousPoseValid = false;
    bool linearOverridePending = false;
    bool angularOverridePending = false;
};

class Rigidbody2D : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(Rigidbody2D, Component, 50)
  public:
    Rigidbody2D(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;

    b2Body* GetBody() const { return m_Body; }
    b2Body* CreateBody();
    void DestroyBody();

    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    float GetLinearDrag() const { return m_LinearDrag; }
    void SetLinearDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    float GetGravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);
    bool GetFixedAngle() const { return m_FixedAngle; }
    void SetFixedAngle(bool fixed);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    int GetInterpolation() const { return m_Interpolate; }
    void SetInterpolation(int mode);
    int GetSleepingMode() const { return m_SleepingMode; }
    void SetSleepingMode(int mode);

    Vector2f GetVelocity() const;
    // While a one-step override is pending, the velocity it ends with.
    void SetVelocity(const Vector2f& velocity);
    float GetAngularVelocity() const; // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(const Vector2f& force, int mode);
    void AddTorque(float torque, int mode);

    Vector3f GetBodyPosition() const;
    Quaternionf GetBodyRotation() const;
    void RecordPreviousPose();
    void RestoreLinearVelocity();
    void RestoreAngularVelocity();
    void ResetInvalidPose();
    void RecreateColliders();
    // Box2D recomputed the body's mass from its fixtures: the mass is m_Mass again.
    void ApplyMassData();
    // Turns the body's angular velocity so that it reaches the angle (radians) in one fixed step.
    void SetAngularVelocityToward(float targetAngle);

    InterpolationState2D& GetInterpolationState() { return m_State; }
    Transform* GetTransform() const;

    static void InitializeClass();
    static void OnTransformChangedMessage(Object* receiver, int messageID, MessageData& data);
    static void OnAnimatorMoveMessage(Object* receiver, int messageID, MessageData& data);

    VORNA_DECLARE_SERIALIZE(Rigidbody2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~Rigidbody2D() override;

  private:
    void TransformChanged(uint32_t flags);
    void RecreateJoints();
    void DestroyJoints();

    float m_Mass = 1.0f;
    float m_LinearDrag = 0.0f;
    float m_AngularDrag = 0.05f;
    float m_GravityScale = 1.0f;
    bool m_FixedAngle = false;
    bool m_IsKinematic = false;
    uint8_t m_Interpolate = kRigidbody2DInterpolateNone;
    uint8_t m_SleepingMode = kRigidbody2DStartAwake;
    uint8_t m_CollisionDetection = 0;

    b2Body* m_Body = nullptr;
    InterpolationState2D m_State;
};
VORNA_DECLARE_CLASS_REGISTRAR(Rigidbody2D)

// The first Rigidbody2D on the game object or its nearest ancestor with an active game object,
// other than skip.
Rigidbody2D* FindAttachedRigidbody2D(GameObject* gameObject, const Rigidbody2D* skip);

template <class TransferFunction> void Rigidbody2D::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_LinearDrag, "m_LinearDrag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    transfer.Transfer(m_GravityScale, "m_GravityScale");
    transfer.Transfer(m_FixedAngle, "m_FixedAngle");
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Transfer(m_SleepingMode, "m_SleepingMode");
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    transfer.Align();
}
