#include "Runtime/Physics/WheelCollider.h"

#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/ComponentFitBounds.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>
#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(WheelCollider, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(WheelCollider)

namespace
{
constexpr float kWheelColliderMinimumSize = 1e-5f;
constexpr WheelFrictionCurve kWheelColliderDefaultFriction{1.0f, 20000.0f, 2.0f, 10000.0f, 1.0f};

PkTireFunctionDesc WheelColliderTireFunction(const WheelFrictionCurve& curve)
{
    PkTireFunctionDesc function;
    function.extremumSlip = curve.extremumSlip;
    function.extremumValue = curve.extremumValue;
    function.asymptoteSlip = curve.asymptoteSlip;
    function.asymptoteValue = curve.asymptoteValue;
    function.stiffnessFactor = curve.stiffnessFactor;
    return function;
}

PkSpringDesc WheelColliderSuspension(const JointSpring& spring)
{
    PkSpringDesc suspension;
    suspension.spring = spring.spring;
    suspension.damper = spring.damper;
    suspension.targetValue = spring.targetPosition;
    return suspension;
}
} // namespace

WheelCollider::WheelCollider(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
WheelCollider::~WheelCollider() = default;

void WheelCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f();
    m_Radius = 1.0f;
    m_SuspensionDistance = 0.1f;
    m_SuspensionSpring = JointSpring{1.0f, 0.0f, 0.0f};
    m_Mass = 1.0f;
    m_ForwardFriction = m_SidewaysFriction = kWheelColliderDefaultFriction;
}

void WheelCollider::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    AABB bounds;
    if (GetComponentFitBounds(*this, bounds))
    {
        SetCenter(bounds.m_Center);
        SetRadius(bounds.m_Extent.y);
        SetSuspensionDistance(bounds.m_Extent.y * 0.1f);
    }
    else
    {
        SetCenter(Vector3f());
        SetRadius(1.0f);
        SetSuspensionDistance(0.1f);
    }
    SetForwardFriction(kWheelColliderDefaultFriction);
    SetSidewaysFriction(kWheelColliderDefaultFriction);
}

void WheelCollider::FinishLoading(int mode)
{
    if (m_Shape != nullptr)
    {
        // Through the setters, so the shape takes what was read; unchanged values are forced.
        const Vector3f center = m_Center;
        const JointSpring spring = m_SuspensionSpring;
        const WheelFrictionCurve forward = m_ForwardFriction, sideways = m_SidewaysFriction;
        m_Shape->setRadius(GetWorldRadius());
        m_Shape->setSuspensionTravel(GetWorldSuspensionTravel());
        m_Shape->setSuspension(WheelColliderSuspension(spring));
        m_Shape->setLongitudinalTireForceFunction(WheelColliderTireFunction(forward));
        m_Shape->setLateralTireForceFunction(WheelColliderTireFunction(sideways));
        m_Shape->setInverseWheelMass(1.0f / std::max(m_Mass, kWheelColliderMinimumSize));
        m_Center = center;
        TransformChanged(kColliderPositionChanged | kColliderRotationChanged);
    }
    Super::FinishLoading(mode);
}

float WheelCollider::GetWorldRadius() const
{
    Transform* transform = GetTransform();
    const float scale = transform != nullptr ? transform->GetLossyScale().y : 1.0f;
    return std::max(std::fabs(m_Radius * scale), kWheelColliderMinimumSize);
}

float WheelCollider::GetWorldSuspensionTravel() const
{
    Transform* transform = GetTransform();
    const float scale = transform != nullptr ? transform->GetLossyScale().y : 1.0f;
    return std::max(std::fabs(m_SuspensionDistance * scale), kWheelColliderMinimumSize);
}

void WheelCollider::WakeBody()
{
    if (m_Shape != nullptr)
        m_Shape->getActor().wakeUp(0.4f);
}

void WheelCollider::Create()
{
    if (m_Shape != nullptr)
        Cleanup();
    PkShapeDesc desc;
    desc.type = kPkShapeWheel;
    desc.radius = GetWorldRadius();
    desc.suspensionTravel = GetWorldSuspensionTravel();
    desc.suspension = WheelColliderSuspension(m_SuspensionSpring);
    desc.inverseWheelMass = 1.0f / std::max(m_Mass, kWheelColliderMinimumSize);
    desc.wheelFlags = kPkWheelLateralSlipVelocity | kPkWheelLongitudinalSlipVelocity;
    desc.longitudinalTireForceFunction = WheelColliderTireFunction(m_ForwardFriction);
    desc.lateralTireForceFunction = WheelColliderTireFunction(m_SidewaysFriction);
    // The scene's material with friction switched off: the tire curves do the gripping.
    desc.materialIndex = 2;
    m_IsTrigger = false;
    if (FindAttachedRigidbody(m_SkippedRigidbody) == nullptr)
    {
        ErrorStringObject("WheelCollider requires an attached Rigidbody to function.", GetInstanceID());
        return;
    }
    FinalizeCreate(desc, false);
}

void WheelCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    m_Shape->setRadius(GetWorldRadius());
    m_Shape->setSuspensionTravel(GetWorldSuspensionTravel());
    WakeBody();
}

void WheelCollider::TransformChanged(uint32_t flags)
{
    FollowTransform(flags);
    WakeBody();
}

bool WheelCollider::SetPoseFromTransform()
{
    return SetPoseFromTransformWithCenter(m_Center);
}

void WheelCollider::SetCenter(const Vector3f& center)
{
    if (center.x == m_Center.x && center.y == m_Center.y && center.z == m_Center.z)
        return;
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kColliderPositionChanged | kColliderRotationChanged);
}

void WheelCollider::SetRadius(float radius)
{
    if (radius == m_Radius)
        return;
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->setRadius(GetWorldRadius());
    WakeBody();
}

void WheelCollider::SetSuspensionDistance(float distance)
{
    if (distance == m_SuspensionDistance)
        return;
    m_SuspensionDistance = distance;
    if (m_Shape == nullptr)
        return;
    m_Shape->setSuspensionTravel(GetWorldSuspensionTravel());
    WakeBody();
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring)
{
    if (spring == m_SuspensionSpring)
        return;
    m_SuspensionSpring = spring;
    if (m_Shape == nullptr)
        return;
    m_Shape->setSuspension(WheelColliderSuspension(spring));
    WakeBody();
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve)
{
    if (curve == m_ForwardFriction)
        return;
    m_ForwardFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->setLongitudinalTireForceFunction(WheelColliderTireFunction(curve));
    WakeBody();
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve)
{
    if (curve == m_SidewaysFriction)
        return;
    m_SidewaysFriction = curve;
    if (m_Shape == nullptr)
        return;
    m_Shape->setLateralTireForceFunction(WheelColliderTireFunction(curve));
    WakeBody();
}

void WheelCollider::SetMass(float mass)
{
    if (mass == m_Mass)
        return;
    m_Mass = std::max(mass, kWheelColliderMinimumSize);
    if (m_Shape == nullptr)
        return;
    m_Shape->setInverseWheelMass(1.0f / m_Mass);
    WakeBody();
}
