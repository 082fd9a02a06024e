/*
 * Checks how outlines become Box2D fixtures, which must be convex and small. The decomposition is
 * tested alone first and then through PolygonCollider2D, with total area as the measure: lost,
 * overlapping or wrongly filled pieces would change the sum. The edge collider is tested for
 * chains whose points coincide or are too few.
 */
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/PolygonDecomposition2D.h"
#include "tests/Physics2D/Physics2DFixture.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

using PolygonCollider2DTest = Physics2DTest;

namespace
{
// Adds up the area of the collider's fixtures by copying their vertices into pieces. Each fixture
// must hold a polygon shape, since the cast is not checked.
float FixtureArea2D(const Collider2D& collider)
{
    std::vector<ConvexPiece2D> pieces;
    for (const b2Fixture* fixture : collider.GetFixtures())
    {
        const b2PolygonShape& shape = *static_cast<const b2PolygonShape*>(fixture->GetShape());
        ConvexPiece2D piece;
        for (int i = 0; i < shape.m_count; ++i)
            piece.push_back(Vector2f(shape.m_vertices[i].x, shape.m_vertices[i].y));
        pieces.push_back(piece);
    }
    return PiecesArea2D(pieces);
}
} // namespace

TEST(PolygonDecomposition2DTest, PiecesAreConvexSmallAndCoverThePolygon)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<Vector2f>> paths;
        float area;
    };
    const std::vector<Vector2f> outer = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    // Wound the same way as the outer square, so the hole is not marked by its direction. The area
    // is 4 * 4 - 2 * 2 = 12.
    const std::vector<Vector2f> hole = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::vector<Vector2f> circle;
    // The step is 2 * pi / 40, which puts forty points on a circle of radius 1. Its area is forty
    // triangles of sin(step) / 2 each, about 3.129.
    for (int i = 0; i < 40; ++i)
        circle.push_back(Vector2f(std::cos(i * 0.15707963f), std::sin(i * 0.15707963f)));
    // The L is a 2 by 1 block with a 1 by 1 block on it, so its area is 3. Two points enclose
    // nothing.
    const Case cases[] = {
        {"L shape", {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}, 3.0f},
        {"square with a hole", {outer, hole}, 12.0f},
        {"forty-gon", {circle}, 40 * 0.5f * std::sin(0.15707963f)},
        {"two points only", {{{0, 0}, {1, 0}}}, 0.0f},
    };
    for (const Case& c : cases)
    {
        const std::vector<ConvexPiece2D> pieces = DecomposePolygon2D(c.paths);
        EXPECT_NEAR(PiecesArea2D(pieces), c.area, 1e-3f) << c.name;
        // Eight is the most vertices a Box2D polygon takes by default, so the forty-gon has to be
        // split although it is convex.
        for (const ConvexPiece2D& piece : pieces)
            EXPECT_LE(piece.size(), 8u) << c.name;
    }
}

TEST_F(PolygonCollider2DTest, ConcaveAndHolyPathsBecomeConvexFixtures)
{
    GameObject* object = MakeObject("Poly", Vector3f(5, 0, 0));
    PolygonCollider2D* polygon = AddTo<PolygonCollider2D>(object);
    // A new collider has a default outline and so has fixtures before any points are set.
    EXPECT_FALSE(polygon->GetFixtures().empty());
    const Vector2f l[] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    polygon->SetPoints(l, 6);
    // An L is concave, so one convex piece cannot cover it.
    EXPECT_GE(polygon->GetFixtures().size(), 2u);
    EXPECT_NEAR(FixtureArea2D(*polygon), 3.0f, 1e-3f);
    // The object stands at x = 5, so this is (0.5, 1.5) in its own space, inside the upright part.
    // The next point is (1.5, 1.5), in the notch of the L.
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(5.5f, 1.5f)));
    EXPECT_FALSE(polygon->OverlapPoint(Vector2f(6.5f, 1.5f)));

    Polygon2D frame;
    frame.SetPathCount(2);
    Polygon2D::Path outer, inner;
    for (const Vector2f& p : {Vector2f(-2, -2), Vector2f(2, -2), Vector2f(2, 2), Vector2f(-2, 2)})
        outer.push_back(p);
    for (const Vector2f& p : {Vector2f(-1, -1), Vector2f(1, -1), Vector2f(1, 1), Vector2f(-1, 1)})
        inner.push_back(p);
    frame.SetPath(0, outer);
    frame.SetPath(1, inner);
    polygon->GetPolygon() = frame;
    // The outline was assigned through a reference, so the fixtures have to be rebuilt explicitly.
    polygon->Recreate(false);
    EXPECT_NEAR(FixtureArea2D(*polygon), 12.0f, 1e-3f);
    // The centre falls in the hole, while x = 6.5 is 1.5 from it, between the inner edge at 1 and
    // the outer edge at 2.
    EXPECT_FALSE(polygon->OverlapPoint(Vector2f(5, 0)));
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(6.5f, 0)));

    const Vector2f two[] = {{0, 0}, {1, 0}};
    polygon->SetPoints(two, 2);
    // The fixtures of the earlier outline must go as well, not just fail to be replaced.
    EXPECT_TRUE(polygon->GetFixtures().empty());
}

TEST_F(PolygonCollider2DTest, FarAwayPathsAreDropped)
{
    GameObject* object = MakeObject("Poly", Vector3f());
    // At this scale the square's corners at 2 land at 2,000,000, too far out for a fixture to be
    // made.
    object->QueryTransform()->SetLocalScale(Vector3f(1e6f, 1e6f, 1));
    PolygonCollider2D* polygon = AddTo<PolygonCollider2D>(object);
    const Vector2f square[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    polygon->SetPoints(square, 4);
    EXPECT_TRUE(polygon->GetFixtures().empty());
}

TEST_F(PolygonCollider2DTest, EdgeChainsWeldNearPointsAndRefuseTooFew)
{
    GameObject* object = MakeObject("Edge", Vector3f());
    EdgeCollider2D* edge = AddTo<EdgeCollider2D>(object);
    EXPECT_EQ(edge->GetFixtures().size(), 1u);
    // The three equal points weld into one, which leaves three points and thus two segments.
    const Vector2f repeated[] = {{0, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 1}};
    EXPECT_TRUE(edge->SetPoints(repeated, 5));
    EXPECT_EQ(edge->GetFixtures().size(), 2u);
    const Vector2f close[] = {{0, 0}, {0.005f, 0}};
    // The points are 0.005 apart and weld into one, leaving no segment. The call still succeeds,
    // as two points were given.
    EXPECT_TRUE(edge->SetPoints(close, 2));
    EXPECT_TRUE(edge->GetFixtures().empty());
    const Vector2f one[] = {{3, 3}};
    EXPECT_FALSE(edge->SetPoints(one, 1));
    // The refused call changed nothing: the stored points are still the close pair, which also
    // shows that welding does not alter them.
    EXPECT_EQ(edge->GetPoints().size(), 2u);
}
