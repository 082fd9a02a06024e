/*
 * Turns the hinge's limits, spring and motor, kept in degrees, into the kit's description in
 * radians. Create hands FillRevoluteSettings to BuildKitJoint, and the setters store their value
 * before asking for a rebuild that reads it back from the member. Changes to anchors and axes take
 * the other way, through ApplySettings.
 */
#include "Runtime/Physics/HingeJoint.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Physics/JointKitSteps.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <utility>

VORNA_IMPLEMENT_OBJECT_CLASS(HingeJoint, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(HingeJoint)

namespace
{
float HingeJointClampLimit(float degrees)
{
    // Both ends are allowed. 400 is reported and becomes 360, -500 becomes -360; a NaN fails both
    // comparisons, so it is reported too and becomes 360.
    if (degrees >= -360.0f && degrees <= 360.0f)
        return degrees;
    // The message carries no source position.
    ReportLogMessage(
        "Joint limits for hinge joint out of bounds. Limits need to be between -360 and 360 degrees.", 0, "",
        0, kLogModeError);
    return degrees < -360.0f ? -360.0f : 360.0f;
}
} // namespace

HingeJoint::HingeJoint(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
HingeJoint::~HingeJoint() = default;

void HingeJoint::FillRevoluteSettings(PkRevoluteJointDesc& desc) const
{
    // Only angles are converted, 180 becoming about 3.14; the force goes through as it is.
    desc.motor.velTarget = JointDegreesToRadians(m_Motor.targetVelocity);
    desc.motor.maxForce = m_Motor.force;
    desc.motor.freeSpin = m_Motor.freeSpin != 0;
    PkJointLimitDesc low{JointDegreesToRadians(HingeJointClampLimit(m_Limits.min)), m_Limits.minBounce,
                         m_Limits.minHardness};
    PkJointLimitDesc high{JointDegreesToRadians(HingeJointClampLimit(m_Limits.max)), m_Limits.maxBounce,
                          m_Limits.maxHardness};
    // Whole entries are swapped, so bounce and hardness stay with their angle: min 90 and max -30
    // give low -30 and high 90.
    if (low.value > high.value)
        std::swap(low, high);
    desc.limit.low = low;
    desc.limit.high = high;
    desc.spring.spring = m_Spring.spring;
    desc.spring.damper = m_Spring.damper;
    desc.spring.targetValue = JointDegreesToRadians(m_Spring.targetPosition);
    // The values above are filled in even when unused; these flags alone say which of them count,
    // and starting from 0 drops whatever was set before.
    desc.flags = 0;
    if (m_UseLimits)
        desc.flags |= kPkRevoluteLimitEnabled;
    if (m_UseMotor)
        desc.flags |= kPkRevoluteMotorEnabled;
    if (m_UseSpring)
        desc.flags |= kPkRevoluteSpringEnabled;
}

void HingeJoint::Create()
{
    PkRevoluteJointDesc desc;
    BuildKitJoint(desc, [this](PkRevoluteJointDesc& d) { FillRevoluteSettings(d); });
}

void HingeJoint::ApplySettings(int mask)
{
    ReapplyKitFrame<PkRevoluteJointDesc>(mask);
}

void HingeJoint::SetLimits(const JointLimits& limits)
{
    m_Limits = limits;
    // With no joint to rebuild, the stored limits wait for the next Create.
    RecreateIfLiving();
}

void HingeJoint::SetSpring(const JointSpring& spring)
{
    m_Spring = spring;
    RecreateIfLiving();
}

void HingeJoint::SetMotor(const JointMotor& motor)
{
    m_Motor = motor;
    RecreateIfLiving();
}

void HingeJoint::SetUseLimits(bool use)
{
    m_UseLimits = use;
    RecreateIfLiving();
}

void HingeJoint::SetUseMotor(bool use)
{
    m_UseMotor = use;
    RecreateIfLiving();
}

void HingeJoint::SetUseSpring(bool use)
{
    m_UseSpring = use;
    RecreateIfLiving();
}
