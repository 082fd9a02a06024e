// Distance joints: one solver row along the line between the two anchors while the distance is
// outside its limits (pulling beyond the maximum, pushing below the minimum), and a spring
// towards the target distance applied as forces before each step.
#include "Platform/PhysicsKit/Internal/PkWorld.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
class PkDistanceConstraint final : public btTypedConstraint
{
  public:
    PkDistanceConstraint(btRigidBody& a, btRigidBody& b)
        : btTypedConstraint(POINT2POINT_CONSTRAINT_TYPE, a, b)
    {
    }

    // Anchors in the solver bodies' frames.
    btVector3 pivotA, pivotB;
    float minDistance = 0.0f, maxDistance = 0.0f;
    bool minEnabled = false, maxEnabled = false;

    void WorldPivots(btVector3& a, btVector3& b) const
    {
        a = m_rbA.getCenterOfMassTransform() * pivotA;
        b = m_rbB.getCenterOfMassTransform() * pivotB;
    }

    void getInfo1(btConstraintInfo1* info) override
    {
        btVector3 a, b;
        WorldPivots(a, b);
        const float d = (b - a).length();
        const bool active = (maxEnabled && d > maxDistance) || (minEnabled && d < minDistance && d > 1e-6f);
        info->m_numConstraintRows = active ? 1 : 0;
        info->nub = active ? 5 : 6;
    }

    void getInfo2(btConstraintInfo2* info) override
    {
        btVector3 a, b;
        WorldPivots(a, b);
        const btVector3 delta = b - a;
        const float d = delta.length();
        if (!(d > 1e-6f))
            return;
        const btVector3 n = delta / d;
        const btVector3 ra = a - m_rbA.getCenterOfMassPosition();
        const btVector3 rb = b - m_rbB.getCenterOfMassPosition();
        const btVector3 angularA = ra.cross(n);
        const btVector3 angularB = -rb.cross(n);
        for (int i = 0; i < 3; ++i)
        {
            info->m_J1linearAxis[i] = n[i];
            info->m_J1angularAxis[i] = angularA[i];
            if (info->m_J2linearAxis != nullptr)
                info->m_J2linearAxis[i] = -n[i];
            if (info->m_J2angularAxis != nullptr)
                info->m_J2angularAxis[i] = angularB[i];
        }
        const float k = info->fps * info->erp;
        if (maxEnabled && d > maxDistance)
        {
            info->m_constraintError[0] = k * (d - maxDistance);
            info->m_lowerLimit[0] = 0.0f;
            info->m_upperLimit[0] = SIMD_INFINITY;
        }
        else
        {
            info->m_constraintError[0] = k * (d - minDistance);
            info->m_lowerLimit[0] = -SIMD_INFINITY;
            info->m_upperLimit[0] = 0.0f;
        }
    }

    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0.0f; }
};

btVector3 PkDistancePivot(PkActorImpl* actor, const Vector3f& anchor)
{
    if (actor == nullptr)
        return PkToBt(anchor);
    const btVector3 world = PkToBt(actor->getGlobalPose()) * PkToBt(anchor);
    return actor->GetBody().getCenterOfMassTransform().inverse() * world;
}
} // namespace

void PkSceneImpl::ApplyDistanceSettings(PkJointRecord& record, const PkDistanceJointDesc& desc)
{
    auto& joint = static_cast<PkDistanceConstraint&>(*record.constraint);
    joint.pivotA = PkDistancePivot(record.actors[0], desc.localAnchor[0]);
    joint.pivotB = PkDistancePivot(record.actors[1], desc.localAnchor[1]);
    joint.minDistance = desc.minDistance;
    joint.maxDistance = desc.maxDistance;
    joint.minEnabled = (desc.flags & kPkDistanceMinEnabled) != 0;
    joint.maxEnabled = (desc.flags & kPkDistanceMaxEnabled) != 0;
    record.breakBound = std::min(desc.maxForce, desc.maxTorque);
    record.distance = true;
    record.distanceDesc = desc;
    record.userData = desc.userData;
}

PkJointHandle PkSceneImpl::createDistanceJoint(const PkDistanceJointDesc& desc)
{
    PkActorImpl* a0 = static_cast<PkActorImpl*>(desc.actors[0]);
    PkActorImpl* a1 = static_cast<PkActorImpl*>(desc.actors[1]);
    if (!desc.IsValid() || &a0->GetSceneImpl() != this || (a1 != nullptr && &a1->GetSceneImpl() != this))
    {
        PK_REPORT_INVALID("createDistanceJoint: the joint description is invalid.");
        return kPkNoJoint;
    }
    uint32_t slot = 0;
    if (!FindFreeJointSlot(slot))
        return kPkNoJoint;
    btRigidBody& other = a1 != nullptr ? a1->GetBody() : btTypedConstraint::getFixedBody();
    auto* constraint = new PkDistanceConstraint(a0->GetBody(), other);
    const PkJointHandle handle = FinishJointRecord(slot, constraint, a0, a1, desc.userData,
                                                   (desc.jointFlags & kPkJointCollisionEnabled) != 0);
    ApplyDistanceSettings(m_Joints[slot], desc);
    return handle;
}

bool PkSceneImpl::saveDistanceJointToDesc(PkJointHandle joint, PkDistanceJointDesc& desc) const
{
    const PkJointRecord* record = FindJoint(joint);
    if (record == nullptr || !record->distance)
        return false;
    desc = record->distanceDesc;
    desc.jointFlags = record->collisionEnabled ? (desc.jointFlags | kPkJointCollisionEnabled)
                                               : (desc.jointFlags & ~kPkJointCollisionEnabled);
    return true;
}

bool PkSceneImpl::loadDistanceJointFromDesc(PkJointHandle joint, const PkDistanceJointDesc& desc)
{
    PkJointRecord* record = FindJoint(joint);
    if (record == nullptr || !record->distance)
        return false;
    if (!desc.IsValid() || desc.actors[0] != record->actors[0] || desc.actors[1] != record->actors[1])
    {
        PK_REPORT_INVALID("loadDistanceJointFromDesc: the joint description is invalid.");
        return false;
    }
    ApplyDistanceSettings(*record, desc);
    setJointCollision(joint, (desc.jointFlags & kPkJointCollisionEnabled) != 0);
    for (PkActorImpl* actor : record->actors)
        if (actor != nullptr && actor->IsSimulated())
            actor->GetBody().activate(true);
    return true;
}

void PkSceneImpl::ApplyDistanceSprings()
{
    for (PkJointRecord& record : m_Joints)
    {
        if (record.constraint == nullptr || !record.distance || record.state != kPkJointSimulating ||
            (record.distanceDesc.flags & kPkDistanceSpringEnabled) == 0)
            continue;
        const auto& joint = static_cast<const PkDistanceConstraint&>(*record.constraint);
        btRigidBody& a = record.constraint->getRigidBodyA();
        btRigidBody& b = record.constraint->getRigidBodyB();
        btVector3 pa, pb;
        joint.WorldPivots(pa, pb);
        const btVector3 delta = pb - pa;
        const float d = delta.length();
        if (!(d > 1e-6f))
            continue;
        const btVector3 n = delta / d;
        const btVector3 ra = pa - a.getCenterOfMassPosition();
        const btVector3 rb = pb - b.getCenterOfMassPosition();
        const float rate = n.dot(b.getVelocityInLocalPoint(rb) - a.getVelocityInLocalPoint(ra));
        const PkSpringDesc& spring = record.distanceDesc.spring;
        // Positive: the anchors are pulled together.
        const float pull = spring.spring * (d - spring.targetValue) + spring.damper * rate;
        if (pull == 0.0f)
            continue;
        const btVector3 force = n * pull;
        // The world (the shared fixed body) takes no force.
        for (btRigidBody* body : {&a, &b})
        {
            if (body->getInvMass() == 0.0f)
                continue;
            body->applyForce(body == &a ? force : -force, body == &a ? ra : rb);
            if (std::fabs(pull) > 1e-4f)
                body->activate();
        }
    }
}
