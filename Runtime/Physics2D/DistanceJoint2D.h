/*
 * Declares the joint's two settings on top of AnchoredJoint2D, which supplies the anchors.
 * CreateJoint reads both settings, so changing either goes through a setter that rebuilds the
 * joint.
 */
#pragma once

// Keeps the two anchors m_Distance apart, or with m_MaxDistanceOnly at most that far apart.

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Physics2D/AnchoredJoint2D.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class DistanceJoint2D : public AnchoredJoint2D
{
    VORNA_DECLARE_OBJECT_CLASS(DistanceJoint2D, AnchoredJoint2D, 232)
  public:
    DistanceJoint2D(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    // Does nothing unless MayCreateJoint, checked first, allows it.
    void CreateJoint() override;

    float GetDistance() const { return m_Distance; }
    void SetDistance(float distance);
    bool GetMaxDistanceOnly() const { return m_MaxDistanceOnly; }
    void SetMaxDistanceOnly(bool maxOnly);

    VORNA_DECLARE_SERIALIZE(DistanceJoint2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~DistanceJoint2D() override;

  private:
    // Matches the value set by Reset; CheckConsistency and SetDistance keep it at 0.005 or more.
    float m_Distance = 1.0f;
    bool m_MaxDistanceOnly = false;
};
VORNA_DECLARE_CLASS_REGISTRAR(DistanceJoint2D)

template <class TransferFunction> void DistanceJoint2D::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Distance, "m_Distance");
    transfer.Transfer(m_MaxDistanceOnly, "m_MaxDistanceOnly");
    // The bool leaves the stream off a word boundary, so it is padded before whatever follows.
    transfer.Align();
}
