#pragma once

// Lets the bodies turn about the anchors, with an optional motor and angle limits. A rebuild
// caused by a setting keeps the bodies' relative rest angle of the first joint.

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Physics2D/AnchoredJoint2D.h"
#include "Runtime/Physics2D/JointAngleLimit2D.h"
#include "Runtime/Physics2D/JointMotor2D.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class HingeJoint2D : public AnchoredJoint2D
{
    VORNA_DECLARE_OBJECT_CLASS(HingeJoint2D, AnchoredJoint2D, 233)
  public:
    HingeJoint2D(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void CreateJoint() override;
    void DestroyJoint(int keepReferenceAngle) override;

    bool GetUseMotor() const { return m_UseMotor; }
    void SetUseMotor(bool use);
    const JointMotor2D& GetMotor() const { return m_Motor; }
    void SetMotor(const JointMotor2D& motor);
    bool GetUseLimits() const { return m_UseLimits; }
    void SetUseLimits(bool use);
    const JointAngleLimit2D& GetLimits() const { return m_AngleLimits; }
    void SetLimits(const JointAngleLimit2D& limits);

    VORNA_DECLARE_SERIALIZE(HingeJoint2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~HingeJoint2D() override;

  private:
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointAngleLimit2D m_AngleLimits;
    bool m_HasReferenceAngle = false;
    float m_ReferenceAngle = 0.0f;
};
VORNA_DECLARE_CLASS_REGISTRAR(HingeJoint2D)

template <class TransferFunction> void HingeJoint2D::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_AngleLimits, "m_AngleLimits");
}
