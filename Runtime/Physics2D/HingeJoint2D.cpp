#include "Runtime/Physics2D/HingeJoint2D.h"

#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>

#include <utility>

VORNA_IMPLEMENT_OBJECT_CLASS(HingeJoint2D, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(HingeJoint2D)

HingeJoint2D::HingeJoint2D(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

HingeJoint2D::~HingeJoint2D()
{
    HingeJoint2D::DestroyJoint(0);
}

void HingeJoint2D::Reset()
{
    Super::Reset();
    m_UseMotor = false;
    m_Motor = JointMotor2D();
    m_UseLimits = false;
    m_AngleLimits = JointAngleLimit2D();
}

void HingeJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Motor.m_MotorSpeed = ClampPhysics2D(m_Motor.m_MotorSpeed, -kPhysics2DLargeValue, kPhysics2DLargeValue);
    m_Motor.m_MaximumMotorForce = ClampPhysics2D(m_Motor.m_MaximumMotorForce, 0.0f, kPhysics2DLargeValue);
    m_AngleLimits.m_LowerAngle =
        ClampPhysics2D(m_AngleLimits.m_LowerAngle, -kPhysics2DLargeValue, kPhysics2DLargeValue);
    m_AngleLimits.m_UpperAngle =
        ClampPhysics2D(m_AngleLimits.m_UpperAngle, -kPhysics2DLargeValue, kPhysics2DLargeValue);
}

void HingeJoint2D::SetUseMotor(bool use)
{
    m_UseMotor = use;
    ReCreate();
}

void HingeJoint2D::SetMotor(const JointMotor2D& motor)
{
    m_Motor = motor;
    CheckConsistency();
    ReCreate();
}

void HingeJoint2D::SetUseLimits(bool use)
{
    m_UseLimits = use;
    ReCreate();
}

void HingeJoint2D::SetLimits(const JointAngleLimit2D& limits)
{
    m_AngleLimits = limits;
    CheckConsistency();
    ReCreate();
}

void HingeJoint2D::DestroyJoint(int keepReferenceAngle)
{
    if (keepReferenceAngle == 1 && GetJoint() != nullptr)
    {
        m_ReferenceAngle = static_cast<b2RevoluteJoint*>(GetJoint())->GetReferenceAngle();
        m_HasReferenceAngle = true;
    }
    else
    {
        m_HasReferenceAngle = false;
    }
    Joint2D::DestroyJoint(keepReferenceAngle);
}

void HingeJoint2D::CreateJoint()
{
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    if (!MayCreateJoint() || !ResolveBodies(bodyA, bodyB))
        return;
    b2RevoluteJointDef def;
    SetupAnchors(def);
    def.enableMotor = m_UseMotor;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians2D;
    def.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    def.enableLimit = m_UseLimits;
    def.lowerAngle = m_AngleLimits.m_LowerAngle * kDegreesToRadians2D;
    def.upperAngle = m_AngleLimits.m_UpperAngle * kDegreesToRadians2D;
    if (def.lowerAngle > def.upperAngle)
        std::swap(def.lowerAngle, def.upperAngle);
    def.referenceAngle = m_HasReferenceAngle ? m_ReferenceAngle : bodyB->GetAngle() - bodyA->GetAngle();
    FinishCreateJoint(def);
}
