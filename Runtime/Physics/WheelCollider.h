#pragma once

// A ray-cast wheel on a rigid body: a suspension spring below the wheel's centre and tire
// friction across it. Without a body it reports an error and has no shape. Every change is
// written straight into the shape and wakes the body.

#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/JointSpring.h"
#include "Runtime/Physics/WheelFrictionCurve.h"

class WheelCollider : public Collider
{
    VORNA_DECLARE_OBJECT_CLASS(WheelCollider, Collider, 146)
  public:
    WheelCollider(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void ResetAfterAdd() override;
    void FinishLoading(int mode) override;
    bool SupportsMaterial() const override { return false; }
    void Create() override;
    void ScaleChanged() override;
    void TransformChanged(uint32_t flags) override;
    bool SetPoseFromTransform() override;

    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetSuspensionDistance() const { return m_SuspensionDistance; }
    void SetSuspensionDistance(float distance);
    const JointSpring& GetSuspensionSpring() const { return m_SuspensionSpring; }
    void SetSuspensionSpring(const JointSpring& spring);
    const WheelFrictionCurve& GetForwardFriction() const { return m_ForwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& GetSidewaysFriction() const { return m_SidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);
    float GetMass() const { return m_Mass; }
    void SetMass(float mass);

    // Radius and suspension travel in the world: only the Y scale counts.
    float GetWorldRadius() const;
    float GetWorldSuspensionTravel() const;

    VORNA_DECLARE_SERIALIZE(WheelCollider)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~WheelCollider() override;

  private:
    void WakeBody();

    Vector3f m_Center;
    JointSpring m_SuspensionSpring{1.0f, 0.0f, 0.0f};
    WheelFrictionCurve m_ForwardFriction;
    WheelFrictionCurve m_SidewaysFriction;
    float m_Radius = 1.0f;
    float m_SuspensionDistance = 0.1f;
    float m_Mass = 1.0f;
};
VORNA_DECLARE_CLASS_REGISTRAR(WheelCollider)

template <class TransferFunction> void WheelCollider::SerializeFields(TransferFunction& transfer)
{
    // Wheels store neither a material nor the trigger flag.
    Component::SerializeFields(transfer);
    transfer.Transfer(m_Center, "m_Center");
    transfer.Transfer(m_Radius, "m_Radius", 0x800);
    transfer.Transfer(m_SuspensionDistance, "m_SuspensionDistance", 0x800);
    transfer.Transfer(m_SuspensionSpring, "m_SuspensionSpring", 0x800);
    transfer.Transfer(m_Mass, "m_Mass", 0x800);
    transfer.Transfer(m_ForwardFriction, "m_ForwardFriction", 0x800);
    transfer.Transfer(m_SidewaysFriction, "m_SidewaysFriction", 0x800);
    transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
    transfer.Align();
}
