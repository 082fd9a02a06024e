/*
 * Declares the circle shape as a thin layer over Collider2D, which owns the fixtures, the material
 * and the rebuild logic. The class adds a radius and a centre in the collider's own space, and
 * supplies the shape through CreateFixtures.
 */
#pragma once

// A circle of m_Radius around m_Center; the radius scales with the larger of the transform's x
// and y scales.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class CircleCollider2D : public Collider2D
{
    VORNA_DECLARE_OBJECT_CLASS(CircleCollider2D, Collider2D, 58)
  public:
    CircleCollider2D(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void ResetAfterAdd() override;
    void CheckConsistency() override;
    // Collider2D calls this from Recreate and RegisterWithManager; skip names a body to pass over
    // in the search for the one that carries the fixture.
    void CreateFixtures(const Rigidbody2D* skip) override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    const Vector2f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center);

    VORNA_DECLARE_SERIALIZE(CircleCollider2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~CircleCollider2D() override;

  private:
    float m_Radius = 0.5f;
    Vector2f m_Center;
};
VORNA_DECLARE_CLASS_REGISTRAR(CircleCollider2D)

template <class TransferFunction> void CircleCollider2D::SerializeFields(TransferFunction& transfer)
{
    // Base fields come first, so the radius follows the aligned trigger flag.
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Center, "m_Center");
}
