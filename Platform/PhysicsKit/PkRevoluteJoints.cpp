// Hinges: a six-degree-of-freedom spring constraint with every motion locked but the turn about
// the joint's axis, which takes the limits, the motor and the spring.
#include "Platform/PhysicsKit/Internal/PkWorld.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
constexpr int kPkHingeAngularAxis = 5; // the frame's Z axis among the six motions
constexpr float kPkHingePi = 3.14159265f;

// The joint frame in an actor's frame: X the normal, Z the axis, through the anchor.
btTransform PkHingeLocalFrame(const Vector3f& anchor, const Vector3f& axisIn, const Vector3f& normalIn)
{
    const Vector3f axis = Normalize(axisIn);
    Vector3f normal = normalIn - axis * Dot(normalIn, axis);
    if (SqrMagnitude(normal) < 1e-12f)
    {
        // Any perpendicular will do.
        normal = std::fabs(axis.x) < 0.9f ? Cross(axis, Vector3f(1, 0, 0)) : Cross(axis, Vector3f(0, 1, 0));
    }
    normal = Normalize(normal);
    const Vector3f third = Cross(axis, normal);
    btMatrix3x3 basis(normal.x, third.x, axis.x, normal.y, third.y, axis.y, normal.z, third.z, axis.z);
    return btTransform(basis, PkToBt(anchor));
}

// That frame in the frame of the actor's solver body (the world for no actor).
btTransform PkHingeBodyFrame(PkActorImpl* actor, const Vector3f& anchor, const Vector3f& axis,
                             const Vector3f& normal)
{
    return PkJointBodyFrame(actor, PkHingeLocalFrame(anchor, axis, normal));
}

} // namespace

btTransform PkJointBodyFrame(PkActorImpl* actor, const btTransform& local)
{
    if (actor == nullptr)
        return local;
    const btTransform world = PkToBt(actor->getGlobalPose()) * local;
    return actor->GetBody().getWorldTransform().inverse() * world;
}

bool PkSceneImpl::FindFreeJointSlot(uint32_t& slot)
{
    slot = 0;
    while (slot < m_Joints.size() && m_Joints[slot].constraint != nullptr)
        ++slot;
    if (slot >= (1u << 16) - 1)
    {
        PkReportError(kPkErrorOutOfMemory, "createJoint: too many joints.", __FILE__, __LINE__);
        return false;
    }
    if (slot == m_Joints.size())
        m_Joints.emplace_back();
    return true;
}

PkJointHandle PkSceneImpl::FinishJointRecord(uint32_t slot, btTypedConstraint* constraint, PkActorImpl* a0,
                                             PkActorImpl* a1, void* userData, bool collisionEnabled)
{
    constraint->enableFeedback(true);
    PkJointRecord& record = m_Joints[slot];
    record.feedback = new btJointFeedback();
    constraint->setJointFeedback(record.feedback);
    m_World->addConstraint(constraint, !collisionEnabled);
    record.constraint = constraint;
    record.actors[0] = a0;
    record.actors[1] = a1;
    record.userData = userData;
    record.state = kPkJointSimulating;
    record.breakPending = false;
    record.collisionEnabled = collisionEnabled;
    const PkJointHandle handle = (record.generation << 16) | (slot + 1);
    ++m_JointCount;
    // Either end may be the world.
    for (PkActorImpl* actor : record.actors)
        if (actor != nullptr)
        {
            actor->AddJoint(handle);
            actor->GetBody().activate(true);
        }
    return handle;
}

void PkSceneImpl::ApplyRevoluteSettings(PkJointRecord& record, const PkRevoluteJointDesc& desc)
{
    auto& hinge = static_cast<btGeneric6DofSpring2Constraint&>(*record.constraint);
    // Body A is the connected actor (or the world), B this joint's own: the angle is the own
    // actor's turn about the axis.
    hinge.setFrames(
        PkHingeBodyFrame(record.actors[1], desc.localAnchor[1], desc.localAxis[1], desc.localNormal[1]),
        PkHingeBodyFrame(record.actors[0], desc.localAnchor[0], desc.localAxis[0], desc.localNormal[0]));
    hinge.setLinearLowerLimit(btVector3(0, 0, 0));
    hinge.setLinearUpperLimit(btVector3(0, 0, 0));
    if ((desc.flags & kPkRevoluteLimitEnabled) != 0)
    {
        // The solver turns the frame at most half a turn each way, and measures the angle the
        // other way round from the own actor's turn: limits, spring and motor are negated.
        const float low = std::clamp(desc.limit.low.value, -kPkHingePi, kPkHingePi);
        const float high = std::clamp(desc.limit.high.value, -kPkHingePi, kPkHingePi);
        hinge.setAngularLowerLimit(btVector3(0, 0, -high));
        hinge.setAngularUpperLimit(btVector3(0, 0, -low));
        hinge.setBounce(kPkHingeAngularAxis,
                        0.5f * (desc.limit.low.restitution + desc.limit.high.restitution));
    }
    else
    {
        // A lower limit above the upper one leaves the turn free.
        hinge.setAngularLowerLimit(btVector3(0, 0, 1));
        hinge.setAngularUpperLimit(btVector3(0, 0, -1));
        hinge.setBounce(kPkHingeAngularAxis, 0.0f);
    }
    const bool motor = (desc.flags & kPkRevoluteMotorEnabled) != 0;
    hinge.enableMotor(kPkHingeAngularAxis, motor);
    hinge.setTargetVelocity(kPkHingeAngularAxis, -desc.motor.velTarget);
    hinge.setMaxMotorForce(kPkHingeAngularAxis, desc.motor.maxForce);
    const bool spring = (desc.flags & kPkRevoluteSpringEnabled) != 0;
    hinge.enableSpring(kPkHingeAngularAxis, spring);
    hinge.setStiffness(kPkHingeAngularAxis, desc.spring.spring);
    hinge.setDamping(kPkHingeAngularAxis, desc.spring.damper);
    hinge.setEquilibriumPoint(kPkHingeAngularAxis, -desc.spring.targetValue);
    record.breakBound = std::min(desc.maxForce, desc.maxTorque);
    record.revolute = true;
    record.revoluteDesc = desc;
    record.userData = desc.userData;
}

PkJointHandle PkSceneImpl::createRevoluteJoint(const PkRevoluteJointDesc& desc)
{
    PkActorImpl* a0 = static_cast<PkActorImpl*>(desc.actors[0]);
    PkActorImpl* a1 = static_cast<PkActorImpl*>(desc.actors[1]);
    if (!desc.IsValid() || &a0->GetSceneImpl() != this || (a1 != nullptr && &a1->GetSceneImpl() != this))
    {
        PK_REPORT_INVALID("createRevoluteJoint: the joint description is invalid.");
        return kPkNoJoint;
    }
    uint32_t slot = 0;
    if (!FindFreeJointSlot(slot))
        return kPkNoJoint;
    btRigidBody& own = a0->GetBody();
    btRigidBody& other = a1 != nullptr ? a1->GetBody() : btTypedConstraint::getFixedBody();
    auto* constraint = new btGeneric6DofSpring2Constraint(other, own, btTransform::getIdentity(),
                                                          btTransform::getIdentity(), RO_XYZ);
    const PkJointHandle handle = FinishJointRecord(slot, constraint, a0, a1, desc.userData,
                                                   (desc.jointFlags & kPkJointCollisionEnabled) != 0);
    ApplyRevoluteSettings(m_Joints[slot], desc);
    return handle;
}

bool PkSceneImpl::saveRevoluteJointToDesc(PkJointHandle joint, PkRevoluteJointDesc& desc) const
{
    const PkJointRecord* record = FindJoint(joint);
    if (record == nullptr || !record->revolute)
        return false;
    desc = record->revoluteDesc;
    desc.jointFlags = record->collisionEnabled ? (desc.jointFlags | kPkJointCollisionEnabled)
                                               : (desc.jointFlags & ~kPkJointCollisionEnabled);
    return true;
}

bool PkSceneImpl::loadRevoluteJointFromDesc(PkJointHandle joint, const PkRevoluteJointDesc& desc)
{
    PkJointRecord* record = FindJoint(joint);
    if (record == nullptr || !record->revolute)
        return false;
    if (!desc.IsValid() || desc.actors[0] != record->actors[0] || desc.actors[1] != record->actors[1])
    {
        PK_REPORT_INVALID("loadRevoluteJointFromDesc: the joint description is invalid.");
        return false;
    }
    ApplyRevoluteSettings(*record, desc);
    setJointCollision(joint, (desc.jointFlags & kPkJointCollisionEnabled) != 0);
    for (PkActorImpl* actor : record->actors)
        if (actor != nullptr)
            actor->GetBody().activate(true);
    return true;
}

void PkSceneImpl::setJointCollision(PkJointHandle joint, bool collide)
{
    PkJointRecord* record = FindJoint(joint);
    if (record == nullptr || record->collisionEnabled == collide)
        return;
    // Bullet decides on the bodies' collision when the constraint joins the world.
    m_World->removeConstraint(record->constraint);
    m_World->addConstraint(record->constraint, !collide);
    record->collisionEnabled = collide;
}
