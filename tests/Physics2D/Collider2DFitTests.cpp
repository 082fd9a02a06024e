// New 2D colliders fit themselves to what their game object's mesh covers.
#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "tests/Physics2D/Physics2DFixture.h"

#include <algorithm>

namespace
{
// Holds the one mesh used by the latest fitted object. MakeFitted replaces it and TearDown
// destroys the last one.
class Collider2DFitTest : public Physics2DTest
{
  protected:
    void TearDown() override
    {
        // The base teardown comes first, so the mesh is still there while the fixture cleans up.
        Physics2DTest::TearDown();
        DestroyObjectImmediate(mesh);
    }

    // With a mesh filter over a mesh whose bounds have centre (0.5, 1, 0) and extents (1, 2, 3),
    // or, flat, with no extent in x.
    GameObject* MakeFitted(bool withMesh, bool flat = false)
    {
        // The object stands at y 10 while the expected centres are at y 1 or 0, which shows that
        // fitted values are local to the object.
        GameObject* gameObject = MakeObject("fitted", Vector3f(0, 10, 0));
        if (!withMesh)
            return gameObject;
        Mesh* made = CreateObjectFromCode<Mesh>();
        // The first two points are opposite corners of the bounds and the third lies inside them,
        // so it does not affect the result.
        const Vector3f points[] = {Vector3f(-0.5f, -1, -3), Vector3f(1.5f, 3, 3), Vector3f(0, 0, 0)};
        const Vector3f flatPoints[] = {Vector3f(0.5f, -1, -3), Vector3f(0.5f, 3, 3), Vector3f(0.5f, 0, 0)};
        made->SetVertices(flat ? flatPoints : points, 3);
        made->RecalculateBounds();
        // The previous mesh can go here because the collider made from it was already fitted when
        // it was added. On the first call mesh is still null.
        DestroyObjectImmediate(mesh);
        mesh = made;
        AddTo<MeshFilter>(gameObject)->SetSharedMesh(PPtr<Mesh>(mesh));
        return gameObject;
    }

    Mesh* mesh = nullptr;
};

TEST_F(Collider2DFitTest, NewCollidersTakeTheMeshBoundsAndDefaultsWithoutAMesh)
{
    for (bool withMesh : {true, false})
    {
        SCOPED_TRACE(withMesh ? "with a mesh" : "without a mesh");
        BoxCollider2D* box = AddTo<BoxCollider2D>(MakeFitted(withMesh));
        // The box is twice the x and y extents, 2 * (1, 2) = (2, 4). The z extent plays no part.
        EXPECT_EQ(box->GetSize(), withMesh ? Vector2f(2, 4) : Vector2f(1, 1));
        EXPECT_EQ(box->GetCenter(), withMesh ? Vector2f(0.5f, 1) : Vector2f());
        EXPECT_EQ(box->GetFixtures().size(), 1u);

        CircleCollider2D* circle = AddTo<CircleCollider2D>(MakeFitted(withMesh));
        // The radius is the larger of the x and y extents, here 2. The z extent of 3 would give a
        // different value if it were counted.
        EXPECT_EQ(circle->GetRadius(), withMesh ? 2.0f : 0.5f);
        EXPECT_EQ(circle->GetCenter(), withMesh ? Vector2f(0.5f, 1) : Vector2f());

        EdgeCollider2D* edge = AddTo<EdgeCollider2D>(MakeFitted(withMesh));
        // The edge runs level through the centre of the bounds, from 0.5 - 1 to 0.5 + 1 at y 1.
        const std::vector<Vector2f> edgePoints = withMesh ? std::vector<Vector2f>{{-0.5f, 1}, {1.5f, 1}}
                                                          : std::vector<Vector2f>{{-0.5f, 0}, {0.5f, 0}};
        EXPECT_EQ(edge->GetPoints(), edgePoints);

        // A pentagon around the bounds' centre reaching as far as the larger extent, top first.
        PolygonCollider2D* polygon = AddTo<PolygonCollider2D>(MakeFitted(withMesh));
        ASSERT_EQ(polygon->GetPolygon().GetPathCount(), 1);
        const auto& path = polygon->GetPolygon().GetPath(0);
        ASSERT_EQ(path.size(), 5u);
        EXPECT_NEAR(path[0].x, withMesh ? 0.5f : 0.0f, 1e-5f);
        // The top corner lies one radius above the centre: 1 + 2 = 3 with the mesh, 0 + 1 = 1
        // without it.
        EXPECT_NEAR(path[0].y, withMesh ? 3.0f : 1.0f, 1e-5f);
        EXPECT_GT(polygon->GetFixtures().size(), 0u);
    }
}

TEST_F(Collider2DFitTest, ANarrowMeshLeavesTheDefaultEdgeAndAClampedBox)
{
    // With no x extent both ends of the edge would fall on (0.5, 1), so the default edge stays,
    // including its default position.
    EdgeCollider2D* edge = AddTo<EdgeCollider2D>(MakeFitted(true, true));
    EXPECT_EQ(edge->GetPoints(), (std::vector<Vector2f>{{-0.5f, 0}, {0.5f, 0}}));
    BoxCollider2D* box = AddTo<BoxCollider2D>(MakeFitted(true, true));
    // The width of 0 is raised to 0.0001, while the height and the centre still come from the
    // mesh.
    EXPECT_EQ(box->GetSize(), Vector2f(0.0001f, 4));
    EXPECT_EQ(box->GetCenter(), Vector2f(0.5f, 1));
}
} // namespace
