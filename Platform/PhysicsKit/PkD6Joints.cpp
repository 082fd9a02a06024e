// Six-way joints: a six-degree-of-freedom spring constraint whose per-axis limits, springs and
// motors stand in for the motions, limits and drives. Body A is the description's body 1, B its
// body 0: offsets are B's frame in A's; angles in X-Y-Z order (twist about X, the axis; swing 1
// about Y, the normal; swing 2 about Z) are measured the other way round from B's turn, so
// limits and angular velocities are negated on the way in, and a target orientation goes
// through the solver's own measure.
#include "Platform/PhysicsKit/Internal/PkWorld.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
constexpr float kPkD6Pi = 3.14159265f;
// The middle angle of the X-Y-Z order is only defined within a quarter turn.
constexpr float kPkD6MiddleAngleLimit = 0.5f * kPkD6Pi - 1e-3f;

// The joint frame in an actor's frame: X the axis, Y the normal, through the anchor.
btTransform PkD6LocalFrame(const Vector3f& anchor, const Vector3f& axisIn, const Vector3f& normalIn)
{
    const Vector3f axis = Normalize(axisIn);
    Vector3f normal = normalIn - axis * Dot(normalIn, axis);
    if (SqrMagnitude(normal) < 1e-12f)
        normal = std::fabs(axis.x) < 0.9f ? Cross(axis, Vector3f(1, 0, 0)) : Cross(axis, Vector3f(0, 1, 0));
    normal = Normalize(normal);
    const Vector3f third = Cross(axis, normal);
    btMatrix3x3 basis(axis.x, normal.x, third.x, axis.y, normal.y, third.y, axis.z, normal.z, third.z);
    return btTransform(basis, PkToBt(anchor));
}

// Lower above upper leaves a motion free; equal values lock it.
void PkD6SetMotion(btGeneric6DofSpring2Constraint& joint, int axis, uint32_t motion, float low, float high)
{
    if (motion == kPkD6MotionLocked)
        joint.setLimit(axis, 0.0f, 0.0f);
    else if (motion == kPkD6MotionLimited)
        joint.setLimit(axis, low, high);
    else
        joint.setLimit(axis, 1.0f, -1.0f);
}

// A position drive is the axis's spring towards the target, a velocity drive its motor.
void PkD6SetDrive(btGeneric6DofSpring2Constraint& joint, int axis, const PkJointDriveDesc& drive,
                  float targetPosition, float targetVelocity)
{
    const bool position = (drive.driveType & kPkD6DrivePosition) != 0;
    joint.enableSpring(axis, position && (drive.spring > 0.0f || drive.damping > 0.0f));
    joint.setStiffness(axis, drive.spring);
    joint.setDamping(axis, drive.damping);
    joint.setEquilibriumPoint(axis, targetPosition);
    const bool velocity = (drive.driveType & kPkD6DriveVelocity) != 0;
    joint.enableMotor(axis, velocity);
    joint.setTargetVelocity(axis, targetVelocity);
    joint.setMaxMotorForce(axis, std::min(drive.forceLimit, FLT_MAX));
}

// The solver's measure of an orientation of body 0's frame in body 1's.
btVector3 PkD6Angles(const Quaternionf& orientation)
{
    btQuaternion q = PkToBt(orientation);
    q.normalize();
    btVector3 angles;
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(q), angles);
    return angles;
}
void PkD6WakeActors(const PkJointRecord& record)
{
    for (PkActorImpl* actor : record.actors)
        if (actor != nullptr)
            actor->GetBody().activate(true);
}
} // namespace

void PkSceneImpl::ApplyD6Settings(PkJointRecord& record, const PkD6JointDesc& desc)
{
    auto& joint = static_cast<btGeneric6DofSpring2Constraint&>(*record.constraint);
    joint.setFrames(PkJointBodyFrame(record.actors[1], PkD6LocalFrame(desc.localAnchor[1], desc.localAxis[1],
                                                                      desc.localNormal[1])),
                    PkJointBodyFrame(record.actors[0], PkD6LocalFrame(desc.localAnchor[0], desc.localAxis[0],
                                                                      desc.localNormal[0])));
    const uint32_t linear[3] = {desc.xMotion, desc.yMotion, desc.zMotion};
    for (int axis = 0; axis < 3; ++axis)
    {
        PkD6SetMotion(joint, axis, linear[axis], -desc.linearLimit.value, desc.linearLimit.value);
        joint.setBounce(axis, desc.linearLimit.restitution);
    }
    const float twistLow = std::clamp(desc.twistLimit.low.value, -kPkD6Pi, kPkD6Pi);
    const float twistHigh = std::clamp(desc.twistLimit.high.value, -kPkD6Pi, kPkD6Pi);
    PkD6SetMotion(joint, 3, desc.twistMotion, -twistHigh, -twistLow);
    joint.setBounce(3, 0.5f * (desc.twistLimit.low.restitution + desc.twistLimit.high.restitution));
    const float swing1 = std::min(desc.swing1Limit.value, kPkD6MiddleAngleLimit);
    PkD6SetMotion(joint, 4, desc.swing1Motion, -swing1, swing1);
    joint.setBounce(4, desc.swing1Limit.restitution);
    const float swing2 = std::min(desc.swing2Limit.value, kPkD6Pi);
    PkD6SetMotion(joint, 5, desc.swing2Motion, -swing2, swing2);
    joint.setBounce(5, desc.swing2Limit.restitution);

    const PkJointDriveDesc* linearDrives[3] = {&desc.xDrive, &desc.yDrive, &desc.zDrive};
    for (int axis = 0; axis < 3; ++axis)
        PkD6SetDrive(joint, axis, *linearDrives[axis], desc.drivePosition[axis],
                     desc.driveLinearVelocity[axis]);
    // The slerp drive stands in as the same spring on all three angles.
    const bool slerp = (desc.flags & kPkD6SlerpDrive) != 0;
    const PkJointDriveDesc* angularDrives[3] = {slerp ? &desc.slerpDrive : &desc.twistDrive,
                                                slerp ? &desc.slerpDrive : &desc.swingDrive,
                                                slerp ? &desc.slerpDrive : &desc.swingDrive};
    const btVector3 targetAngles = PkD6Angles(desc.driveOrientation);
    for (int axis = 0; axis < 3; ++axis)
        PkD6SetDrive(joint, 3 + axis, *angularDrives[axis], targetAngles[axis],
                     -desc.driveAngularVelocity[axis]);

    record.breakBound = std::min(desc.maxForce, desc.maxTorque);
    record.d6 = true;
    record.d6Desc = desc;
    record.userData = desc.userData;
}

PkJointHandle PkSceneImpl::createD6Joint(const PkD6JointDesc& desc)
{
    PkActorImpl* a0 = static_cast<PkActorImpl*>(desc.actors[0]);
    PkActorImpl* a1 = static_cast<PkActorImpl*>(desc.actors[1]);
    if (!desc.IsValid() || (a0 != nullptr && &a0->GetSceneImpl() != this) ||
        (a1 != nullptr && &a1->GetSceneImpl() != this))
    {
        PK_REPORT_INVALID("createD6Joint: the joint description is invalid.");
        return kPkNoJoint;
    }
    uint32_t slot = 0;
    if (!FindFreeJointSlot(slot))
        return kPkNoJoint;
    btRigidBody& bodyA = a1 != nullptr ? a1->GetBody() : btTypedConstraint::getFixedBody();
    btRigidBody& bodyB = a0 != nullptr ? a0->GetBody() : btTypedConstraint::getFixedBody();
    auto* constraint = new btGeneric6DofSpring2Constraint(bodyA, bodyB, btTransform::getIdentity(),
                                                          btTransform::getIdentity(), RO_XYZ);
    const PkJointHandle handle = FinishJointRecord(slot, constraint, a0, a1, desc.userData,
                                                   (desc.jointFlags & kPkJointCollisionEnabled) != 0);
    ApplyD6Settings(m_Joints[slot], desc);
    return handle;
}

bool PkSceneImpl::saveD6JointToDesc(PkJointHandle joint, PkD6JointDesc& desc) const
{
    const PkJointRecord* record = FindJoint(joint);
    if (record == nullptr || !record->d6)
        return false;
    desc = record->d6Desc;
    desc.jointFlags = record->collisionEnabled ? (desc.jointFlags | kPkJointCollisionEnabled)
                                               : (desc.jointFlags & ~kPkJointCollisionEnabled);
    return true;
}

bool PkSceneImpl::loadD6JointFromDesc(PkJointHandle joint, const PkD6JointDesc& desc)
{
    PkJointRecord* record = FindJoint(joint);
    if (record == nullptr || !record->d6)
        return false;
    if (!desc.IsValid() || desc.actors[0] != record->actors[0] || desc.actors[1] != record->actors[1])
    {
        PK_REPORT_INVALID("loadD6JointFromDesc: the joint description is invalid.");
        return false;
    }
    ApplyD6Settings(*record, desc);
    setJointCollision(joint, (desc.jointFlags & kPkJointCollisionEnabled) != 0);
    PkD6WakeActors(*record);
    return true;
}

void PkSceneImpl::setD6DriveOrientation(PkJointHandle joint, const Quaternionf& orientation)
{
    PkJointRecord* record = FindJoint(joint);
    if (record == nullptr || !record->d6)
        return;
    PkD6JointDesc desc = record->d6Desc;
    desc.driveOrientation = orientation;
    if (!desc.IsValid())
    {
        PK_REPORT_INVALID("setDriveOrientation: the orientation is invalid.");
        return;
    }
    ApplyD6Settings(*record, desc);
    PkD6WakeActors(*record);
}
