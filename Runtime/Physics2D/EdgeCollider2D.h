#pragma once

// An open chain of line segments through m_Points. This Box2D's chains collide on one side only,
// so each segment is a two-sided edge fixture of its own.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <vector>

class EdgeCollider2D : public Collider2D
{
    VORNA_DECLARE_OBJECT_CLASS(EdgeCollider2D, Collider2D, 68)
  public:
    EdgeCollider2D(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void ResetAfterAdd() override;
    void CreateFixtures(const Rigidbody2D* skip) override;

    const std::vector<Vector2f>& GetPoints() const { return m_Points; }
    // False (and nothing changed) for fewer than 2 points.
    bool SetPoints(const Vector2f* points, int count);

    VORNA_DECLARE_SERIALIZE(EdgeCollider2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~EdgeCollider2D() override;

  private:
    std::vector<Vector2f> m_Points{Vector2f(-0.5f, 0.0f), Vector2f(0.5f, 0.0f)};
};
VORNA_DECLARE_CLASS_REGISTRAR(EdgeCollider2D)

template <class TransferFunction> void EdgeCollider2D::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Points, "m_Points");
}
