#include "Runtime/Physics/CharacterJoint.h"

#include "Runtime/Core/Math/OrthoNormalize.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/JointD6Settings.h"
#include "Runtime/Physics/JointKitSteps.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS(CharacterJoint, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(CharacterJoint)

namespace
{
// The swings, twist and slerp drives turn the body back to the target.
PkJointDriveDesc CharacterJointDrive(uint8_t mode, float spring, float damper, float maximumForce)
{
    return PkJointDriveDesc{mode, spring, damper, maximumForce};
}

Quaternionf CharacterJointRotationOf(Rigidbody* body)
{
    GameObject* gameObject = body != nullptr ? body->GetGameObject() : nullptr;
    Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    return transform != nullptr ? transform->GetRotation() : Quaternionf::identity;
}
} // namespace

CharacterJoint::CharacterJoint(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::Reset()
{
    Super::Reset();
    m_RotationDriveSpring = 50.0f;
    m_RotationDriveDamper = 5.0f;
    m_RotationDriveMaximumForce = 20.0f;
    m_LowTwistLimit = SoftJointLimit{-20.0f};
    m_HighTwistLimit = SoftJointLimit{70.0f};
    m_Swing1Limit = SoftJointLimit{40.0f};
    m_Swing2Limit = SoftJointLimit{0.0f};
}

void CharacterJoint::CheckConsistency()
{
    Super::CheckConsistency();
    m_LowTwistLimit.limit = std::clamp(m_LowTwistLimit.limit, -180.0f, 180.0f);
    m_HighTwistLimit.limit = std::clamp(m_HighTwistLimit.limit, -180.0f, 180.0f);
    m_Swing1Limit.limit = std::clamp(m_Swing1Limit.limit, 0.0f, 180.0f);
    m_Swing2Limit.limit = std::clamp(m_Swing2Limit.limit, 0.0f, 180.0f);
}

void CharacterJoint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    Vector3f a = m_Axis;
    if (SqrMagnitude(a) < 1e-5f)
        a = Vector3f(1.0f, 0.0f, 0.0f);
    Vector3f swing = m_SwingAxis;
    OrthoNormalize(&a, &swing);
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    if (transform == nullptr)
    {
        anchor = m_Anchor;
        axis = a;
        normal = swing;
        return;
    }
    anchor = transform->TransformPoint(m_Anchor);
    axis = transform->TransformDirection(a);
    normal = transform->TransformDirection(swing);
}

void CharacterJoint::FillD6Settings(PkD6JointDesc& desc) const
{
    desc.xMotion = desc.yMotion = desc.zMotion = kPkD6MotionLocked;
    desc.swing1Motion = desc.swing2Motion = desc.twistMotion = kPkD6MotionLimited;
    desc.twistLimit = JointKitTwistLimits(m_LowTwistLimit, m_HighTwistLimit);
    desc.swing1Limit = JointKitSoftLimit(m_Swing1Limit, true);
    desc.swing2Limit = JointKitSoftLimit(m_Swing2Limit, true);
    const PkJointDriveDesc drive = CharacterJointDrive(m_RotationDriveMode, m_RotationDriveSpring,
                                                       m_RotationDriveDamper, m_RotationDriveMaximumForce);
    desc.swingDrive = desc.twistDrive = desc.slerpDrive = drive;
    desc.driveAngularVelocity = m_TargetAngularVelocity;
    desc.flags = kPkD6SlerpDrive;
}

void CharacterJoint::Create()
{
    PkD6JointDesc desc;
    PkScene* scene = BuildKitJoint(desc, [this](PkD6JointDesc& d) { FillD6Settings(d); });
    if (scene == nullptr || m_Joint == 0)
        return;
    // The drive holds the rotation the body has now.
    const Quaternionf own = CharacterJointRotationOf(FindOwnBody());
    m_TargetRotation = SqrMagnitude(own) < 1e-10f ? Quaternionf::identity : Normalize(own);
    const Quaternionf connected =
        desc.actors[1] != nullptr ? CharacterJointRotationOf(GetConnectedBody()) : Quaternionf::identity;
    scene->setD6DriveOrientation(m_Joint, JointKitFrameRotation(desc, m_TargetRotation, connected));
}

void CharacterJoint::ApplySettings(int mask)
{
    ReapplyKitFrame<PkD6JointDesc>(
        mask, [](PkD6JointDesc& desc)
        { desc.swing1Motion = desc.swing2Motion = desc.twistMotion = kPkD6MotionLimited; });
}

void CharacterJoint::SetSwingAxis(const Vector3f& axis)
{
    m_SwingAxis = axis;
    ApplySettings(kJointChangeAxes);
}

void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& limit)
{
    m_LowTwistLimit = limit;
    RecreateIfLiving();
}

void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& limit)
{
    m_HighTwistLimit = limit;
    RecreateIfLiving();
}

void CharacterJoint::SetSwing1Limit(const SoftJointLimit& limit)
{
    m_Swing1Limit = limit;
    RecreateIfLiving();
}

void CharacterJoint::SetSwing2Limit(const SoftJointLimit& limit)
{
    m_Swing2Limit = limit;
    RecreateIfLiving();
}
