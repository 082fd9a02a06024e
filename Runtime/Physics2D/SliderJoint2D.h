/*
 * Declares a joint whose setters rebuild it from the stored settings; the reference angle fields
 * carry the bodies' relative angle from the destroyed joint to the new one.
 */
#pragma once

// Lets the bodies slide along an axis at m_Angle, with an optional motor and translation limits.
// A rebuild caused by a setting keeps the bodies' relative rest angle of the first joint.

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Physics2D/AnchoredJoint2D.h"
#include "Runtime/Physics2D/JointMotor2D.h"
#include "Runtime/Physics2D/JointTranslationLimits2D.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class SliderJoint2D : public AnchoredJoint2D
{
    VORNA_DECLARE_OBJECT_CLASS(SliderJoint2D, AnchoredJoint2D, 234)
  public:
    SliderJoint2D(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void CreateJoint() override;
    // With 1 the joint's reference angle is saved for the next CreateJoint; other values forget
    // it.
    void DestroyJoint(int keepReferenceAngle) override;

    float GetAngle() const { return m_Angle; }
    void SetAngle(float degrees);
    bool GetUseMotor() const { return m_UseMotor; }
    void SetUseMotor(bool use);
    const JointMotor2D& GetMotor() const { return m_Motor; }
    void SetMotor(const JointMotor2D& motor);
    bool GetUseLimits() const { return m_UseLimits; }
    void SetUseLimits(bool use);
    const JointTranslationLimits2D& GetLimits() const { return m_TranslationLimits; }
    void SetLimits(const JointTranslationLimits2D& limits);

    VORNA_DECLARE_SERIALIZE(SliderJoint2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~SliderJoint2D() override;

  private:
    float m_Angle = 0.0f;
    bool m_UseMotor = false;
    JointMotor2D m_Motor;
    bool m_UseLimits = false;
    JointTranslationLimits2D m_TranslationLimits;
    // Neither this nor m_ReferenceAngle is serialized: they only bridge the gap between
    // DestroyJoint and the next CreateJoint, so a newly loaded object starts by measuring its
    // bodies.
    bool m_HasReferenceAngle = false;
    float m_ReferenceAngle = 0.0f;
};
VORNA_DECLARE_CLASS_REGISTRAR(SliderJoint2D)

template <class TransferFunction> void SliderJoint2D::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Angle, "m_Angle");
    transfer.Transfer(m_UseMotor, "m_UseMotor");
    // The transfer order is the stored layout, and each lone bool is followed by an Align before
    // the next struct; moving a field changes what stored data means.
    transfer.Align();
    transfer.Transfer(m_Motor, "m_Motor");
    transfer.Transfer(m_UseLimits, "m_UseLimits");
    transfer.Align();
    transfer.Transfer(m_TranslationLimits, "m_TranslationLimits");
}
