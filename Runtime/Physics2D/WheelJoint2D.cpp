/*
 * Builds a Box2D wheel joint from a suspension and a motor. The setters store a value, clamp the
 * numeric ones and call ReCreate, so a change takes effect through a new joint. CreateJoint
 * converts the units: degrees become radians, and frequency and damping ratio become stiffness and
 * damping.
 */
#include "Runtime/Physics2D/WheelJoint2D.h"

#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <box2d/b2_body.h>
#include <box2d/b2_wheel_joint.h>

#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(WheelJoint2D, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(WheelJoint2D)

WheelJoint2D::WheelJoint2D(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

WheelJoint2D::~WheelJoint2D() = default;

void WheelJoint2D::Reset()
{
    Super::Reset();
    m_Suspension = JointSuspension2D();
    m_UseMotor = false;
    m_Motor = JointMotor2D();
}

void WheelJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Suspension.m_DampingRatio = ClampPhysics2D(m_Suspension.m_DampingRatio, 0.0f, 1.0f);
    m_Suspension.m_Frequency = ClampPhysics2D(m_Suspension.m_Frequency, 0.0f, kPhysics2DLargeValue);
    m_Suspension.m_Angle = ClampPhysics2D(m_Suspension.m_Angle, -kPhysics2DLargeValue, kPhysics2DLargeValue);
    m_Motor.m_MotorSpeed = ClampPhysics2D(m_Motor.m_MotorSpeed, -kPhysics2DLargeValue, kPhysics2DLargeValue);
    // Box2D limits the motor to plus or minus this value, so it must not be negative.
    m_Motor.m_MaximumMotorForce = ClampPhysics2D(m_Motor.m_MaximumMotorForce, 0.0f, kPhysics2DLargeValue);
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& suspension)
{
    m_Suspension = suspension;
    CheckConsistency();
    ReCreate();
}

void WheelJoint2D::SetUseMotor(bool use)
{
    m_UseMotor = use;
    ReCreate();
}

void WheelJoint2D::SetMotor(const JointMotor2D& motor)
{
    m_Motor = motor;
    CheckConsistency();
    ReCreate();
}

void WheelJoint2D::CreateJoint()
{
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    // Without a connected body no joint is made, and the bodies are used only after ResolveBodies
    // succeeded.
    if (!MayCreateJoint() || ResolveConnectedBody() == nullptr || !ResolveBodies(bodyA, bodyB))
        return;
    b2WheelJointDef def;
    SetupAnchors(def);
    // For 90 degrees, 90 / 360 * 2 * pi is about 1.57, which makes the axis about (0, 1) in body
    // A's frame.
    const float axis = m_Suspension.m_Angle / 360.0f * 2.0f * b2_pi;
    def.localAxisA.Set(std::cos(axis), std::sin(axis));
    // This Box2D takes the suspension as stiffness and damping from the bodies' masses.
    b2LinearStiffness(def.stiffness, def.damping, m_Suspension.m_Frequency, m_Suspension.m_DampingRatio,
                      bodyA, bodyB);
    def.enableMotor = m_UseMotor;
    // Degrees per second become radians per second: 360 turns into about 6.28. The motor's force
    // setting serves as the torque limit here.
    def.motorSpeed = m_Motor.m_MotorSpeed * kDegreesToRadians2D;
    def.maxMotorTorque = m_Motor.m_MaximumMotorForce;
    FinishCreateJoint(def);
}
