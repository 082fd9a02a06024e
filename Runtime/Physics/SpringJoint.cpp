/*
 * Fills a kit distance joint from four settings. Create passes a callback to BuildKitJoint that
 * writes them into the description, and each setter stores its value before RecreateIfLiving,
 * since the settings reach the kit through Create.
 */
#include "Runtime/Physics/SpringJoint.h"

#include "Runtime/Physics/JointKitSteps.h"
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
    PkDistanceJointDesc desc;
    BuildKitJoint(desc,
                  [this](PkDistanceJointDesc& d)
                  {
                      d.spring.spring = m_Spring;
                      d.spring.damper = m_Damper;
                      // Both limits apply, so they go to the kit in order.
                      d.minDistance = std::min(m_MinDistance, m_MaxDistance);
                      // With a minimum of 2 and a maximum of 0.5 the kit gets 0.5 to 2, while the
                      // fields keep what was set.
                      d.maxDistance = std::max(m_MinDistance, m_MaxDistance);
                      d.flags |= kPkDistanceMaxEnabled | kPkDistanceMinEnabled | kPkDistanceSpringEnabled;
                  });
}

void SpringJoint::ApplySettings(int mask)
{
    // The four settings are not passed here; changes to them go through the setters.
    ReapplyKitFrame<PkDistanceJointDesc>(mask);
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
