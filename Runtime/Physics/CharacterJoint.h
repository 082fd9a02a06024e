#pragma once

// The ball-and-socket joint of ragdolls: the bodies stay together at the anchor, the own body
// twists about the axis between a low and a high limit and swings about the swing axis and the
// axis across both within two limits (all in degrees). A rotation drive pulls the body back to
// the rotation it had when the joint was made.

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/SoftJointLimit.h"

struct PkD6JointDesc;

class CharacterJoint : public Joint
{
    VORNA_DECLARE_OBJECT_CLASS(CharacterJoint, Joint, 144)
  public:
    CharacterJoint(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const override;
    void Create() override;
    void ApplySettings(int mask) override;

    const Vector3f& GetSwingAxis() const { return m_SwingAxis; }
    void SetSwingAxis(const Vector3f& axis);
    const SoftJointLimit& GetLowTwistLimit() const { return m_LowTwistLimit; }
    void SetLowTwistLimit(const SoftJointLimit& limit);
    const SoftJointLimit& GetHighTwistLimit() const { return m_HighTwistLimit; }
    void SetHighTwistLimit(const SoftJointLimit& limit);
    const SoftJointLimit& GetSwing1Limit() const { return m_Swing1Limit; }
    void SetSwing1Limit(const SoftJointLimit& limit);
    const SoftJointLimit& GetSwing2Limit() const { return m_Swing2Limit; }
    void SetSwing2Limit(const SoftJointLimit& limit);
    const Quaternionf& GetTargetRotation() const { return m_TargetRotation; }

    // The kit's motions, limits (radians, the twist's in order) and drives from these.
    void FillD6Settings(PkD6JointDesc& desc) const;

    VORNA_DECLARE_SERIALIZE(CharacterJoint)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~CharacterJoint() override;

  private:
    uint8_t m_RotationDriveMode = 0;
    Quaternionf m_TargetRotation;
    Vector3f m_TargetAngularVelocity;
    Vector3f m_SwingAxis{0.0f, 1.0f, 0.0f};
    float m_RotationDriveSpring = 50.0f;
    float m_RotationDriveDamper = 5.0f;
    float m_RotationDriveMaximumForce = 20.0f;
    SoftJointLimit m_LowTwistLimit{-20.0f};
    SoftJointLimit m_HighTwistLimit{70.0f};
    SoftJointLimit m_Swing1Limit{40.0f};
    SoftJointLimit m_Swing2Limit{0.0f};
};
VORNA_DECLARE_CLASS_REGISTRAR(CharacterJoint)

template <class TransferFunction> void CharacterJoint::SerializeFields(TransferFunction& transfer)
{
    Component::SerializeFields(transfer);
    TransferHead(transfer, true);
    transfer.Transfer(m_SwingAxis, "m_SwingAxis", 0x200000);
    transfer.Transfer(m_LowTwistLimit, "m_LowTwistLimit");
    transfer.Transfer(m_HighTwistLimit, "m_HighTwistLimit");
    transfer.Transfer(m_Swing1Limit, "m_Swing1Limit");
    transfer.Transfer(m_Swing2Limit, "m_Swing2Limit");
    TransferTail(transfer);
}
