#pragma once

// A polygon collider over its own serialized paths.

#include "Runtime/Core/Geometry/Polygon2D.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Physics2D/PolygonColliderBase2D.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class PolygonCollider2D : public PolygonColliderBase2D
{
    VORNA_DECLARE_OBJECT_CLASS(PolygonCollider2D, PolygonColliderBase2D, 60)
  public:
    PolygonCollider2D(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    // The outline of the game object's sprite, else the default pentagon.
    void ResetAfterAdd() override;
    const Polygon2D& GetPolygonPoints() const override { return m_Poly; }

    Polygon2D& GetPolygon() { return m_Poly; }
    // One path replaces all, and the fixtures are rebuilt.
    void SetPoints(const Vector2f* points, int count);

    VORNA_DECLARE_SERIALIZE(PolygonCollider2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~PolygonCollider2D() override;

  private:
    Polygon2D m_Poly;
};
VORNA_DECLARE_CLASS_REGISTRAR(PolygonCollider2D)

// One path of n points around the centre, starting at the top and running clockwise.
void SetRegularPolygon(int n, float radiusX, float radiusY, float centerX, float centerY, Polygon2D& polygon);

template <class TransferFunction> void PolygonCollider2D::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Poly, "m_Poly");
}
