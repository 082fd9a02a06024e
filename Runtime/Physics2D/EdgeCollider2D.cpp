#include "Runtime/Physics2D/EdgeCollider2D.h"

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <box2d/b2_edge_shape.h>

VORNA_IMPLEMENT_OBJECT_CLASS(EdgeCollider2D, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(EdgeCollider2D)

namespace
{
constexpr float kEdgeWeldSquared2D = 5.0249997e-5f;
} // namespace

EdgeCollider2D::EdgeCollider2D(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

EdgeCollider2D::~EdgeCollider2D() = default;

void EdgeCollider2D::Reset()
{
    Super::Reset();
    m_Points = {Vector2f(-0.5f, 0.0f), Vector2f(0.5f, 0.0f)};
}

void EdgeCollider2D::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    AABB bounds;
    if (!GetFitBounds(bounds))
        return;
    const Vector3f& c = bounds.m_Center;
    const Vector3f& e = bounds.m_Extent;
    // Too narrow to give two distinct points: the default edge stays.
    if (e.x < kEdgeWeldSquared2D)
    {
        m_Points = {Vector2f(-0.5f, 0.0f), Vector2f(0.5f, 0.0f)};
        return;
    }
    const Vector2f points[2] = {Vector2f(c.x - e.x, c.y), Vector2f(c.x + e.x, c.y)};
    SetPoints(points, 2);
}

bool EdgeCollider2D::SetPoints(const Vector2f* points, int count)
{
    if (points == nullptr || count < 2)
        return false;
    m_Points.assign(points, points + count);
    Recreate(true);
    return true;
}

void EdgeCollider2D::CreateFixtures(const Rigidbody2D* skip)
{
    if (m_Points.size() < 2)
        return;
    Matrix4x4f toBody;
    b2Body* body = FindFixtureBody(skip, toBody);
    if (body == nullptr)
        return;
    std::vector<Vector2f> kept;
    for (const Vector2f& point : m_Points)
    {
        const Vector2f mapped = MapPoint2D(toBody, point);
        if (!kept.empty())
        {
            const float dx = mapped.x - kept.back().x, dy = mapped.y - kept.back().y;
            if (dx * dx + dy * dy <= kEdgeWeldSquared2D)
                continue;
        }
        kept.push_back(mapped);
    }
    if (kept.size() < 2)
        return;
    std::vector<b2EdgeShape> edges(kept.size() - 1);
    std::vector<const b2Shape*> shapes;
    for (size_t i = 0; i + 1 < kept.size(); ++i)
    {
        edges[i].SetTwoSided(b2Vec2(kept[i].x, kept[i].y), b2Vec2(kept[i + 1].x, kept[i + 1].y));
        edges[i].m_radius = 0.01f;
        shapes.push_back(&edges[i]);
    }
    CreateFixturesFromDefinition(body, shapes.data(), int(shapes.size()));
}
