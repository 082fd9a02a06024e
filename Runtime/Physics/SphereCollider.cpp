/*
 * Keeps a kit sphere in step with a radius, a centre and the transform's scale. The scaled radius
 * comes from GetGlobalRadius, which Create, ScaleChanged, SetRadius, GetBounds and BuildTriangles
 * share; in the two that change a living shape, a size the kit would refuse is logged and the
 * shape stays as it was. The centre reaches the kit through the pose.
 */
#include "Runtime/Physics/SphereCollider.h"

#include "Platform/PhysicsKit/PkShape.h"
#include "Platform/PhysicsKit/PkTypes.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/RefusedValue.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/ComponentFitBounds.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>
#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(SphereCollider, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(SphereCollider)

namespace
{
constexpr float kSphereColliderMinimumSize = 1e-5f;

Vector3f SphereColliderScale(const Transform* transform)
{
    return transform != nullptr ? transform->GetLossyScale() : Vector3f(1.0f, 1.0f, 1.0f);
}
} // namespace

SphereCollider::SphereCollider(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
SphereCollider::~SphereCollider() = default;

void SphereCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f();
}

void SphereCollider::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    AABB bounds;
    if (GetComponentFitBounds(*this, bounds))
    {
        // The largest half extent becomes the radius, so extents (1, 0.5, 2) give 2.
        SetRadius(std::max({bounds.m_Extent.x, bounds.m_Extent.y, bounds.m_Extent.z}));
        SetCenter(bounds.m_Center);
        return;
    }
    SetRadius(0.5f);
    SetCenter(Vector3f());
}

void SphereCollider::FinishLoading(int mode)
{
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Super::FinishLoading(mode);
}

float SphereCollider::GetGlobalRadius() const
{
    const Vector3f s = SphereColliderScale(GetTransform());
    // Largest absolute axis: radius 0.5 under scale (1, -3, 2) gives 1.5, and scale 0 gives the
    // minimum. In the last line the computed value comes first in std::max, so a NaN radius passes
    // through and can be refused by PkIsShapeSize instead of becoming the minimum.
    const float largest = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return std::max(std::fabs(m_Radius * largest), kSphereColliderMinimumSize);
}

void SphereCollider::Create()
{
    if (m_Shape != nullptr)
        Cleanup();
    PkShapeDesc desc;
    desc.type = kPkShapeSphere;
    desc.radius = GetGlobalRadius();
    FinalizeCreate(desc, true);
}

void SphereCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    const float radius = GetGlobalRadius();
    if (!PkIsShapeSize(radius, true))
    {
        LogRefusedValue(*this, "radius under the transform's scale", FormatRefusedValue(radius),
                        "is not finite or too large", "the shape keeps its size");
        return;
    }
    m_Shape->setRadius(radius);
    UpdateCCDSkeleton();
}

PkCcdSkeleton* SphereCollider::BuildTriangles(float scale) const
{
    const float a = GetGlobalRadius() * scale;
    // An octahedron around the origin: bottom, four points on the equator, top. Each triangle is
    // ordered so that its normal, (b - a) x (c - a), points outwards.
    const Vector3f vertices[6] = {{0, -a, 0}, {-a, 0, 0}, {0, 0, -a}, {a, 0, 0}, {0, 0, a}, {0, a, 0}};
    static const uint32_t kTriangles[8 * 3] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1,
                                               5, 2, 1, 5, 3, 2, 5, 4, 3, 5, 1, 4};
    return CreateSkeleton(vertices, 6, kTriangles, 8);
}

bool SphereCollider::SetPoseFromTransform()
{
    return SetPoseFromTransformWithCenter(m_Center);
}

AABB SphereCollider::GetBounds() const
{
    Transform* transform = GetTransform();
    if (m_Shape == nullptr || transform == nullptr)
        return Collider::GetBounds();
    // A sphere's box does not depend on rotation, so the centre is all that needs transforming.
    const float r = GetGlobalRadius();
    return AABB(transform->TransformPoint(m_Center), Vector3f(r, r, r));
}

void SphereCollider::SetRadius(float radius)
{
    const float previous = m_Radius;
    // GetGlobalRadius reads the field, so the new value is stored first and taken back if the
    // scaled size is refused.
    m_Radius = radius;
    if (!PkIsShapeSize(GetGlobalRadius(), true))
    {
        m_Radius = previous;
        LogRefusedValue(*this, "radius", FormatRefusedValue(radius), "is not finite or too large",
                        "it was ignored");
        return;
    }
    if (m_Shape == nullptr)
        return;
    m_Shape->setRadius(GetGlobalRadius());
    UpdateRigidbodyMass();
    UpdateCCDSkeleton();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    // An unchanged centre skips the pose update.
    if (center.x == m_Center.x && center.y == m_Center.y && center.z == m_Center.z)
        return;
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kColliderCenterChanged | kColliderPositionChanged | kColliderRotationChanged);
}
