/*
 * Checks that the triangle number and weights of a ray hit lead back to the texture coordinate
 * under the hit point. MakeTexCoordGlobe supplies a mesh with both a list and a strip, and
 * BruteForceTexCoord works out the expected answer from the mesh alone, without the physics kit.
 * One test casts in a bare kit scene, one calls the lookup with chosen weights, and the last two
 * go through a MeshCollider and PhysicsRaycast. Those two also follow the collider's shape as its
 * mesh, scale, convexity and parent change.
 */
#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkScene.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Meshes/MeshPhysics.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/MeshCooking.h"
#include "Runtime/Physics/PhysicsQueries.h"
#include "Runtime/Physics/RaycastTexCoord.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "tests/Physics/PhysicsComponentFixture.h"
#include "tests/Physics/PhysicsTestMeshes.h"

#include <cmath>
#include <random>

namespace
{
// A globe of radius 5 with longitude and latitude as its UVs, the way the game's globe is
// textured; the upper half a triangle list, the lower half a strip per ring.
PhysicsTestMesh MakeTexCoordGlobe(int rings, int segments)
{
    // There are (rings + 1) * (segments + 1) vertices. The column s = segments lies where s = 0
    // does but has u = 1 instead of 0; without it the last segment would run its texture backwards
    // from almost 1 to 0.
    std::vector<Vector3f> positions;
    std::vector<Vector2f> uvs;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s)
        {
            // theta goes from 0 at the top pole to pi at the bottom one, and phi once round the y
            // axis. At r = 0 this gives y = 5 and v = 1.
            const float theta = 3.14159265f * r / rings, phi = 6.2831853f * s / segments;
            positions.push_back(Vector3f(5 * std::sin(theta) * std::cos(phi), 5 * std::cos(theta),
                                         5 * std::sin(theta) * std::sin(phi)));
            uvs.push_back(Vector2f((float)s / segments, 1.0f - (float)r / rings));
        }
    std::vector<uint32_t> list, strip;
    for (int r = 0; r < rings; ++r)
    {
        // First vertex of this ring's upper and lower edge: with 32 segments ring 1 has row = 33
        // and next = 66.
        const uint32_t row = r * (segments + 1), next = row + segments + 1;
        if (r < rings / 2)
            for (int s = 0; s < segments; ++s)
                list.insert(list.end(),
                            {row + s, next + s, row + s + 1, row + s + 1, next + s, next + s + 1});
        else
        {
            // One strip for the lower rings, joined by degenerate triangles.
            if (!strip.empty())
                strip.insert(strip.end(), {strip.back(), row});
            // A ring adds 2 * (segments + 1) indices and a join adds 2 more, both even, so each
            // ring starts at an even place in the strip. Since a strip's triangles alternate in
            // winding, an odd join would turn the next ring inside out.
            for (int s = 0; s <= segments; ++s)
                strip.insert(strip.end(), {row + s, next + s});
        }
    }
    PhysicsTestMesh mesh = MakePhysicsTestMesh(positions, {});
    mesh->SetUv(0, uvs.data(), (uint32_t)uvs.size());
    mesh->SetSubMeshCount(2);
    // With 16 rings and 32 segments the list holds 8 * 32 * 2 = 512 triangles, and the lower half
    // of the globe has to be looked up through the strip.
    mesh->SetIndices(0, list.data(), (uint32_t)list.size(), kMeshTopologyTriangles);
    mesh->SetIndices(1, strip.data(), (uint32_t)strip.size(), kMeshTopologyTriangleStrip);
    return mesh;
}

struct TexCoordOracleHit
{
    bool hit = false;
    // Distance along the ray in lengths of its direction, which is the true distance when the
    // direction is normalised. It means something only once hit is true.
    double t = 0.0;
    Vector2f uv;
};

// Every triangle of the mesh's own triangle list, with the UVs interpolated at the crossing.
TexCoordOracleHit BruteForceTexCoord(const Mesh& mesh, const Vector3f& origin, const Vector3f& direction)
{
    std::vector<int> triangles;
    mesh.GetTriangles(triangles);
    std::vector<Vector3f> p(mesh.GetVertexCount());
    std::vector<Vector2f> uv(mesh.GetVertexCount());
    mesh.GetVertices(p.data());
    mesh.GetUv(0, uv.data());
    TexCoordOracleHit best;
    // Written as f + 2 < size because size() is unsigned: size() - 2 would wrap round on an empty
    // list.
    for (size_t f = 0; f + 2 < triangles.size(); f += 3)
    {
        const Vector3f a = p[triangles[f]], b = p[triangles[f + 1]], c = p[triangles[f + 2]];
        // Solves origin + t * direction = a + u * e1 + v * e2 for t, u and v, with det as the
        // common divisor.
        const Vector3f e1 = b - a, e2 = c - a, q = Cross(direction, e2);
        const double det = Dot(e1, q);
        // det is near zero when the ray runs along the triangle's plane or the triangle has no
        // area, as at the poles, where a ring's vertices coincide. Dividing by it would give
        // useless weights.
        if (std::fabs(det) < 1e-12)
            continue;
        const Vector3f s = origin - a, r = Cross(s, e1);
        const double u = Dot(s, q) / det, v = Dot(direction, r) / det, t = Dot(e2, r) / det;
        // The sign of det is not looked at, so triangles count from both sides. Crossings behind
        // the origin are dropped, and of the rest the nearest wins, the earlier triangle on a tie.
        if (u < 0 || v < 0 || u + v > 1 || t < 0 || (best.hit && t >= best.t))
            continue;
        best.hit = true;
        best.t = t;
        // u weighs the second corner and v the third; the first gets what is left.
        const float w = (float)(1 - u - v);
        best.uv = Vector2f(
            w * uv[triangles[f]].x + (float)u * uv[triangles[f + 1]].x + (float)v * uv[triangles[f + 2]].x,
            w * uv[triangles[f]].y + (float)u * uv[triangles[f + 1]].y + (float)v * uv[triangles[f + 2]].y);
    }
    return best;
}
} // namespace

class RaycastTexCoordTest : public PhysicsSdkTest
{
};

TEST_F(RaycastTexCoordTest, RaysOnACookedMeshGiveTheTextureCoordinateUnderTheHit)
{
    PhysicsTestMesh globe = MakeTexCoordGlobe(16, 32);
    Matrix4x4f identity;
    identity.SetIdentity();
    // The cast fits the kind asked for here, a triangle mesh. The test holds the result itself and
    // releases it at the end.
    PkTriangleMesh* kit =
        static_cast<PkTriangleMesh*>(CreateCookedMesh(*globe, kPhysicsTriangleMesh, identity, 0));
    ASSERT_NE(kit, nullptr);
    PkScene* scene = sdk->createScene(PkSceneDesc());
    PkShapeDesc shape;
    shape.type = kPkShapeTriangleMesh;
    shape.triangleMesh = kit;
    PkActorDesc actor;
    actor.shapes = &shape;
    actor.shapeCount = 1;
    // The actor keeps its default pose, so a ray means the same in the scene as in the mesh's own
    // space, where the expected answer is worked out.
    ASSERT_NE(scene->createActor(actor), nullptr);

    // A fixed seed gives the same rays on each run, so the ray number in the trace is enough to
    // find a failing one again.
    std::mt19937 random(1);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f), height(-4.5f, 4.5f);
    for (int i = 0; i < 70; ++i)
    {
        SCOPED_TRACE(i);
        const float a = angle(random);
        const Vector3f origin(12 * std::cos(a), height(random), 12 * std::sin(a));
        // The ray starts 12 from the axis, outside the globe of radius 5, and aims at the axis at
        // half its own height. From y = 4 it aims at (0, 2, 0); the aim is never more than 2.25
        // from the centre, so the ray must hit.
        const Vector3f direction = Normalize(Vector3f(0, origin.y * 0.5f, 0) - origin);
        const TexCoordOracleHit expected = BruteForceTexCoord(*globe, origin, direction);
        ASSERT_TRUE(expected.hit);
        PkRaycastHit hit;
        ASSERT_NE(scene->raycastClosestShape(PkRay{origin, direction}, kPkAllShapes, hit, 0xFFFFFFFF, 100.0f),
                  nullptr);
        EXPECT_NEAR(hit.distance, expected.t, 1e-4);
        const Vector2f uv = CalculateMeshRaycastTexCoord(*globe, hit.u, hit.v, hit.faceID, 0);
        EXPECT_NEAR(uv.x, expected.uv.x, 1e-4f);
        EXPECT_NEAR(uv.y, expected.uv.y, 1e-4f);
    }
    // The scene goes first, because its actor's shape still refers to the triangle mesh.
    sdk->releaseScene(*scene);
    sdk->releaseTriangleMesh(*kit);
}

TEST(RaycastTexCoord, CornersSetsAndMissingData)
{
    const std::vector<Vector3f> positions = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    PhysicsTestMesh mesh = MakePhysicsTestMesh(positions, {0, 1, 2});
    EXPECT_EQ(CalculateMeshRaycastTexCoord(*mesh, 0.5f, 0.25f, 0, 0).x, 0.0f); // no UVs yet
    const Vector2f uvs[3] = {Vector2f(0.1f, 0.2f), Vector2f(0.9f, 0.2f), Vector2f(0.1f, 0.8f)};
    mesh->SetUv(0, uvs, 3);
    struct Row
    {
        const char* name;
        float u, v;
        uint32_t triangle;
        // Which UV set to read: 0 the first, 1 the second.
        int selector;
        Vector2f expected;
    };
    // The weights go to the corners as in the ray tests. For "inside" the first corner gets 1 -
    // 0.25 - 0.5 = 0.25, so x = 0.25 * 0.1 + 0.25 * 0.9 + 0.5 * 0.1 = 0.3 and y = 0.25 * 0.2 +
    // 0.25 * 0.2 + 0.5 * 0.8 = 0.5.
    const Row rows[] = {
        {"first corner", 0, 0, 0, 0, uvs[0]},
        {"second corner", 1, 0, 0, 0, uvs[1]},
        {"third corner", 0, 1, 0, 0, uvs[2]},
        {"inside", 0.25f, 0.5f, 0, 0, Vector2f(0.3f, 0.5f)},
        {"second set missing: the first", 1, 0, 0, 1, uvs[1]},
        {"no such triangle", 0, 0, 1, 0, Vector2f(0, 0)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const Vector2f uv = CalculateMeshRaycastTexCoord(*mesh, row.u, row.v, row.triangle, row.selector);
        EXPECT_NEAR(uv.x, row.expected.x, 1e-6f);
        EXPECT_NEAR(uv.y, row.expected.y, 1e-6f);
    }
    const Vector2f second[3] = {Vector2f(5, 5), Vector2f(6, 6), Vector2f(7, 7)};
    mesh->SetUv(1, second, 3);
    // With the second set present the same query no longer falls back to the first, which gave
    // 0.9.
    EXPECT_EQ(CalculateMeshRaycastTexCoord(*mesh, 1, 0, 0, 1).x, 6.0f);
}

TEST_F(PhysicsComponentTest, PickingAGlobeByItsMeshColliderGivesTheTextureCoordinate)
{
    PhysicsTestMesh globe = MakeTexCoordGlobe(16, 32);
    GameObject* object = MakeObject("Globe", Vector3f(2, 0, 0), 8);
    MeshCollider* collider = AddTo<MeshCollider>(object);
    EXPECT_EQ(collider->GetShape(), nullptr); // no mesh yet
    collider->SetSharedMesh(globe.get());
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_TRUE(collider->UsesSharedKitMesh());
    // Unscaled, the collider uses the mesh's own collision mesh, the very same object, instead of
    // cooking another.
    EXPECT_EQ(collider->GetShape()->getTriangleMesh(), globe->GetTriangleCollisionMesh());
    PkShape* built = collider->GetShape();
    collider->SetSharedMesh(globe.get()); // the same mesh: nothing rebuilt
    EXPECT_EQ(collider->GetShape(), built);

    std::mt19937 random(3);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f), height(-4.5f, 4.5f);
    for (int i = 0; i < 70; ++i)
    {
        SCOPED_TRACE(i);
        const float a = angle(random);
        // The ray in the globe's own space, for the brute-force answer. The globe is moved by 2
        // along x and not turned, so the cast below shifts the origin and keeps the direction.
        const Vector3f local(12 * std::cos(a), height(random), 12 * std::sin(a));
        const Vector3f direction = Normalize(Vector3f(0, local.y * 0.5f, 0) - local);
        const TexCoordOracleHit expected = BruteForceTexCoord(*globe, local, direction);
        ASSERT_TRUE(expected.hit);
        RaycastHit hit;
        ASSERT_TRUE(PhysicsRaycast(local + Vector3f(2, 0, 0), direction, INFINITY, hit, 1u << 8));
        ASSERT_EQ(hit.collider, collider);
        const Vector2f uv =
            CalculateRaycastTexCoord(hit.collider, hit.barycentricCoordinate, hit.point, hit.faceID, 0);
        EXPECT_NEAR(uv.x, expected.uv.x, 1e-4f);
        EXPECT_NEAR(uv.y, expected.uv.y, 1e-4f);
    }
    RaycastHit missed;
    // Aimed straight at the globe: the mask, with the bit for layer 8 left out, is what makes it
    // miss.
    EXPECT_FALSE(PhysicsRaycast(Vector3f(14, 0, 0), Vector3f(-1, 0, 0), INFINITY, missed, ~(1u << 8)));

    // Scaled: a private copy with the scale in its vertices.
    object->QueryTransform()->SetLocalScale(Vector3f(1, 2, 1));
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_FALSE(collider->UsesSharedKitMesh());
    RaycastHit top;
    ASSERT_TRUE(PhysicsRaycast(Vector3f(2, 20, 0), Vector3f(0, -1, 0), INFINITY, top, 0xFFFFFFFF));
    // The pole is at y = 5 in the mesh and the scale doubles it.
    EXPECT_NEAR(top.point.y, 10.0f, 1e-3f);
    object->QueryTransform()->SetLocalScale(Vector3f(1, 1, 1));
    EXPECT_TRUE(collider->UsesSharedKitMesh());

    // Convex: the hull of the globe.
    collider->SetConvex(true);
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(collider->GetShape()->getType(), kPkShapeConvex);
    // The mesh going away takes the shape with it.
    globe.reset();
    EXPECT_EQ(collider->GetShape(), nullptr);
}

TEST_F(PhysicsComponentTest, AMeshColliderAddedBesideAFilterTakesItsMeshAndFollowsItsParentsBody)
{
    PhysicsTestMesh globe = MakeTexCoordGlobe(8, 16);
    GameObject* object = MakeObject("Globe", Vector3f(2, 0, 0), 8);
    // The filter has its mesh before the collider is added, since the collider picks the mesh up
    // on being added.
    AddTo<MeshFilter>(object)->SetSharedMesh(globe.get());
    MeshCollider* collider = AddTo<MeshCollider>(object);
    EXPECT_EQ(collider->GetSharedMesh(), globe.get());
    ASSERT_NE(collider->GetShape(), nullptr);
    // Slightly off the axis: at the pole itself many triangles meet with different u values, and
    // which one a ray names would be a matter of chance.
    const Vector3f local(0.7f, 20, 0.4f), down(0, -1, 0);
    const TexCoordOracleHit expected = BruteForceTexCoord(*globe, local, down);
    ASSERT_TRUE(expected.hit);
    RaycastHit hit;
    ASSERT_TRUE(PhysicsRaycast(local + Vector3f(2, 0, 0), down, INFINITY, hit, 1u << 8));
    ASSERT_EQ(hit.collider, collider);
    const Vector2f uv =
        CalculateRaycastTexCoord(hit.collider, hit.barycentricCoordinate, hit.point, hit.faceID, 0);
    EXPECT_NEAR(uv.x, expected.uv.x, 1e-4f);
    EXPECT_NEAR(uv.y, expected.uv.y, 1e-4f);

    // A new parent with a body takes the shape onto the body; leaving it makes the shape static.
    GameObject* holder = MakeObject("Holder", Vector3f(0, 0, 0));
    Rigidbody* body = AddTo<Rigidbody>(holder);
    body->SetIsKinematic(true);
    GameObject* other = MakeObject("Other", Vector3f(0, 3, 0));
    SphereCollider* sphere = AddTo<SphereCollider>(other);
    // The same round trip for a mesh shape and a primitive one, since both have to change actors
    // with their parent.
    for (Collider* each : {static_cast<Collider*>(collider), static_cast<Collider*>(sphere)})
    {
        SCOPED_TRACE(each->GetGameObject()->GetName());
        Transform* transform = each->GetGameObject()->QueryTransform();
        ASSERT_TRUE(transform->SetParent(holder->QueryTransform()));
        EXPECT_EQ(each->GetAttachedRigidbody(), body);
        ASSERT_NE(each->GetShape(), nullptr);
        // Addresses are compared: the shape must sit on the body's own actor, not on one like it.
        EXPECT_EQ(&each->GetShape()->getActor(), body->GetActor());
        ASSERT_TRUE(transform->SetParent(nullptr));
        EXPECT_EQ(each->GetAttachedRigidbody(), nullptr);
        ASSERT_NE(each->GetShape(), nullptr);
        EXPECT_FALSE(each->GetShape()->getActor().isDynamic());
    }
    RaycastHit again;
    // After the round trip the ray from before must still find the globe where it was.
    ASSERT_TRUE(PhysicsRaycast(local + Vector3f(2, 0, 0), down, INFINITY, again, 1u << 8));
    EXPECT_EQ(again.collider, collider);
}
