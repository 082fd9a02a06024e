/*
 * Translates the distance settings into a Box2D distance joint. The setters store a value and call
 * ReCreate, since the lengths are read only in CreateJoint.
 */
#include "Runtime/Physics2D/DistanceJoint2D.h"

#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <box2d/b2_distance_joint.h>

VORNA_IMPLEMENT_OBJECT_CLASS(DistanceJoint2D, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(DistanceJoint2D)

DistanceJoint2D::DistanceJoint2D(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

DistanceJoint2D::~DistanceJoint2D() = default;

void DistanceJoint2D::Reset()
{
    Super::Reset();
    m_Distance = 1.0f;
    m_MaxDistanceOnly = false;
}

void DistanceJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    // Applies the same range as SetDistance to values that bypassed the setter, keeping the length
    // above zero.
    m_Distance = ClampPhysics2D(m_Distance, 0.005f, kPhysics2DLargeValue);
}

void DistanceJoint2D::SetDistance(float distance)
{
    m_Distance = ClampPhysics2D(distance, 0.005f, kPhysics2DLargeValue);
    ReCreate();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly)
{
    m_MaxDistanceOnly = maxOnly;
    ReCreate();
}

void DistanceJoint2D::CreateJoint()
{
    if (!MayCreateJoint())
        return;
    b2DistanceJointDef def;
    SetupAnchors(def);
    // This Box2D has no rope joint: a distance joint free below its length is one.
    def.length = m_Distance;
    // A distance of 3 allows lengths from 0 to 3 with m_MaxDistanceOnly, and exactly 3 without it.
    // Zero stiffness means no spring, leaving only these limits.
    def.minLength = m_MaxDistanceOnly ? 0.0f : m_Distance;
    def.maxLength = m_Distance;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    FinishCreateJoint(def);
}
