#include "Runtime/Physics2D/CircleCollider2D.h"

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>
#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(CircleCollider2D, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(CircleCollider2D)

namespace
{
constexpr float kMinimumRadius2D = 0.0001f;
} // namespace

CircleCollider2D::CircleCollider2D(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

CircleCollider2D::~CircleCollider2D() = default;

void CircleCollider2D::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector2f();
}

void CircleCollider2D::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    AABB bounds;
    if (GetFitBounds(bounds))
    {
        SetRadius(std::max(bounds.m_Extent.x, bounds.m_Extent.y));
        SetCenter(Vector2f(bounds.m_Center.x, bounds.m_Center.y));
    }
    else
    {
        SetRadius(0.5f);
        SetCenter(Vector2f());
    }
}

void CircleCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Radius = ClampPhysics2D(m_Radius, kMinimumRadius2D, kPhysics2DLargeValue);
    if (!std::isfinite(m_Center.x) || !std::isfinite(m_Center.y))
        m_Center = Vector2f();
}

void CircleCollider2D::SetRadius(float radius)
{
    radius = ClampPhysics2D(radius, kMinimumRadius2D, kPhysics2DLargeValue);
    if (radius == m_Radius)
        return;
    m_Radius = radius;
    Recreate(true);
}

void CircleCollider2D::SetCenter(const Vector2f& center)
{
    if (center.x == m_Center.x && center.y == m_Center.y)
        return;
    m_Center = center;
    Recreate(true);
}

void CircleCollider2D::CreateFixtures(const Rigidbody2D* skip)
{
    Matrix4x4f toBody;
    b2Body* body = FindFixtureBody(skip, toBody);
    if (body == nullptr)
        return;
    const Vector2f center = MapPoint2D(toBody, m_Center);
    const Vector3f scale = GetTransform()->GetLossyScale();
    b2CircleShape shape;
    shape.m_p.Set(center.x, center.y);
    shape.m_radius = ClampPhysics2D(m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.y)),
                                    kMinimumRadius2D, kPhysics2DLargeValue);
    const b2Shape* shapes[1] = {&shape};
    CreateFixturesFromDefinition(body, shapes, 1);
}
