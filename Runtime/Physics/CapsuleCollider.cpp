/*
 * Keeps a kit capsule in step with the stored radius, height, direction and centre and with the
 * transform. GetGlobalDimensions derives the world radius and cylinder height that creation,
 * resizing, bounds and the CCD skeleton share, and GetGlobalMatrix gives the matching pose.
 * SetRadius and SetHeight store a value, check the resulting world sizes, roll back if the kit
 * can't take them, and otherwise let ScaleChanged push them to the shape.
 */
#include "Runtime/Physics/CapsuleCollider.h"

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

VORNA_IMPLEMENT_OBJECT_CLASS(CapsuleCollider, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(CapsuleCollider)

namespace
{
constexpr float kCapsuleColliderMinimumSize = 1e-5f;

Vector3f CapsuleColliderScale(const Transform* transform)
{
    return transform != nullptr ? transform->GetLossyScale() : Vector3f(1.0f, 1.0f, 1.0f);
}
} // namespace

CapsuleCollider::CapsuleCollider(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
CapsuleCollider::~CapsuleCollider() = default;

void CapsuleCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 1.0f;
    m_Direction = 1;
    m_Center = Vector3f();
}

void CapsuleCollider::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    AABB bounds;
    if (GetComponentFitBounds(*this, bounds))
    {
        // The axis stays as it is.
        SetRadius(std::max(bounds.m_Extent.x, bounds.m_Extent.z));
        // Extent.y is half the bounds' height, so an extent of 1 gives a height of 2 with both
        // caps counted.
        SetHeight(bounds.m_Extent.y * 2.0f);
        SetCenter(bounds.m_Center);
        return;
    }
    SetRadius(0.5f);
    SetHeight(1.0f);
    SetCenter(Vector3f());
}

void CapsuleCollider::FinishLoading(int mode)
{
    if (m_Shape != nullptr)
    {
        // All fields are loaded by now, so each setter checks its value against the other loaded
        // one and passes it to the shape that already exists.
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        // SetCenter finds the stored centre equal to itself and returns early, so the change is
        // announced here.
        TransformChanged(kColliderCenterChanged);
    }
    Super::FinishLoading(mode);
}

void CapsuleCollider::GetGlobalDimensions(float& radius, float& cylinderHeight) const
{
    const Vector3f s = CapsuleColliderScale(GetTransform());
    // The computed value comes first in std::max so that a NaN passes through instead of turning
    // into the minimum; GlobalDimensionsValid can then refuse it.
    const float h = std::max(std::fabs(m_Height * s.y), kCapsuleColliderMinimumSize);
    const float r = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    radius = std::max(r, kCapsuleColliderMinimumSize);
    // Takes both caps off the full height: radius 0.5 and height 2 under scale (1, 3, 2) give h =
    // 6, r = 1 and a cylinder of 4. The default radius 0.5 and height 1 leave 0, which is raised
    // to the minimum, so the capsule is almost a sphere.
    cylinderHeight = std::max(h - 2.0f * r, kCapsuleColliderMinimumSize);
}

PkPose CapsuleCollider::GetGlobalMatrix() const
{
    Transform* transform = GetTransform();
    const Vector3f center = transform != nullptr ? transform->TransformPoint(m_Center) : m_Center;
    return PkPose(GetGlobalRotation(), center);
}

Quaternionf CapsuleCollider::GetGlobalRotation() const
{
    Transform* transform = GetTransform();
    const Quaternionf rotation = transform != nullptr ? transform->GetRotation() : Quaternionf::identity;
    const float half = std::sqrt(0.5f);
    // The kit capsule runs along its own Y axis, which these turns carry onto -X, +Z or -Y. The
    // sign makes no difference, because both ends of a capsule are alike.
    Quaternionf turn;
    if (m_Direction == 0)
        turn = Quaternionf(0.0f, 0.0f, half, half); // a quarter turn about Z
    else if (m_Direction == 2)
        turn = Quaternionf(half, 0.0f, 0.0f, half); // a quarter turn about X
    else
        turn = Quaternionf(1.0f, 0.0f, 0.0f, 0.0f); // a half turn about X
    return Normalize(rotation * turn);
}

void CapsuleCollider::Create()
{
    if (m_Shape != nullptr)
        Cleanup();
    PkShapeDesc desc;
    desc.type = kPkShapeCapsule;
    // The height given to the kit is the cylinder without its caps, unlike m_Height.
    GetGlobalDimensions(desc.radius, desc.height);
    desc.capsuleFlags = 0;
    FinalizeCreate(desc, true);
}

bool CapsuleCollider::GlobalDimensionsValid() const
{
    float radius, height;
    GetGlobalDimensions(radius, height);
    return PkIsShapeSize(radius, true) && PkIsShapeSize(height);
}

// Also the last step of SetRadius and SetHeight, which have checked the sizes by then. Both values
// are checked before either is set, so a refusal never leaves a new radius beside an old height.
void CapsuleCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    float radius, height;
    GetGlobalDimensions(radius, height);
    if (!GlobalDimensionsValid())
    {
        LogRefusedValue(*this, "size under the transform's scale",
                        FormatRefusedValue(radius) + " by " + FormatRefusedValue(height),
                        "is not finite or too large", "the shape keeps its size");
        return;
    }
    m_Shape->setRadius(radius);
    m_Shape->setHeight(height);
    UpdateCCDSkeleton();
}

PkCcdSkeleton* CapsuleCollider::BuildTriangles(float scale) const
{
    float radius, height;
    GetGlobalDimensions(radius, height);
    const float a = radius * scale, x = height * scale;
    const Vector3f vertices[10] = {{0, -a - x, 0}, {-a, -x, 0}, {0, -x, -a}, {a, -x, 0}, {0, -x, a},
                                   {-a, x, 0},     {0, x, -a},  {a, x, 0},   {0, x, a},  {0, x + a, 0}};
    // Vertex 0 is the bottom pole, 1 to 4 the lower ring, 5 to 8 the upper ring and 9 the top
    // pole. Four triangles close each end and eight form the sides.
    static const uint32_t kTriangles[16 * 3] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 5, 6, 1,
                                                6, 2, 2, 6, 7, 2, 7, 3, 3, 7, 8, 3, 8, 4, 4, 8,
                                                5, 4, 5, 1, 9, 6, 5, 9, 7, 6, 9, 8, 7, 9, 5, 8};
    return CreateSkeleton(vertices, 10, kTriangles, 16);
}

bool CapsuleCollider::SetPoseFromTransform()
{
    Transform* transform = GetTransform();
    if (m_Shape == nullptr || transform == nullptr)
        return true;
    // On a body: relative to the body's transform, as the box and sphere.
    return ApplyWorldPose(GetGlobalMatrix());
}

AABB CapsuleCollider::GetBounds() const
{
    Transform* transform = GetTransform();
    if (m_Shape == nullptr || transform == nullptr)
        return Collider::GetBounds();
    float radius, height;
    GetGlobalDimensions(radius, height);
    const PkPose pose = GetGlobalMatrix();
    // The box around the two ends of the cylinder's axis, grown by the radius on every side,
    // encloses the tilted capsule exactly. Upright, with radius 0.5 and cylinder height 1, the
    // half size is (0.5, 1, 0.5).
    const Vector3f a = pose.TransformPoint(Vector3f(0.0f, 0.5f * height, 0.0f));
    const Vector3f b = pose.TransformPoint(Vector3f(0.0f, -0.5f * height, 0.0f));
    const Vector3f lo = Min(a, b), hi = Max(a, b);
    return AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector3f(radius, radius, radius));
}

void CapsuleCollider::SetRadius(float radius)
{
    // Stored first because the check reads the member. The world size is what counts, so the same
    // radius can pass under one scale and be refused under another.
    const float previous = m_Radius;
    m_Radius = radius;
    if (!GlobalDimensionsValid())
    {
        m_Radius = previous;
        LogRefusedValue(*this, "radius", FormatRefusedValue(radius), "is not finite or too large",
                        "it was ignored");
        return;
    }
    ScaleChanged();
    UpdateRigidbodyMass();
}

void CapsuleCollider::SetHeight(float height)
{
    const float previous = m_Height;
    m_Height = height;
    if (!GlobalDimensionsValid())
    {
        m_Height = previous;
        LogRefusedValue(*this, "height", FormatRefusedValue(height), "is not finite or too large",
                        "it was ignored");
        return;
    }
    ScaleChanged();
    UpdateRigidbodyMass();
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    if (center.x == m_Center.x && center.y == m_Center.y && center.z == m_Center.z)
        return;
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kColliderCenterChanged | kColliderPositionChanged | kColliderRotationChanged);
}
