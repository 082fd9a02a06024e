/*
 * Builds a Box2D distance joint from the rest length, frequency and damping ratio, as a soft
 * spring or, at frequency 0, as a rigid rod.
 */
#include "Runtime/Physics2D/SpringJoint2D.h"

#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <box2d/b2_distance_joint.h>

VORNA_IMPLEMENT_OBJECT_CLASS(SpringJoint2D, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(SpringJoint2D)

SpringJoint2D::SpringJoint2D(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

SpringJoint2D::~SpringJoint2D() = default;

void SpringJoint2D::Reset()
{
    Super::Reset();
    m_Distance = 1.0f;
    m_DampingRatio = 0.0f;
    m_Frequency = 1.0f;
}

void SpringJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Distance = ClampPhysics2D(m_Distance, 0.005f, kPhysics2DLargeValue);
    m_DampingRatio = ClampPhysics2D(m_DampingRatio, 0.0f, 1.0f);
    m_Frequency = ClampPhysics2D(m_Frequency, 0.0f, kPhysics2DLargeValue);
}

void SpringJoint2D::SetSpring(float distance, float dampingRatio, float frequency)
{
    m_Distance = distance;
    m_DampingRatio = dampingRatio;
    m_Frequency = frequency;
    // All three values are stored before one clamp and one rebuild; a distance of 0 ends as 0.005.
    CheckConsistency();
    ReCreate();
}

void SpringJoint2D::CreateJoint()
{
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    if (!MayCreateJoint() || !ResolveBodies(bodyA, bodyB))
        return;
    b2DistanceJointDef def;
    SetupAnchors(def);
    def.length = m_Distance;
    // Two bodies of mass 2 have a reduced mass of 1; at frequency 1 the stiffness is 1 * (2 *
    // pi)^2, about 39.5. At frequency 0 it would come out as 0, hence the other branch with equal
    // length limits.
    if (m_Frequency > 0.0f)
    {
        // This Box2D takes stiffness and damping, which depend on the bodies' masses now.
        b2LinearStiffness(def.stiffness, def.damping, m_Frequency, m_DampingRatio, bodyA, bodyB);
    }
    else
    {
        // Without a frequency the spring is rigid.
        def.minLength = def.maxLength = m_Distance;
    }
    FinishCreateJoint(def);
}
