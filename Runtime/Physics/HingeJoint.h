#pragma once

// Lets the two bodies turn about one shared axis, with an optional motor, an optional spring
// towards a target angle and optional angle limits (all in degrees).

#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/JointLimits.h"
#include "Runtime/Physics/JointMotor.h"
#include "Runtime/Physics/JointSpring.h"

struct PkRevoluteJointDesc;

class HingeJoint : public Joint
{
    VORNA_DECLARE_OBJECT_CLASS(HingeJoint, Joint, 59)
  public:
    HingeJoint(MemoryLabel label, ObjectCreationMode mode);

    void Create() override;
    void ApplySettings(int mask) override;

    const JointLimits& GetLimits() const { return m_Limits; }
    void SetLimits(const JointLimits& limits);
    const JointSpring& GetSpring() const { return m_Spring; }
    void SetSpring(const JointSpring& spring);
    const JointMotor& GetMotor() const { return m_Motor; }
    void SetMotor(const JointMotor& motor);
    bool GetUseLimits() const { return m_UseLimits; }
    void SetUseLimits(bool use);
    bool GetUseMotor() const { return m_UseMotor; }
    void SetUseMotor(bool use);
    bool GetUseSpring() const { return m_UseSpring; }
    void SetUseSpring(bool use);

    // The kit's hinge settings from these: radians, limits within a turn each way and in order.
    void FillRevoluteSettings(PkRevoluteJointDesc& desc) const;

    VORNA_DECLARE_SERIALIZE(HingeJoint)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~HingeJoint() override;

  private:
    JointLimits m_Limits;
    JointSpring m_Spring;
    JointMotor m_Motor;
    bool m_UseLimits = false;
    bool m_UseMotor = false;
    bool m_UseSpring = false;
};
VORNA_DECLARE_CLASS_REGISTRAR(HingeJoint)

template <class TransferFunction> void HingeJoint::SerializeFields(TransferFunction& transfer)
{
    Component::SerializeFields(transfer);
    TransferHead(transfer, true);
    transfer.Transfer(m_UseSpring, "m_UseSpring");
    transfer.Align();
    transfer.Transfer(m_Spring, "m_Spring");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_Limits, "m_Limits");
    TransferTail(transfer);
}
