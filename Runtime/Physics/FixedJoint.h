#pragma once

// Welds the two bodies together in the relative pose they have when the joint is made.

#include "Runtime/Physics/Joint.h"

class FixedJoint : public Joint
{
    VORNA_DECLARE_OBJECT_CLASS(FixedJoint, Joint, 138)
  public:
    FixedJoint(MemoryLabel label, ObjectCreationMode mode);

    void Create() override;
    void ApplySettings(int mask) override;

    VORNA_DECLARE_SERIALIZE(FixedJoint)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~FixedJoint() override;
};
VORNA_DECLARE_CLASS_REGISTRAR(FixedJoint)

template <class TransferFunction> void FixedJoint::SerializeFields(TransferFunction& transfer)
{
    // Anchor, axis and connected anchor keep their defaults: only the body and the tail.
    Component::SerializeFields(transfer);
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", 0x800);
    TransferTail(transfer);
}
