/*
 * Checks which colliders the 2D queries find and in what order they return them. Depth is the z of
 * the object's transform: it breaks ties between overlapping colliders, limits point and line
 * queries through a range, and places the hits of 3D rays. A layer mask of -1 has all bits set and
 * so admits every layer.
 */
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DQueries.h"
#include "tests/Physics2D/Physics2DFixture.h"

#include <cmath>

using Physics2DQueriesTest = Physics2DTest;

TEST_F(Physics2DQueriesTest, OverlapPointPrefersTheSmallerDepth)
{
    BoxCollider2D* far = AddTo<BoxCollider2D>(MakeObject("Far", Vector3f(0, 0, 5)));
    BoxCollider2D* near = AddTo<BoxCollider2D>(MakeObject("Near", Vector3f(0.2f, 0, -2)));
    // The point lies inside both boxes, at depths 5 and -2, and the smaller depth wins although
    // Far was made first.
    EXPECT_EQ(OverlapPoint2D(Vector2f(0.1f, 0), -1, -INFINITY, INFINITY), near);
    std::vector<Collider2D*> all;
    EXPECT_EQ(OverlapPoint2DAll(Vector2f(0.1f, 0), -1, -INFINITY, INFINITY, all), 2);
    EXPECT_EQ(all[1], far);
    // A range of 0 to 10 leaves out Near at -2 and keeps Far at 5.
    EXPECT_EQ(OverlapPoint2D(Vector2f(0.1f, 0), -1, 0, 10), far);
    EXPECT_EQ(OverlapPoint2D(Vector2f(9, 9), -1, -INFINITY, INFINITY), nullptr);
    // Layer mask and triggers.
    EXPECT_EQ(OverlapPoint2D(Vector2f(0.1f, 0), 2, -INFINITY, INFINITY), nullptr);
    near->SetIsTrigger(true);
    EXPECT_EQ(OverlapPoint2D(Vector2f(0.1f, 0), -1, -INFINITY, INFINITY), near);
    // Near is a trigger by now, so with triggers left out the query falls through to Far.
    settings->SetRaycastsHitTriggers(false);
    EXPECT_EQ(OverlapPoint2D(Vector2f(0.1f, 0), -1, -INFINITY, INFINITY), far);
}

TEST_F(Physics2DQueriesTest, LinecastHitsComeInFractionOrderStartingInside)
{
    BoxCollider2D* start = AddTo<BoxCollider2D>(MakeObject("Start", Vector3f(0, 0, 0)));
    BoxCollider2D* middle = AddTo<BoxCollider2D>(MakeObject("Middle", Vector3f(5, 0, 0)));
    // Made last but placed before Middle, so hits in creation order would fail the test.
    BoxCollider2D* end = AddTo<BoxCollider2D>(MakeObject("End", Vector3f(3, 0, 0)));
    std::vector<RaycastHit2D> hits;
    ASSERT_EQ(Linecast2DAll(Vector2f(0, 0), Vector2f(10, 0), -1, -INFINITY, INFINITY, hits), 3);
    EXPECT_EQ(hits[0].collider, start);
    // The line starts inside this box, which counts as a hit at its very beginning.
    EXPECT_EQ(hits[0].fraction, 0.0f);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider, end);
    EXPECT_EQ(hits[2].collider, middle);
    // The box centred at x = 3 has its left face at 2.5. The expected 2.49 allows for the 0.01
    // skin of Box2D polygons, and the tolerance also accepts 2.5.
    EXPECT_NEAR(hits[1].distance, 2.49f, 0.02f);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-5f);
}

TEST_F(Physics2DQueriesTest, RayIntersectionsComeInRayOrderAtTheirOwnDepth)
{
    BoxCollider2D* front = AddTo<BoxCollider2D>(MakeObject("Front", Vector3f(0, 0, 0)));
    BoxCollider2D* back = AddTo<BoxCollider2D>(MakeObject("Back", Vector3f(0, 0, 4)));
    // The ray starts at z = -10 and is 20 long, so it ends at z = 10 and does not reach this box.
    AddTo<BoxCollider2D>(MakeObject("Beyond", Vector3f(0, 0, 50)));
    std::vector<RaycastHit2D> hits;
    const Vector3f origin(0.1f, 0.2f, -10);
    ASSERT_EQ(GetRayIntersection2DAll(origin, Vector3f(0, 0, 1), 20.0f, -1, hits), 2);
    EXPECT_EQ(hits[0].collider, front);
    EXPECT_EQ(hits[1].collider, back);
    EXPECT_FLOAT_EQ(hits[0].hitPoint.x, 0.1f);
    EXPECT_FLOAT_EQ(hits[0].hitPoint.y, 0.2f);
    // The distance is a share of the ray's length here, not world units: from z = -10 to 0 is 10
    // of 20, or 0.5. Back at z = 4 gives 14 of 20, or 0.7.
    EXPECT_FLOAT_EQ(hits[0].distance, 10.0f / 20.0f);
    EXPECT_FLOAT_EQ(hits[1].fraction, 14.0f / 20.0f);

    // From behind, the order turns round.
    ASSERT_EQ(GetRayIntersection2DAll(Vector3f(0, 0, 10), Vector3f(0, 0, -1), INFINITY, -1, hits), 2);
    // From z = 10 downwards, Back is 6 away and Front 10. Beyond at z = 50 lies behind the start,
    // so even an endless ray misses it.
    EXPECT_EQ(hits[0].collider, back);
    // A ray with no z component does not cross the depths of the boxes, so it hits nothing.
    EXPECT_EQ(GetRayIntersection2DAll(origin, Vector3f(1, 0, 0), 20.0f, -1, hits), 0);

    RaycastHit2D first[1];
    // Two boxes are on the ray, but the count is held to the capacity of 1 and the nearest one is
    // kept. A capacity of 0 gives 0.
    EXPECT_EQ(GetRayIntersectionNonAlloc(origin, Vector3f(0, 0, 1), 20.0f, -1, first, 1), 1);
    EXPECT_EQ(first[0].collider, front);
    EXPECT_EQ(GetRayIntersectionNonAlloc(origin, Vector3f(0, 0, 1), 20.0f, -1, first, 0), 0);
}
