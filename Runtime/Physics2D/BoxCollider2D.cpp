#include "Runtime/Physics2D/BoxCollider2D.h"

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Physics2D/Box2DPolygonCheck.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <box2d/b2_polygon_shape.h>

#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(BoxCollider2D, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(BoxCollider2D)

namespace
{
constexpr float kMinimumBoxSide2D = 0.0001f;

bool Finite2D(const Vector2f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

BoxCollider2D::BoxCollider2D(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

BoxCollider2D::~BoxCollider2D() = default;

void BoxCollider2D::Reset()
{
    Super::Reset();
    m_Size = Vector2f(1.0f, 1.0f);
    m_Center = Vector2f();
}

void BoxCollider2D::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    AABB bounds;
    if (GetFitBounds(bounds))
    {
        SetSize(Vector2f(2.0f * bounds.m_Extent.x, 2.0f * bounds.m_Extent.y));
        SetCenter(Vector2f(bounds.m_Center.x, bounds.m_Center.y));
    }
    else
    {
        SetSize(Vector2f(1.0f, 1.0f));
        SetCenter(Vector2f());
    }
}

void BoxCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    if (!Finite2D(m_Size))
        m_Size = Vector2f(1.0f, 1.0f);
    m_Size = Vector2f(std::max(m_Size.x, kMinimumBoxSide2D), std::max(m_Size.y, kMinimumBoxSide2D));
    if (!Finite2D(m_Center))
        m_Center = Vector2f();
}

void BoxCollider2D::SetSize(const Vector2f& size)
{
    if (size.x == m_Size.x && size.y == m_Size.y)
        return;
    m_Size = Vector2f(ClampPhysics2D(size.x, kMinimumBoxSide2D, INFINITY),
                      ClampPhysics2D(size.y, kMinimumBoxSide2D, INFINITY));
    Recreate(true);
}

void BoxCollider2D::SetCenter(const Vector2f& center)
{
    if (center.x == m_Center.x && center.y == m_Center.y)
        return;
    m_Center = center;
    Recreate(true);
}

void BoxCollider2D::CreateFixtures(const Rigidbody2D* skip)
{
    Matrix4x4f toBody;
    b2Body* body = FindFixtureBody(skip, toBody);
    if (body == nullptr)
        return;
    const float w = m_Size.x * 0.5f, h = m_Size.y * 0.5f;
    const Vector2f corners[4] = {
        MapPoint2D(toBody, Vector2f(m_Center.x - w, m_Center.y - h)),
        MapPoint2D(toBody, Vector2f(m_Center.x + w, m_Center.y - h)),
        MapPoint2D(toBody, Vector2f(m_Center.x + w, m_Center.y + h)),
        MapPoint2D(toBody, Vector2f(m_Center.x - w, m_Center.y + h)),
    };
    if (!IsValidBox2DPolygon(corners, 4))
        return;
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i)
        points[i].Set(corners[i].x, corners[i].y);
    b2PolygonShape shape;
    shape.Set(points, 4);
    shape.m_radius = 0.01f;
    const b2Shape* shapes[1] = {&shape};
    CreateFixturesFromDefinition(body, shapes, 1);
}
