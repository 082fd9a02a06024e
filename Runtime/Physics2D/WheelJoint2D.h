#pragma once

// A wheel on a suspension: the connected body turns freely about the anchor and springs along an
// axis at the suspension's angle, with an optional motor. Needs a connected body.

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Physics2D/AnchoredJoint2D.h"
#include "Runtime/Physics2D/JointMotor2D.h"
#include "Runtime/Physics2D/JointSuspension2D.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class WheelJoint2D : public AnchoredJoint2D
{
    VORNA_DECLARE_OBJECT_CLASS(WheelJoint2D, AnchoredJoint2D, 235)
  public:
    WheelJoint2D(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void CreateJoint() override;

    const JointSuspension2D& GetSuspension() const { return m_Suspension; }
    void SetSuspension(const JointSuspension2D& suspension);
    bool GetUseMotor() const { return m_UseMotor; }
    void SetUseMotor(bool use);
    const JointMotor2D& GetMotor() const { return m_Motor; }
    void SetMotor(const JointMotor2D& motor);

    VORNA_DECLARE_SERIALIZE(WheelJoint2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~WheelJoint2D() override;

  private:
    JointSuspension2D m_Suspension;
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
};
VORNA_DECLARE_CLASS_REGISTRAR(WheelJoint2D)

template <class TransferFunction> void WheelJoint2D::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Suspension, "m_Suspension");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
}
