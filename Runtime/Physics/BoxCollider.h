#pragma once

// A box collider: size and centre in the game object's space, scaled by the transform's lossy
// scale (absolute values; a zero scale gives a flat box).

#include "Runtime/Physics/Collider.h"

class BoxCollider : public Collider
{
    VORNA_DECLARE_OBJECT_CLASS(BoxCollider, Collider, 65)
  public:
    BoxCollider(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void ResetAfterAdd() override;
    void FinishLoading(int mode) override;
    void Create() override;
    void ScaleChanged() override;
    bool SetPoseFromTransform() override;

    const Vector3f& GetSize() const { return m_Size; }
    // Resizes the shape even when the size is the same.
    void SetSize(const Vector3f& size);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    Vector3f GetGlobalExtents() const;
    PkCcdSkeleton* BuildTriangles(float scale) const override;

    VORNA_DECLARE_SERIALIZE(BoxCollider)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~BoxCollider() override;

  private:
    Vector3f m_Center;
    Vector3f m_Size;
};
VORNA_DECLARE_CLASS_REGISTRAR(BoxCollider)

template <class TransferFunction> void BoxCollider::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Align();
    transfer.SetVersion(2);
    transfer.Transfer(m_Size, "m_Size", 0x800);
    transfer.Transfer(m_Center, "m_Center");
}
