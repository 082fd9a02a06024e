#pragma once

// A probe hanging below its centre along the game object's Y axis: a very thin swept capsule as
// long as the length. It never adds to a rigid body's mass.

#include "Runtime/Physics/Collider.h"

class RaycastCollider : public Collider
{
    VORNA_DECLARE_OBJECT_CLASS(RaycastCollider, Collider, 140)
  public:
    RaycastCollider(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void ResetAfterAdd() override;
    void FinishLoading(int mode) override;
    void Create() override;
    void ScaleChanged() override;
    // Re-poses and resizes the shape only: it stays on its actor and weighs nothing.
    void TransformChanged(uint32_t flags) override;
    bool SetPoseFromTransform() override;
    bool CountsForBodyMass() const override { return false; }

    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetLength() const { return m_Length; }
    void SetLength(float length);

    // The capsule's length in the world: only the Y scale counts.
    float GetWorldLength() const;

    VORNA_DECLARE_SERIALIZE(RaycastCollider)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~RaycastCollider() override;

  private:
    Vector3f m_Center;
    float m_Length = 1.0f;
};
VORNA_DECLARE_CLASS_REGISTRAR(RaycastCollider)

template <class TransferFunction> void RaycastCollider::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Align();
    transfer.Transfer(m_Center, "m_Center", 0x800);
    transfer.Transfer(m_Length, "m_Length", 0x800);
}
