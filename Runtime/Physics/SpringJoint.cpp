#include "Runtime/Physics/SpringJoint.h"

#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS(SpringJoint, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(SpringJoint)

SpringJoint::SpringJoint(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
SpringJoint::~SpringJoint() = default;

void SpringJoint::Reset()
{
    Super::Reset();
    m_MinDistance = 0.0f;
    m_MaxDistance = 0.5f;
    m_Spring = 2.0f;
    m_Damper = 0.2f;
}

void SpringJoint::Create()
{
    PkScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return;
    PkDistanceJointDesc desc;
    if (m_Joint != 0 && scene->getJointState(m_Joint) == kPkJointSimulating)
        scene->saveDistanceJointToDesc(m_Joint, desc);
    desc.spring.spring = m_Spring;
    desc.spring.damper = m_Damper;
    // Both limits apply, so they go to the kit in order.
    desc.minDistance = std::min(m_MinDistance, m_MaxDistance);
    desc.maxDistance = std::max(m_MinDistance, m_MaxDistance);
    desc.flags |= kPkDistanceMaxEnabled | kPkDistanceMinEnabled | kPkDistanceSpringEnabled;
    if (!PrepareDescription(desc))
        return;
    if (m_Joint != 0)
        scene->loadDistanceJointFromDesc(m_Joint, desc);
    else
        m_Joint = scene->createDistanceJoint(desc);
}

void SpringJoint::ApplySettings(int mask)
{
    PkScene* scene = GetPhysicsScene();
    if (!MayHaveJoint() || m_Joint == 0 || scene == nullptr)
        return;
    PkDistanceJointDesc desc;
    if (!scene->saveDistanceJointToDesc(m_Joint, desc))
        return;
    SetupAxes(desc, mask);
    scene->loadDistanceJointFromDesc(m_Joint, desc);
}

void SpringJoint::RecreateIfLiving()
{
    if (m_Joint != 0)
        Create();
}

void SpringJoint::SetMinDistance(float distance)
{
    m_MinDistance = distance;
    RecreateIfLiving();
}

void SpringJoint::SetMaxDistance(float distance)
{
    m_MaxDistance = distance;
    RecreateIfLiving();
}

void SpringJoint::SetSpring(float spring)
{
    m_Spring = spring;
    RecreateIfLiving();
}

void SpringJoint::SetDamper(float damper)
{
    m_Damper = damper;
    RecreateIfLiving();
}
