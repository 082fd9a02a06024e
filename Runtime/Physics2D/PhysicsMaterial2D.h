/*
 * Declares a serializable asset with two surface values, which the setters and CheckConsistency
 * keep in range. Fixtures take the values when they are built, so a later change here does not by
 * itself alter existing ones.
 */
#pragma once

// The friction and bounciness a 2D collider's fixtures take when they are built.

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class PhysicsMaterial2D : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(PhysicsMaterial2D, NamedObject, 62)
  public:
    PhysicsMaterial2D(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;

    float GetFriction() const { return m_Friction; }
    void SetFriction(float friction);
    float GetBounciness() const { return m_Bounciness; }
    void SetBounciness(float bounciness);

    VORNA_DECLARE_SERIALIZE(PhysicsMaterial2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~PhysicsMaterial2D() override;

  private:
    float m_Friction = 0.4f;
    float m_Bounciness = 0.0f;
};
VORNA_DECLARE_CLASS_REGISTRAR(PhysicsMaterial2D)

template <class TransferFunction> void PhysicsMaterial2D::SerializeFields(TransferFunction& transfer)
{
    // The base class's fields go first. Reading stores the values as they come, without clamping,
    // and the stored names lack the m_ prefix of the fields.
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Friction, "friction");
    transfer.Transfer(m_Bounciness, "bounciness");
}
