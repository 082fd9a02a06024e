#pragma once

// A capsule collider along the local X (0), Y (any other) or Z (2) axis. Its height counts both
// caps; the Y scale scales the height and the larger of the X and Z scales the radius, whatever
// the direction.

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Physics/Collider.h"

class CapsuleCollider : public Collider
{
    VORNA_DECLARE_OBJECT_CLASS(CapsuleCollider, Collider, 136)
  public:
    CapsuleCollider(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void ResetAfterAdd() override;
    void FinishLoading(int mode) override;
    void Create() override;
    void ScaleChanged() override;
    PkCcdSkeleton* BuildTriangles(float scale) const override;
    bool SetPoseFromTransform() override;
    AABB GetBounds() const override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    int GetDirection() const { return m_Direction; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // World radius and cylinder height (without the caps), each at least 1e-5.
    void GetGlobalDimensions(float& radius, float& cylinderHeight) const;
    // Whether the world radius and height are sizes the kit takes.
    bool GlobalDimensionsValid() const;
    // The kit capsule's world rotation: the transform's, turned so its axis lies along m_Direction.
    Quaternionf GetGlobalRotation() const;
    // The capsule's pose in world space: the world centre, turned so its axis runs along Y.
    PkPose GetGlobalMatrix() const;

    VORNA_DECLARE_SERIALIZE(CapsuleCollider)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~CapsuleCollider() override;

  private:
    float m_Radius = 0.5f;
    float m_Height = 1.0f;
    int32_t m_Direction = 1;
    Vector3f m_Center;
};
VORNA_DECLARE_CLASS_REGISTRAR(CapsuleCollider)

template <class TransferFunction> void CapsuleCollider::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Align();
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    transfer.Transfer(m_Height, "m_Height", 0x800);
    transfer.Transfer(m_Direction, "m_Direction");
    transfer.Transfer(m_Center, "m_Center");
}
