/*
 * Keeps a kit box shape in step with the stored size and centre and with the transform's scale.
 * GetGlobalExtents turns the size into world half extents; Create builds the shape from them,
 * while SetSize and ScaleChanged push them to a shape that already exists. Extents the kit can't
 * take are refused with a log, and the earlier ones stay in use. Without a shape the setters only
 * store their values for a later Create.
 */
#include "Runtime/Physics/BoxCollider.h"

#include "Platform/PhysicsKit/PkShape.h"
#include "Platform/PhysicsKit/PkTypes.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/RefusedValue.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/ComponentFitBounds.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(BoxCollider, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(BoxCollider)

namespace
{
Vector3f BoxColliderScale(const Transform* transform)
{
    return transform != nullptr ? transform->GetLossyScale() : Vector3f(1.0f, 1.0f, 1.0f);
}
} // namespace

BoxCollider::BoxCollider(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
BoxCollider::~BoxCollider() = default;

void BoxCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f();
    m_Size = Vector3f(1.0f, 1.0f, 1.0f);
}

void BoxCollider::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    AABB bounds;
    if (GetComponentFitBounds(*this, bounds))
    {
        // An AABB holds half sizes, so an extent of (0.5, 1, 0.5) becomes a size of (1, 2, 1).
        SetSize(bounds.m_Extent * 2.0f);
        SetCenter(bounds.m_Center);
        return;
    }
    SetSize(Vector3f(1.0f, 1.0f, 1.0f));
    SetCenter(Vector3f());
}

void BoxCollider::FinishLoading(int mode)
{
    if (m_Shape != nullptr)
    {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Super::FinishLoading(mode);
}

Vector3f BoxCollider::GetGlobalExtents() const
{
    const Vector3f s = BoxColliderScale(GetTransform());
    // Half of the scaled size, made positive because a mirrored scale is negative: a size of 3
    // under a scale of -2 gives 3.
    return Vector3f(std::fabs(s.x * m_Size.x * 0.5f), std::fabs(s.y * m_Size.y * 0.5f),
                    std::fabs(s.z * m_Size.z * 0.5f));
}

void BoxCollider::Create()
{
    if (m_Shape != nullptr)
        Cleanup();
    PkShapeDesc desc;
    desc.type = kPkShapeBox;
    desc.dimensions = GetGlobalExtents();
    FinalizeCreate(desc, true);
}

namespace
{
bool BoxExtentsValid(const Vector3f& extents)
{
    return PkIsShapeSize(extents.x) && PkIsShapeSize(extents.y) && PkIsShapeSize(extents.z);
}
} // namespace

void BoxCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    const Vector3f extents = GetGlobalExtents();
    if (!BoxExtentsValid(extents))
    {
        // The extents are doubled so that the log shows a full size, as m_Size does. m_Size itself
        // is kept, so a later scale that fits resizes the shape again.
        LogRefusedValue(*this, "size under the transform's scale", FormatRefusedValue(extents * 2.0f),
                        "is not finite or too large", "the shape keeps its size");
        return;
    }
    m_Shape->setDimensions(extents);
    UpdateCCDSkeleton();
}

PkCcdSkeleton* BoxCollider::BuildTriangles(float scale) const
{
    const Vector3f e = GetGlobalExtents() * scale;
    const Vector3f vertices[8] = {{e.x, -e.y, -e.z},  {e.x, -e.y, e.z},  {e.x, e.y, -e.z},  {e.x, e.y, e.z},
                                  {-e.x, -e.y, -e.z}, {-e.x, -e.y, e.z}, {-e.x, e.y, -e.z}, {-e.x, e.y, e.z}};
    // Two triangles for each of the six faces. A vertex index adds 4 for -x, 2 for +y and 1 for
    // +z, so 6 is (-x, +y, -z).
    static const uint32_t kTriangles[12 * 3] = {0, 1, 3, 0, 3, 2, 3, 7, 6, 3, 6, 2, 1, 5, 7, 1, 7, 3,
                                                4, 6, 7, 4, 7, 5, 1, 0, 4, 5, 1, 4, 4, 0, 2, 4, 2, 6};
    return CreateSkeleton(vertices, 8, kTriangles, 12);
}

bool BoxCollider::SetPoseFromTransform()
{
    return SetPoseFromTransformWithCenter(m_Center);
}

void BoxCollider::SetSize(const Vector3f& size)
{
    // The new size has to be stored before the check, because GetGlobalExtents reads m_Size; a
    // refusal puts the old one back.
    const Vector3f previous = m_Size;
    m_Size = size;
    if (!BoxExtentsValid(GetGlobalExtents()))
    {
        m_Size = previous;
        LogRefusedValue(*this, "size", FormatRefusedValue(size), "is not finite or too large",
                        "it was ignored");
        return;
    }
    if (m_Shape == nullptr)
        return;
    m_Shape->setDimensions(GetGlobalExtents());
    UpdateRigidbodyMass();
    UpdateCCDSkeleton();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    if (center.x == m_Center.x && center.y == m_Center.y && center.z == m_Center.z)
        return;
    // Stored before TransformChanged, because SetPoseFromTransform works from m_Center.
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(kColliderCenterChanged | kColliderPositionChanged | kColliderRotationChanged);
}
