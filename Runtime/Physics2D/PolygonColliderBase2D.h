#pragma once

// The polygon colliders: closed paths, maybe concave, overlapping or with holes, cut into convex
// pieces of at most eight points, one fixture per piece.

#include "Runtime/Core/Geometry/Polygon2D.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <vector>

class PolygonColliderBase2D : public Collider2D
{
    VORNA_DECLARE_OBJECT_CLASS(PolygonColliderBase2D, Collider2D, 69)
  public:
    PolygonColliderBase2D(MemoryLabel label, ObjectCreationMode mode);

    void CreateFixtures(const Rigidbody2D* skip) override;
    virtual const Polygon2D& GetPolygonPoints() const = 0;

    VORNA_DECLARE_SERIALIZE(PolygonColliderBase2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

  protected:
    ~PolygonColliderBase2D() override;
};
VORNA_DECLARE_CLASS_REGISTRAR(PolygonColliderBase2D)

// The paths mapped through the matrix, each as the decomposition takes it: a path with a point
// that is not finite or lies beyond 1000000 units is dropped whole, and points within 0.005 of
// the previous kept one are dropped.
std::vector<std::vector<Vector2f>> TransformPolygonPaths(const Polygon2D& polygon, const Matrix4x4f& matrix);
