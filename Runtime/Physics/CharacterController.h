#pragma once

// A collider for characters moved by scripts: a kit capsule controller that slides along what it
// touches, climbs steps and stops at slopes that are too steep. After each move it tells the game
// object's scripts about every shape it touched ("OnControllerColliderHit"), measures its
// velocity, moves the transform to the capsule and remembers whether it stands on the ground.
// It also takes the animator's root motion, blending gravity into it.

#include "Runtime/Physics/Collider.h"

#include <cstdint>

class PkController;
struct RootMotionData;

class CharacterController : public Collider
{
    VORNA_DECLARE_OBJECT_CLASS(CharacterController, Collider, 143)
  public:
    CharacterController(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void ResetAfterAdd() override;
    void FinishLoading(int mode) override;
    void SetIsTrigger(bool trigger) override;
    AABB GetBounds() const override;
    void Create() override;
    void ScaleChanged() override;
    void Cleanup() override;
    void TransformChanged(uint32_t flags) override;

    // The kit's collision flags of the move (PkControllerCollisionFlag); 0 without a controller.
    int Move(const Vector3f& motion);
    bool IsGrounded() const { return (m_CollisionFlags & 0x4) != 0; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    int GetCollisionFlags() const { return m_CollisionFlags; }
    // Applies the animator's motion unless disabled; false leaves it to the animator.
    bool ApplyRootMotion(RootMotionData& motion);

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees) { m_SlopeLimit = degrees; }
    float GetStepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset) { m_StepOffset = offset; }
    float GetSkinWidth() const { return m_SkinWidth; }
    float GetMinMoveDistance() const { return m_MinMoveDistance; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center) { m_Center = center; }
    float GetVerticalSpeed() const { return m_VerticalSpeed; }
    PkController* GetController() const { return m_Controller; }

    // World radius and the height between the cap centres; the capsule stands along world Y.
    void GetWorldDimensions(float& radius, float& cylinderHeight) const;

    static void InitializeClass();
    static void OnAnimatorMoveMessage(Object* receiver, int messageID, MessageData& data);

    VORNA_DECLARE_SERIALIZE(CharacterController)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~CharacterController() override;

  private:
    void ApplyWorldDimensions();

    PkController* m_Controller = nullptr;
    float m_MinMoveDistance = 0.0f;
    float m_SkinWidth = 0.08f;
    float m_SlopeLimit = 45.0f;
    float m_StepOffset = 0.3f;
    float m_Height = 2.0f;
    float m_Radius = 0.3f;
    Vector3f m_Center;
    bool m_DetectCollisions = true;
    bool m_MovingTransform = false;
    float m_VerticalSpeed = 0.0f;
    Vector3f m_Velocity;
    int m_CollisionFlags = 0;
};
VORNA_DECLARE_CLASS_REGISTRAR(CharacterController)

template <class TransferFunction> void CharacterController::SerializeFields(TransferFunction& transfer)
{
    // The collider block is not stored: a loaded controller is enabled, solid and without material.
    Component::SerializeFields(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Height, "m_Height", 0x800);
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit", 0x800);
    transfer.Transfer(m_StepOffset, "m_StepOffset", 0x800);
    transfer.Transfer(m_SkinWidth, "m_SkinWidth", 0x800);
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
    transfer.Transfer(m_Center, "m_Center");
}
