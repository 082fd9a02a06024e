#pragma once

// A rectangle of m_Size around m_Center in the collider's space.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class BoxCollider2D : public Collider2D
{
    VORNA_DECLARE_OBJECT_CLASS(BoxCollider2D, Collider2D, 61)
  public:
    BoxCollider2D(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void ResetAfterAdd() override;
    void CheckConsistency() override;
    void CreateFixtures(const Rigidbody2D* skip) override;

    const Vector2f& GetSize() const { return m_Size; }
    void SetSize(const Vector2f& size);
    const Vector2f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center);

    VORNA_DECLARE_SERIALIZE(BoxCollider2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~BoxCollider2D() override;

  private:
    Vector2f m_Size{1.0f, 1.0f};
    Vector2f m_Center;
};
VORNA_DECLARE_CLASS_REGISTRAR(BoxCollider2D)

template <class TransferFunction> void BoxCollider2D::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_Center, "m_Center");
}
