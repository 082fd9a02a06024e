/*
 * Checks which Box2D fixtures a 2D collider builds from its size, scale, parent body and material.
 * The polygon check is tested alone first; the remaining tests add colliders to objects and read
 * the result through GetFixtures(). A collider whose shape cannot be built, or which is disabled,
 * has an empty fixture list, so tests check the size of the list where that matters before they
 * index into it.
 */
#include "Runtime/Physics2D/Box2DPolygonCheck.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "tests/Physics2D/Physics2DFixture.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

using Collider2DTest = Physics2DTest;

TEST(Box2DPolygonCheckTest, RefusesWhatBox2DCannotBuild)
{
    struct Case
    {
        const char* name;
        std::vector<Vector2f> points;
        bool valid;
    };
    // The small box fails because corners 0.04 apart are welded, which leaves fewer than three
    // distinct points. In the last case the point (0.5, 0.2) lies inside the square formed by the
    // other four, so the hull simply drops it and the polygon is accepted.
    const Case cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, true},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"nine points", std::vector<Vector2f>(9, Vector2f()), false},
        {"welded small box", {{0, 0}, {0.04f, 0}, {0.04f, 0.04f}, {0, 0.04f}}, false},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"concave square still has a hull", {{0, 0}, {1, 0}, {0.5f, 0.2f}, {1, 1}, {0, 1}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidBox2DPolygon(c.points.data(), int(c.points.size())), c.valid) << c.name;
}

TEST_F(Collider2DTest, BoxesThatDegenerateGetNoFixture)
{
    GameObject* object = MakeObject("Small", Vector3f());
    BoxCollider2D* box = AddTo<BoxCollider2D>(object);
    EXPECT_EQ(box->GetFixtures().size(), 1u);
    // The same size as the refused small box above. The fixture built for the default size must be
    // removed, not kept as a stale shape.
    box->SetSize(Vector2f(0.04f, 0.04f));
    EXPECT_TRUE(box->GetFixtures().empty());

    GameObject* flat = MakeObject("Flat", Vector3f());
    flat->QueryTransform()->SetLocalScale(Vector3f(0, 2, 1));
    BoxCollider2D* flatBox = AddTo<BoxCollider2D>(flat);
    CircleCollider2D* circle = AddTo<CircleCollider2D>(flat);
    EXPECT_TRUE(flatBox->GetFixtures().empty());
    ASSERT_EQ(circle->GetFixtures().size(), 1u);
    // An x scale of 0 leaves the box without width, but the circle uses the larger of the x and y
    // scales: 0.5 * max(0, 2) = 1.0.
    EXPECT_FLOAT_EQ(circle->GetFixtures()[0]->GetShape()->m_radius, 1.0f);
}

TEST_F(Collider2DTest, ChildBoxIsExpressedInTheParentBodysFrame)
{
    GameObject* parent = MakeObject("Parent", Vector3f(10, 0, 0));
    Rigidbody2D* body = AddTo<Rigidbody2D>(parent);
    GameObject* child = MakeObject("Child", Vector3f(12, 1, 0));
    // The child was placed in world space before it got its parent, and the expected bounds rely
    // on it keeping that position, 12 - 10 = 2 and 1 - 0 = 1 away from the body.
    child->QueryTransform()->SetParent(parent->QueryTransform());
    child->QueryTransform()->SetLocalScale(Vector3f(2, 1, 1));
    BoxCollider2D* box = AddTo<BoxCollider2D>(child);
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    EXPECT_EQ(box->GetAttachedRigidbody(), body);
    const b2PolygonShape& shape = *static_cast<const b2PolygonShape*>(box->GetFixtures()[0]->GetShape());
    // The extremes are gathered over all vertices, so the test does not depend on the order in
    // which Box2D stores them.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < shape.m_count; ++i)
    {
        minX = std::min(minX, shape.m_vertices[i].x);
        maxX = std::max(maxX, shape.m_vertices[i].x);
        minY = std::min(minY, shape.m_vertices[i].y);
        maxY = std::max(maxY, shape.m_vertices[i].y);
    }
    // Around the local centre (2, 1), the unit box scaled by (2, 1) reaches 1 to each side and 0.5
    // up and down.
    EXPECT_NEAR(minX, 1.0f, 1e-5f);
    EXPECT_NEAR(maxX, 3.0f, 1e-5f);
    EXPECT_NEAR(minY, 0.5f, 1e-5f);
    EXPECT_NEAR(maxY, 1.5f, 1e-5f);
}

TEST_F(Collider2DTest, MaterialReachesFixturesAtTheNextRebuild)
{
    PhysicsMaterial2D* material = CreateObjectFromCode<PhysicsMaterial2D>();
    material->SetFriction(0.9f);
    material->SetBounciness(0.5f);
    GameObject* object = MakeObject("Box", Vector3f());
    BoxCollider2D* box = AddTo<BoxCollider2D>(object);
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetFriction(), 0.4f);
    box->SetMaterial(material);
    // Assigning a material does not touch existing fixtures, so the default friction of 0.4 is
    // still in place.
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetFriction(), 0.4f);
    // Moving the object, which has no rigid body, makes the collider rebuild its fixtures, and
    // these read the material.
    object->QueryTransform()->SetPosition(Vector3f(1, 0, 0));
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetFriction(), 0.9f);
    EXPECT_FLOAT_EQ(box->GetFixtures()[0]->GetRestitution(), 0.5f);
    // The object is destroyed before the material that its collider refers to.
    DestroyObjectImmediate(object);
    DestroyObjectImmediate(material);
}

TEST_F(Collider2DTest, OverlapPointTestsEveryFixture)
{
    GameObject* object = MakeObject("Circle", Vector3f(2, 0, 0));
    CircleCollider2D* circle = AddTo<CircleCollider2D>(object);
    // The default radius is 0.5 around x 2, so 2.3 is inside and 2.6 is outside.
    EXPECT_TRUE(circle->OverlapPoint(Vector2f(2.3f, 0)));
    EXPECT_FALSE(circle->OverlapPoint(Vector2f(2.6f, 0)));
    circle->SetEnabled(false);
    EXPECT_TRUE(circle->GetFixtures().empty());
    // The same point hit before. Without fixtures there is nothing left to test it against.
    EXPECT_FALSE(circle->OverlapPoint(Vector2f(2.3f, 0)));
}
