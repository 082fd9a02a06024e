/*
 * Turns the joint's stored settings into the kit's six-way description and builds the joint from
 * it. Create passes FillD6Settings to BuildKitJoint as the step that fills the description, while
 * CalculateGlobalFrame supplies the anchor and axes in world space. Most setters just store values
 * for the next Create; SetSecondaryAxis also calls ApplySettings, which reapplies the frame to the
 * joint.
 */
#include "Runtime/Physics/ConfigurableJoint.h"

#include "Runtime/Core/Math/OrthoNormalize.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/JointD6Settings.h"
#include "Runtime/Physics/JointKitSteps.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(ConfigurableJoint, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(ConfigurableJoint)

ConfigurableJoint::ConfigurableJoint(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
ConfigurableJoint::~ConfigurableJoint() = default;

// Restores the defaults in the fields alone; no kit call is made here. The values repeat the
// member initialisers in the header, so a changed default belongs in both places.
void ConfigurableJoint::Reset()
{
    Super::Reset();
    m_XMotion = m_YMotion = m_ZMotion = 2;
    m_AngularXMotion = m_AngularYMotion = m_AngularZMotion = 2;
    m_LinearLimit = m_LowAngularXLimit = m_HighAngularXLimit = m_AngularYLimit = m_AngularZLimit =
        SoftJointLimit();
    m_XDrive = m_YDrive = m_ZDrive = m_AngularYZDrive = m_AngularXDrive = m_SlerpDrive = JointDrive();
    m_ProjectionMode = 0;
    m_ProjectionDistance = 0.1f;
    m_ProjectionAngle = 5.0f;
    m_RotationDriveMode = 0;
    m_ConfiguredInWorldSpace = false;
    m_SwapBodies = false;
    m_TargetPosition = Vector3f();
    m_TargetRotation = Quaternionf::identity;
    m_TargetVelocity = Vector3f();
    m_TargetAngularVelocity = Vector3f();
    m_SecondaryAxis = Vector3f(0.0f, 1.0f, 0.0f);
}

// Gives the anchor, main axis and second axis in world space. The stored vectors are copied first,
// because OrthoNormalize changes its arguments and the members must keep the values that were set.
void ConfigurableJoint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    Vector3f a = m_Axis;
    // An axis too short to give a direction is replaced by x. The test is on the squared length:
    // (0.003,0,0) gives 0.000009 and is replaced, (0.004,0,0) gives 0.000016 and stays.
    if (SqrMagnitude(a) < 1e-5f)
        a = Vector3f(1.0f, 0.0f, 0.0f);
    Vector3f secondary = m_SecondaryAxis;
    OrthoNormalize(&a, &secondary);
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    // The anchor is taken from local to world space even when the joint is configured in world
    // space, as that setting concerns just the two axes.
    anchor = transform != nullptr ? transform->TransformPoint(m_Anchor) : m_Anchor;
    if (m_ConfiguredInWorldSpace || transform == nullptr)
    {
        axis = a;
        normal = secondary;
        return;
    }
    axis = transform->TransformDirection(a);
    normal = transform->TransformDirection(secondary);
}

// Copies settings and converts units without touching the frame or the bodies. The kit speaks of
// twist and swing: twist is the turn about x, swing1 about y and swing2 about z.
void ConfigurableJoint::FillD6Settings(PkD6JointDesc& desc) const
{
    desc.xMotion = (uint32_t)m_XMotion;
    desc.yMotion = (uint32_t)m_YMotion;
    desc.zMotion = (uint32_t)m_ZMotion;
    desc.twistMotion = (uint32_t)m_AngularXMotion;
    desc.swing1Motion = (uint32_t)m_AngularYMotion;
    desc.swing2Motion = (uint32_t)m_AngularZMotion;
    // The second argument is false for the limit on distance and true for the limits on angles.
    desc.linearLimit = JointKitSoftLimit(m_LinearLimit, false);
    desc.swing1Limit = JointKitSoftLimit(m_AngularYLimit, true);
    desc.swing2Limit = JointKitSoftLimit(m_AngularZLimit, true);
    desc.twistLimit = JointKitTwistLimits(m_LowAngularXLimit, m_HighAngularXLimit);
    desc.xDrive = JointKitDrive(m_XDrive);
    desc.yDrive = JointKitDrive(m_YDrive);
    desc.zDrive = JointKitDrive(m_ZDrive);
    // The kit has one drive for both swings, which is why y and z share a setting.
    desc.swingDrive = JointKitDrive(m_AngularYZDrive);
    desc.twistDrive = JointKitDrive(m_AngularXDrive);
    desc.slerpDrive = JointKitDrive(m_SlerpDrive);
    desc.projectionMode = (uint32_t)m_ProjectionMode;
    desc.projectionDistance = m_ProjectionDistance;
    // The angle is kept in degrees and the kit wants radians: the default 5 becomes about 0.087.
    desc.projectionAngle = JointDegreesToRadians(m_ProjectionAngle);
    // Any mode other than 0 selects the slerp drive. All the drives are filled in either way, and
    // this flag tells the kit which to use for turning.
    desc.flags = m_RotationDriveMode != 0 ? (uint32_t)kPkD6SlerpDrive : 0u;
    desc.drivePosition = m_TargetPosition;
    desc.driveOrientation = m_TargetRotation;
    desc.driveLinearVelocity = m_TargetVelocity;
    desc.driveAngularVelocity = m_TargetAngularVelocity;
}

void ConfigurableJoint::Create()
{
    PkD6JointDesc desc;
    // With swapped bodies the own body's frame goes to the kit's second side (the axes follow
    // their bodies there, on creation and on every later change alike). A living joint that the
    // new settings break is made anew.
    BuildKitJoint(
        desc, [this](PkD6JointDesc& d) { FillD6Settings(d); }, kJointRemakeBroken);
}

// Reapplies the frame parts named by the mask. Limits, drives and targets do not pass through
// here.
void ConfigurableJoint::ApplySettings(int mask)
{
    ReapplyKitFrame<PkD6JointDesc>(mask);
}

void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis)
{
    m_SecondaryAxis = axis;
    ApplySettings(kJointChangeAxes);
}

ConfigurableJoint::Motions ConfigurableJoint::GetMotions() const
{
    // Filled by position, so the order must match the fields of Motions; all are ints, and a swap
    // would compile silently.
    return Motions{m_XMotion, m_YMotion, m_ZMotion, m_AngularXMotion, m_AngularYMotion, m_AngularZMotion};
}

void ConfigurableJoint::SetMotions(const Motions& motions)
{
    m_XMotion = motions.x;
    m_YMotion = motions.y;
    m_ZMotion = motions.z;
    m_AngularXMotion = motions.angularX;
    m_AngularYMotion = motions.angularY;
    m_AngularZMotion = motions.angularZ;
}

void ConfigurableJoint::SetAngularXLimits(const SoftJointLimit& low, const SoftJointLimit& high)
{
    m_LowAngularXLimit = low;
    m_HighAngularXLimit = high;
}

void ConfigurableJoint::SetLinearDrives(const JointDrive& x, const JointDrive& y, const JointDrive& z)
{
    m_XDrive = x;
    m_YDrive = y;
    m_ZDrive = z;
}

void ConfigurableJoint::SetAngularDrives(const JointDrive& angularX, const JointDrive& angularYZ,
                                         const JointDrive& slerp)
{
    m_AngularXDrive = angularX;
    m_AngularYZDrive = angularYZ;
    m_SlerpDrive = slerp;
}

void ConfigurableJoint::SetTargets(const Vector3f& position, const Quaternionf& rotation,
                                   const Vector3f& velocity, const Vector3f& angularVelocity)
{
    m_TargetPosition = position;
    m_TargetRotation = rotation;
    m_TargetVelocity = velocity;
    m_TargetAngularVelocity = angularVelocity;
}
