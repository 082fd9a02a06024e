/*
 * Keeps a thin capsule shape in step with the component's centre, length and transform. Create
 * builds the shape; later changes resize or move it in place. The height comes from GetWorldLength
 * and the pose from SetPoseFromTransform, so a new length has to go through both. The setters also
 * work without a shape: the values are stored and used when one is created.
 */
#include "Runtime/Physics/RaycastCollider.h"

#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/ComponentFitBounds.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>
#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(RaycastCollider, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(RaycastCollider)

namespace
{
constexpr float kRaycastColliderMinimumSize = 1e-5f;
// A half turn about X: the capsule hangs down from the centre.
constexpr Quaternionf kRaycastColliderHalfTurn(1.0f, 0.0f, 0.0f, 0.0f);
} // namespace

RaycastCollider::RaycastCollider(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
RaycastCollider::~RaycastCollider() = default;

void RaycastCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f();
    m_Length = 1.0f;
}

void RaycastCollider::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    AABB bounds;
    if (GetComponentFitBounds(*this, bounds))
    {
        // The half height: the ray reaches from the centre to the bottom.
        SetLength(bounds.m_Extent.y);
        SetCenter(bounds.m_Center);
        return;
    }
    SetLength(1.0f);
    SetCenter(Vector3f());
}

void RaycastCollider::FinishLoading(int mode)
{
    if (m_Shape != nullptr)
    {
        // The fields just loaded may differ from those an existing shape was built with, so both
        // height and pose are renewed.
        m_Shape->setHeight(GetWorldLength());
        TransformChanged(kColliderPositionChanged | kColliderRotationChanged);
    }
    Super::FinishLoading(mode);
}

float RaycastCollider::GetWorldLength() const
{
    Transform* transform = GetTransform();
    const float scale = transform != nullptr ? transform->GetLossyScale().y : 1.0f;
    // The height stays positive for mirrored or flattened objects: length 2 at scale -1.5 gives 3,
    // and at scale 0 it gives 0.00001.
    return std::max(std::fabs(m_Length * scale), kRaycastColliderMinimumSize);
}

void RaycastCollider::Create()
{
    // A repeated call replaces the shape, so the old one is cleaned up first.
    if (m_Shape != nullptr)
        Cleanup();
    PkShapeDesc desc;
    desc.type = kPkShapeCapsule;
    desc.radius = m_IsTrigger ? 0.05f : 1e-5f;
    desc.height = GetWorldLength();
    desc.capsuleFlags = kPkCapsuleSwept;
    FinalizeCreate(desc, true);
}

void RaycastCollider::ScaleChanged()
{
    if (m_Shape != nullptr)
        m_Shape->setHeight(GetWorldLength());
}

void RaycastCollider::TransformChanged(uint32_t flags)
{
    FollowTransform(flags);
}

bool RaycastCollider::SetPoseFromTransform()
{
    Transform* transform = GetTransform();
    // Without a shape or transform there is nothing to place, which counts as success.
    if (m_Shape == nullptr || transform == nullptr)
        return true;
    // Half the unscaled length below the centre, in the object's space.
    const Vector3f middle(m_Center.x, m_Center.y - 0.5f * m_Length, m_Center.z);
    // The length goes in unscaled because TransformPoint applies the scale: centre y 1 and length
    // 2 give a local middle at y 0.
    return ApplyWorldPose(
        PkPose(transform->GetRotation() * kRaycastColliderHalfTurn, transform->TransformPoint(middle)));
}

void RaycastCollider::SetLength(float length)
{
    if (length == m_Length)
        return;
    m_Length = length;
    if (m_Shape != nullptr)
    {
        m_Shape->setHeight(GetWorldLength());
        // The top end stays at the centre, so the middle has to move as well: growing from 2 to 4
        // lowers it from 1 to 2 below the centre.
        SetPoseFromTransform();
    }
}

void RaycastCollider::SetCenter(const Vector3f& center)
{
    if (center.x == m_Center.x && center.y == m_Center.y && center.z == m_Center.z)
        return;
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kColliderPositionChanged | kColliderRotationChanged);
}
