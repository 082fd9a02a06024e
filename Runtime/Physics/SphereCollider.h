/*
 * Lets a sphere be set up through a radius and a centre whose setters act on the serialized fields
 * and, when it exists, on the kit shape; the overrides create, rescale and place that shape.
 */
#pragma once

// A sphere collider: radius and centre, the radius scaled by the largest axis of the lossy
// scale and never below 1e-5.

#include "Runtime/Physics/Collider.h"

class SphereCollider : public Collider
{
    VORNA_DECLARE_OBJECT_CLASS(SphereCollider, Collider, 135)
  public:
    SphereCollider(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void ResetAfterAdd() override;
    void FinishLoading(int mode) override;
    void Create() override;
    void ScaleChanged() override;
    bool SetPoseFromTransform() override;
    AABB GetBounds() const override;

    float GetRadius() const { return m_Radius; }
    // A radius refused under the current scale leaves the old one in place.
    void SetRadius(float radius);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetGlobalRadius() const;
    PkCcdSkeleton* BuildTriangles(float scale) const override;

    VORNA_DECLARE_SERIALIZE(SphereCollider)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~SphereCollider() override;

  private:
    // Unscaled, as set: a negative value is kept here and counts by its magnitude in
    // GetGlobalRadius, so -0.5 collides as 0.5 at scale 1.
    float m_Radius = 0.5f;
    Vector3f m_Center;
};
VORNA_DECLARE_CLASS_REGISTRAR(SphereCollider)

template <class TransferFunction> void SphereCollider::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Align();
    transfer.SetVersion(2);
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    transfer.Transfer(m_Center, "m_Center");
}
