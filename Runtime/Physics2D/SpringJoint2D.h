/*
 * Declares a spring joint whose three settings change together through SetSpring, which clamps
 * them and rebuilds the joint.
 */
#pragma once

// A spring between the two anchors with a rest length, frequency and damping ratio.

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Physics2D/AnchoredJoint2D.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class SpringJoint2D : public AnchoredJoint2D
{
    VORNA_DECLARE_OBJECT_CLASS(SpringJoint2D, AnchoredJoint2D, 231)
  public:
    SpringJoint2D(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void CreateJoint() override;

    float GetDistance() const { return m_Distance; }
    float GetDampingRatio() const { return m_DampingRatio; }
    float GetFrequency() const { return m_Frequency; }
    // Out-of-range arguments are clamped, not refused: a damping ratio of 2 becomes 1 and a
    // negative frequency becomes 0.
    void SetSpring(float distance, float dampingRatio, float frequency);

    VORNA_DECLARE_SERIALIZE(SpringJoint2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~SpringJoint2D() override;

  private:
    float m_Distance = 1.0f;
    float m_DampingRatio = 0.0f;
    // At 0 CreateJoint makes a rigid link of length m_Distance, and m_DampingRatio has no effect.
    float m_Frequency = 1.0f;
};
VORNA_DECLARE_CLASS_REGISTRAR(SpringJoint2D)

template <class TransferFunction> void SpringJoint2D::SerializeFields(TransferFunction& transfer)
{
    // The base's fields come first; the order is part of the stored layout.
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_DampingRatio, "m_DampingRatio");
    transfer.Transfer(m_Frequency, "m_Frequency");
}
