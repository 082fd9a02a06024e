/*
 * Holds the four settings of a spring joint, with setters that rebuild a living joint and a
 * serializer that replaces the base class's own. Reset restores the same values as the field
 * initialisers below.
 */
#pragma once

// Keeps the two anchors between a minimum and a maximum distance and pulls them together with a
// spring.

#include "Runtime/Physics/Joint.h"

class SpringJoint : public Joint
{
    VORNA_DECLARE_OBJECT_CLASS(SpringJoint, Joint, 145)
  public:
    SpringJoint(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void Create() override;
    void ApplySettings(int mask) override;

    float GetMinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance);
    float GetSpring() const { return m_Spring; }
    void SetSpring(float spring);
    float GetDamper() const { return m_Damper; }
    void SetDamper(float damper);

    VORNA_DECLARE_SERIALIZE(SpringJoint)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~SpringJoint() override;

  private:
    // Kept as given, without ordering: the minimum may exceed the maximum here, and Create sorts
    // the pair for the kit.
    float m_MinDistance = 0.0f;
    float m_MaxDistance = 0.5f;
    float m_Spring = 2.0f;
    float m_Damper = 0.2f;
};
VORNA_DECLARE_CLASS_REGISTRAR(SpringJoint)

template <class TransferFunction> void SpringJoint::SerializeFields(TransferFunction& transfer)
{
    // The head without the axis, which stays (1, 0, 0).
    Component::SerializeFields(transfer);
    // Head and tail enclose the four own fields; reading and writing share this one order.
    TransferHead(transfer, false);
    transfer.Transfer(m_Spring, "m_Spring", 0x800);
    transfer.Transfer(m_Damper, "m_Damper", 0x800);
    transfer.Transfer(m_MinDistance, "m_MinDistance", 0x800);
    transfer.Transfer(m_MaxDistance, "m_MaxDistance", 0x800);
    TransferTail(transfer);
}
