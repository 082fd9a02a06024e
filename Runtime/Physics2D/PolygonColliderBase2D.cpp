/*
 * Turns the paths of a polygon collider into Box2D fixtures. CreateFixtures finds the body and the
 * matrix into its space, maps the paths with TransformPolygonPaths, has DecomposePolygon2D cut
 * them into convex pieces and makes one b2PolygonShape of each piece that passes the checks. Near
 * points are welded twice, once on the mapped paths and once on the finished pieces.
 */
#include "Runtime/Physics2D/PolygonColliderBase2D.h"

#include "Runtime/Physics2D/Box2DPolygonCheck.h"
#include "Runtime/Physics2D/PolygonDecomposition2D.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <box2d/b2_polygon_shape.h>

#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(PolygonColliderBase2D, kAbstractClass)
VORNA_IMPLEMENT_SERIALIZE(PolygonColliderBase2D)

namespace
{
constexpr float kWeldDistanceSquared2D = 2.5e-5f;

float SquaredDistancePoly2D(const Vector2f& a, const Vector2f& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// One path through the matrix into mapped, near points welded; false when a point leaves the
// finite world (the path then gives no points).
bool TransformPolygonPath(const Polygon2D::Path& path, const Matrix4x4f& matrix,
                          std::vector<Vector2f>& mapped)
{
    for (const Vector2f& point : path)
    {
        const Vector3f world = matrix.MultiplyPoint3(Vector3f(point.x, point.y, 0.0f));
        // The finite tests must come first, because a NaN compares false with the limit and would
        // pass as a usable point.
        if (!std::isfinite(world.x) || !std::isfinite(world.y) || !std::isfinite(world.z) ||
            world.x * world.x + world.y * world.y + world.z * world.z > 1e12f)
            return false;
        const Vector2f kept(world.x, world.y);
        // Measured from the last kept point, not the last seen one, so a slow run of points is
        // thinned, not lost: with points at 0, 0.003 and 0.006 the second is dropped and the third
        // kept.
        if (mapped.empty() || SquaredDistancePoly2D(kept, mapped.back()) > kWeldDistanceSquared2D)
            mapped.push_back(kept);
    }
    return true;
}
} // namespace

PolygonColliderBase2D::PolygonColliderBase2D(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode)
{
}

PolygonColliderBase2D::~PolygonColliderBase2D() = default;

std::vector<std::vector<Vector2f>> TransformPolygonPaths(const Polygon2D& polygon, const Matrix4x4f& matrix)
{
    std::vector<std::vector<Vector2f>> paths;
    for (int p = 0; p < polygon.GetPathCount(); ++p)
    {
        const Polygon2D::Path& path = polygon.GetPath(p);
        if (path.size() <= 2)
            continue;
        std::vector<Vector2f> mapped;
        if (TransformPolygonPath(path, matrix, mapped))
            paths.push_back(std::move(mapped));
    }
    return paths;
}

void PolygonColliderBase2D::CreateFixtures(const Rigidbody2D* skip)
{
    const Polygon2D& polygon = GetPolygonPoints();
    // Path 0 decides for the whole collider: when it has fewer than three points no fixture is
    // made, whatever the later paths hold.
    if (polygon.GetPathCount() == 0 || polygon.GetPath(0).size() < 3)
        return;
    Matrix4x4f toBody;
    b2Body* body = FindFixtureBody(skip, toBody);
    if (body == nullptr)
        return;
    const std::vector<ConvexPiece2D> pieces = DecomposePolygon2D(TransformPolygonPaths(polygon, toBody));
    std::vector<b2PolygonShape> shapes;
    shapes.reserve(pieces.size());
    for (const ConvexPiece2D& piece : pieces)
    {
        Vector2f kept[8];
        int count = 0;
        // The cut can bring points close together again, so each piece is welded once more; the
        // count test keeps the writes inside the eight slots.
        for (const Vector2f& point : piece)
            if (count < 8 &&
                (count == 0 || SquaredDistancePoly2D(point, kept[count - 1]) > kWeldDistanceSquared2D))
                kept[count++] = point;
        // b2PolygonShape::Set asserts on degenerate input, so slivers are left out here and the
        // other pieces still get their fixtures.
        if (count <= 2 || !IsValidBox2DPolygon(kept, count))
            continue;
        b2Vec2 points[8];
        for (int i = 0; i < count; ++i)
            points[i].Set(kept[i].x, kept[i].y);
        shapes.emplace_back();
        shapes.back().Set(points, count);
        shapes.back().m_radius = 0.01f;
    }
    std::vector<const b2Shape*> shapePointers;
    // Pointers are taken only once the vector is full, since growing it would move the shapes.
    for (const b2PolygonShape& shape : shapes)
        shapePointers.push_back(&shape);
    CreateFixturesFromDefinition(body, shapePointers.data(), int(shapePointers.size()));
}
