#pragma once

// A 2D joint with an anchor on each body, in the bodies' local spaces before scaling.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class AnchoredJoint2D : public Joint2D
{
    VORNA_DECLARE_OBJECT_CLASS(AnchoredJoint2D, Joint2D, 229)
  public:
    AnchoredJoint2D(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;

    const Vector2f& GetAnchor() const { return m_Anchor; }
    virtual void SetAnchor(const Vector2f& anchor);
    const Vector2f& GetConnectedAnchor() const { return m_ConnectedAnchor; }
    virtual void SetConnectedAnchor(const Vector2f& anchor);

    VORNA_DECLARE_SERIALIZE(AnchoredJoint2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~AnchoredJoint2D() override;
    // The anchors scaled by the own and connected transforms' lossy scales.
    void GetScaledAnchors(Vector2f& anchor, Vector2f& connectedAnchor) const;
    // A Box2D joint definition's local anchors from the scaled anchors; the two bodies do not
    // collide with each other.
    template <class Definition> void SetupAnchors(Definition& def) const
    {
        Vector2f anchor, connectedAnchor;
        GetScaledAnchors(anchor, connectedAnchor);
        def.localAnchorA.Set(anchor.x, anchor.y);
        def.localAnchorB.Set(connectedAnchor.x, connectedAnchor.y);
        def.collideConnected = false;
    }

  private:
    Vector2f m_Anchor;
    Vector2f m_ConnectedAnchor;
};
VORNA_DECLARE_CLASS_REGISTRAR(AnchoredJoint2D)

template <class TransferFunction> void AnchoredJoint2D::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor");
}
