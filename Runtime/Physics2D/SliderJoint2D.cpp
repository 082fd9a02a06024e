/*
 * Turns the stored slider settings into a Box2D prismatic joint. The setters store a value, clamp
 * the numeric ones and rebuild the joint, so a live joint is replaced rather than adjusted. During
 * a rebuild DestroyJoint hands the reference angle to the following CreateJoint through
 * m_HasReferenceAngle and m_ReferenceAngle.
 */
#include "Runtime/Physics2D/SliderJoint2D.h"

#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <box2d/b2_body.h>
#include <box2d/b2_prismatic_joint.h>

#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(SliderJoint2D, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(SliderJoint2D)

SliderJoint2D::SliderJoint2D(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

SliderJoint2D::~SliderJoint2D()
{
    SliderJoint2D::DestroyJoint(0);
}

void SliderJoint2D::Reset()
{
    Super::Reset();
    m_Angle = 0.0f;
    m_UseMotor = false;
    m_Motor = JointMotor2D();
    m_UseLimits = false;
    m_TranslationLimits = JointTranslationLimits2D();
}

void SliderJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Angle = ClampPhysics2D(m_Angle, -kPhysics2DLargeValue, kPhysics2DLargeValue);
    m_Motor.m_MotorSpeed = ClampPhysics2D(m_Motor.m_MotorSpeed, -kPhysics2DLargeValue, kPhysics2DLargeValue);
    m_Motor.m_MaximumMotorForce = ClampPhysics2D(m_Motor.m_MaximumMotorForce, 0.0f, kPhysics2DLargeValue);
    JointTranslationLimits2D& limits = m_TranslationLimits;
    limits.m_LowerTranslation =
        ClampPhysics2D(limits.m_LowerTranslation, -kPhysics2DLargeValue, kPhysics2DLargeValue);
    limits.m_UpperTranslation =
        ClampPhysics2D(limits.m_UpperTranslation, -kPhysics2DLargeValue, kPhysics2DLargeValue);
    // Crossed limits collapse onto the lower one: lower 3 and upper 1 become 3 and 3, which leaves
    // no travel.
    if (limits.m_UpperTranslation < limits.m_LowerTranslation)
        limits.m_UpperTranslation = limits.m_LowerTranslation;
    AnchoredJoint2D::CheckConsistency();
}

void SliderJoint2D::SetAngle(float degrees)
{
    m_Angle = degrees;
    CheckConsistency();
    ReCreate();
}

void SliderJoint2D::SetUseMotor(bool use)
{
    m_UseMotor = use;
    ReCreate();
}

void SliderJoint2D::SetMotor(const JointMotor2D& motor)
{
    m_Motor = motor;
    CheckConsistency();
    ReCreate();
}

void SliderJoint2D::SetUseLimits(bool use)
{
    m_UseLimits = use;
    ReCreate();
}

void SliderJoint2D::SetLimits(const JointTranslationLimits2D& limits)
{
    m_TranslationLimits = limits;
    CheckConsistency();
    ReCreate();
}

void SliderJoint2D::DestroyJoint(int keepReferenceAngle)
{
    // The angle must be read before the base destroys the joint. Any value but 1, or no joint to
    // read from, clears the flag, and the next CreateJoint measures the bodies afresh.
    if (keepReferenceAngle == 1 && GetJoint() != nullptr)
    {
        m_ReferenceAngle = static_cast<b2PrismaticJoint*>(GetJoint())->GetReferenceAngle();
        m_HasReferenceAngle = true;
    }
    else
    {
        m_HasReferenceAngle = false;
    }
    Joint2D::DestroyJoint(keepReferenceAngle);
}

void SliderJoint2D::CreateJoint()
{
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    if (!MayCreateJoint() || !ResolveBodies(bodyA, bodyB))
        return;
    b2PrismaticJointDef def;
    SetupAnchors(def);
    const float axis = m_Angle * kDegreesToRadians2D;
    // A unit vector in body A's frame, so the axis turns with that body: 0 degrees gives (1, 0),
    // 90 about (0, 1).
    def.localAxisA.Set(std::cos(axis), std::sin(axis));
    def.enableMotor = m_UseMotor;
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians2D;
    def.maxMotorForce = m_Motor.m_MaximumMotorForce;
    def.enableLimit = m_UseLimits;
    def.lowerTranslation = m_TranslationLimits.m_LowerTranslation;
    def.upperTranslation = m_TranslationLimits.m_UpperTranslation;
    // Box2D holds the bodies at this relative angle. With A at 0.2 and B at 0.5 radians a first
    // joint takes 0.3; if B has since been pushed to 0.6, a rebuild that kept the angle still uses
    // 0.3, not 0.4.
    def.referenceAngle = m_HasReferenceAngle ? m_ReferenceAngle : bodyB->GetAngle() - bodyA->GetAngle();
    FinishCreateJoint(def);
}
