/*
 * Checks the scene's ray, sweep and overlap queries against answers worked out without the kit.
 * Mesh rays are compared with a double precision search over all triangles of a generated globe.
 * Primitive shapes are compared with distances and normals derived by hand from their sizes. The
 * remaining tests place static boxes and see which one a query returns as masks, shape kinds,
 * flags and lengths change. The base fixture supplies the scene and the actor builders.
 */
#include "tests/PhysicsKit/PkTestWorld.h"

#include <cmath>
#include <random>

namespace
{
// A UV sphere of radius 5: every ray towards it from outside crosses at least one triangle.
struct PkRaycastGlobe
{
    std::vector<Vector3f> points;
    std::vector<uint32_t> indices;
};

// Builds a grid of (rings + 1) * (segments + 1) points; 24 by 48 gives 1225 points and 2304
// triangles. The last column repeats the first one's positions, so the index arithmetic below
// needs no wrap at the seam.
PkRaycastGlobe MakeRaycastGlobe(int rings, int segments)
{
    PkRaycastGlobe globe;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s)
        {
            const float theta = 3.14159265f * r / rings, phi = 2.0f * 3.14159265f * s / segments;
            globe.points.push_back(Vector3f(5.0f * std::sin(theta) * std::cos(phi), 5.0f * std::cos(theta),
                                            5.0f * std::sin(theta) * std::sin(phi)));
        }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
        {
            // a is a corner in row r and b the one below it in the next row. With 48 segments, r =
            // 1 and s = 2 give a = 51 and b = 100, so the cell becomes 51, 100, 52 and 52, 100,
            // 101.
            const uint32_t a = r * (segments + 1) + s, b = a + segments + 1;
            globe.indices.insert(globe.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return globe;
}

struct PkOracleHit
{
    bool hit = false;
    // Position of the triangle in the index list, counted in threes; comparable with a hit's
    // faceID only while the mesh keeps that order.
    uint32_t face = 0;
    double t = 0.0, u = 0.0, v = 0.0;
};

// Every triangle, double precision, both faces: the closest crossing.
PkOracleHit BruteForceRaycast(const PkRaycastGlobe& globe, const Vector3f& origin, const Vector3f& direction)
{
    // Solves origin + t * d = p0 + u * e1 + v * e2 for each triangle by the Moeller-Trumbore
    // method. The t found is a length only when the direction has length one.
    PkOracleHit best;
    for (size_t f = 0; f < globe.indices.size() / 3; ++f)
    {
        const Vector3f& p0 = globe.points[globe.indices[f * 3]];
        const Vector3f& p1 = globe.points[globe.indices[f * 3 + 1]];
        const Vector3f& p2 = globe.points[globe.indices[f * 3 + 2]];
        const double e1[3] = {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
        const double e2[3] = {p2.x - p0.x, p2.y - p0.y, p2.z - p0.z};
        const double d[3] = {direction.x, direction.y, direction.z};
        const double p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2],
                             d[0] * e2[1] - d[1] * e2[0]};
        const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
        // The determinant vanishes when the ray runs parallel to the triangle or the triangle has
        // no area, as at the top pole where a whole row shares one point. Skipping it avoids
        // dividing by zero; taking the absolute value keeps both windings.
        if (std::fabs(det) < 1e-14)
            continue;
        const double s[3] = {origin.x - p0.x, origin.y - p0.y, origin.z - p0.z};
        const double u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) / det;
        const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2],
                             s[0] * e1[1] - s[1] * e1[0]};
        const double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / det;
        const double t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
        // The corner weights are 1 - u - v, u and v, so a negative one lies outside the triangle.
        // A negative t is a crossing behind the origin.
        if (u < 0.0 || v < 0.0 || u + v > 1.0 || t < 0.0)
            continue;
        // The first crossing is taken whatever its t, because best.t starts at 0 and no later
        // value could be smaller. On equal t the lower face index stays.
        if (!best.hit || t < best.t)
            best = PkOracleHit{true, (uint32_t)f, t, u, v};
    }
    return best;
}

// Three independent normal values have no preferred direction, so the result is spread evenly over
// the sphere, which normalizing a point from a cube would not give.
Vector3f RandomRayDirection(std::mt19937& random)
{
    std::normal_distribution<float> normal;
    Vector3f v;
    // Draws again while the vector is shorter than 0.001, so that Normalize never works on a
    // length near zero.
    do
        v = Vector3f(normal(random), normal(random), normal(random));
    while (SqrMagnitude(v) < 1e-6f);
    return Normalize(v);
}
} // namespace

class PkRaycastTest : public PkTestWorld
{
};

TEST_F(PkRaycastTest, MeshRaysMatchBruteForceFaceBarycentricAndDistance)
{
    const PkRaycastGlobe globe = MakeRaycastGlobe(24, 48);
    PkTriangleMesh* mesh = CookMesh(globe.points, globe.indices);
    ASSERT_NE(mesh, nullptr);
    PkShapeDesc shape;
    shape.type = kPkShapeTriangleMesh;
    shape.triangleMesh = mesh;
    // Placed and turned, so the mesh's frame matters.
    const PkPose pose(Normalize(Quaternionf(0.2f, 0.3f, 0.1f, 0.9f)), Vector3f(1.0f, -2.0f, 3.0f));
    ASSERT_NE(MakeActor(pose, shape, false), nullptr);

    // A fixed seed repeats the same rays on each run. The distributions' algorithms are left to
    // the standard library, so another library may draw other rays.
    std::mt19937 random(1);
    std::uniform_real_distribution<float> spread(-4.0f, 4.0f);
    int hits = 0;
    for (int i = 0; i < 70; ++i)
    {
        SCOPED_TRACE(i);
        // From outside towards a point inside the globe; in the mesh's frame for the oracle.
        const Vector3f localOrigin = RandomRayDirection(random) * 12.0f;
        // Components lie within 4 and are halved below, so the aim point is at most about 3.46
        // from the centre, inside the globe of radius 5. From 12 away the oracle therefore has to
        // hit.
        const Vector3f localTarget(spread(random), spread(random), spread(random));
        const Vector3f localDirection = Normalize(localTarget * 0.5f - localOrigin);
        const PkOracleHit expected = BruteForceRaycast(globe, localOrigin, localDirection);
        ASSERT_TRUE(expected.hit);

        PkRaycastHit hit;
        // Turning and moving keep lengths, so the distance found in the mesh's frame can be
        // compared directly with the one in the world.
        const PkRay ray{pose.TransformPoint(localOrigin), pose.TransformDirection(localDirection)};
        ASSERT_NE(scene->raycastClosestShape(ray, kPkAllShapes, hit, 0xFFFFFFFF, 100.0f), nullptr);
        EXPECT_EQ(hit.faceID, expected.face);
        EXPECT_NEAR(hit.distance, expected.t, 1e-4);
        EXPECT_NEAR(hit.u, expected.u, 1e-4);
        EXPECT_NEAR(hit.v, expected.v, 1e-4);
        const Vector3f impact = pose.TransformPoint(localOrigin + localDirection * (float)expected.t);
        EXPECT_NEAR(Magnitude(hit.worldImpact - impact), 0.0f, 1e-3f);
        // The barycentric convention reproduces the impact from the triangle's corners.
        const Vector3f* v = mesh->getVertices();
        // faceID indexes the cooked mesh's own triangle list here, while the oracle's face indexes
        // the source list. Both checks hold together only if cooking keeps the order of triangles
        // and corners.
        const uint32_t* t = mesh->getTriangles() + hit.faceID * 3;
        const Vector3f fromBary = (1.0f - hit.u - hit.v) * v[t[0]] + hit.u * v[t[1]] + hit.v * v[t[2]];
        EXPECT_NEAR(Magnitude(pose.TransformPoint(fromBary) - hit.worldImpact), 0.0f, 1e-3f);
        hits += hit.faceID == expected.face;
    }
    EXPECT_EQ(hits, 70);
    EXPECT_TRUE(output.errors.empty());
}

TEST_F(PkRaycastTest, PrimitiveShapesGiveDistanceAndNormal)
{
    struct Row
    {
        const char* name;
        PkShapeType type;
        Vector3f origin;
        Vector3f direction;
        float distance;
        Vector3f normal;
    };
    // Each distance is the start's distance less the shape's extent along the ray: 10 - 6 for the
    // box's long side, 10 - 1 for its top, 10 - 2 for the sphere, 10 - (0.5 + 2) for the capsule's
    // cap and 10 - 2 for its side.
    const Row rows[] = {
        {"box face", kPkShapeBox, Vector3f(0, 0, -10), Vector3f(0, 0, 1), 4.0f, Vector3f(0, 0, -1)},
        {"box top", kPkShapeBox, Vector3f(0.5f, 10, 0), Vector3f(0, -1, 0), 9.0f, Vector3f(0, 1, 0)},
        {"sphere", kPkShapeSphere, Vector3f(10, 0, 0), Vector3f(-1, 0, 0), 8.0f, Vector3f(1, 0, 0)},
        {"capsule cap", kPkShapeCapsule, Vector3f(0, 10, 0), Vector3f(0, -1, 0), 7.5f, Vector3f(0, 1, 0)},
        {"capsule side", kPkShapeCapsule, Vector3f(-10, 0.5f, 0), Vector3f(1, 0, 0), 8.0f,
         Vector3f(-1, 0, 0)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PkShapeDesc shape;
        shape.type = row.type;
        // One description carries the sizes for all three kinds, and the type decides which of
        // them count.
        shape.dimensions = Vector3f(1.0f, 1.0f, 6.0f); // box: long along Z
        shape.radius = 2.0f;
        shape.height = 1.0f; // capsule: caps at +-0.5
        PkActor* actor = MakeActor(PkPose(), shape, false);
        ASSERT_NE(actor, nullptr);
        PkRaycastHit hit;
        ASSERT_NE(scene->raycastClosestShape(PkRay{row.origin, row.direction}, kPkAllShapes, hit, 0xFFFFFFFF,
                                             100.0f),
                  nullptr);
        EXPECT_NEAR(hit.distance, row.distance, 1e-4f);
        EXPECT_NEAR(Magnitude(hit.worldNormal - row.normal), 0.0f, 1e-4f);
        EXPECT_EQ(hit.faceID, 0u);
        // A ray that ends 0.01 short of the surface must miss, which shows that the length limit
        // is applied.
        EXPECT_FALSE(scene->raycastAnyShape(PkRay{row.origin, row.direction}, kPkAllShapes, 0xFFFFFFFF,
                                            row.distance - 0.01f));
        // Released so that the next row's shape stands alone at the origin.
        scene->releaseActor(*actor);
    }
}

TEST_F(PkRaycastTest, GroupsShapeKindsAndTheRaycastFlagFilterRays)
{
    // The near box spans z 4 to 6 in group 11 and the far one z 9 to 11 in group 0, so the ray
    // along Z meets both in turn.
    PkActor* nearBox = MakeStaticBox(Vector3f(0, 0, 5), Vector3f(1, 1, 1), 11);
    PkActor* farBox = MakeStaticBox(Vector3f(0, 0, 10), Vector3f(1, 1, 1), 0);
    ASSERT_TRUE(nearBox != nullptr && farBox != nullptr);
    const PkRay ray{Vector3f(0, 0, 0), Vector3f(0, 0, 1)};
    PkRaycastHit hit;
    EXPECT_EQ(scene->raycastClosestShape(ray, kPkAllShapes, hit, 0xFFFFFFFF, 100.0f),
              nearBox->getShapes()[0]);
    // The mask has one bit per group. Clearing bit 11 makes the ray pass through the near box and
    // reach the far one at z = 9.
    EXPECT_EQ(scene->raycastClosestShape(ray, kPkAllShapes, hit, ~(1u << 11), 100.0f),
              farBox->getShapes()[0]);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_EQ(scene->raycastClosestShape(ray, kPkDynamicShapes, hit, 0xFFFFFFFF, 100.0f), nullptr);
    // The limit of 3 ends before the near box's face at z = 4.
    EXPECT_EQ(scene->raycastClosestShape(ray, kPkAllShapes, hit, 0xFFFFFFFF, 3.0f), nullptr);
    // With the far box flagged and the near one masked out nothing is left to hit; the last check
    // shows that the near box still answers once its group is let in.
    farBox->getShapes()[0]->setFlag(kPkShapeDisableRaycasting, true);
    EXPECT_EQ(scene->raycastClosestShape(ray, kPkAllShapes, hit, ~(1u << 11), 100.0f), nullptr);
    EXPECT_FALSE(scene->raycastAnyShape(ray, kPkAllShapes, ~(1u << 11), 100.0f));
    EXPECT_TRUE(scene->raycastAnyShape(ray, kPkAllShapes, 0xFFFFFFFF, 100.0f));
}

TEST_F(PkRaycastTest, SweepsAndOverlapsFindTheShapesInTheWay)
{
    PkActor* wall = MakeStaticBox(Vector3f(5, 0, 0), Vector3f(0.5f, 2, 2));
    PkActor* other = MakeStaticBox(Vector3f(0, 0, 20), Vector3f(1, 1, 1));
    ASSERT_TRUE(wall != nullptr && other != nullptr);
    PkSweepHit hit;
    const PkCapsule capsule{Vector3f(0, -0.5f, 0), Vector3f(0, 0.5f, 0), 0.5f};
    // The hit's t is a fraction of the motion vector, not a distance: the side starts at x = 0.5
    // and travels 4 of the 10 units.
    ASSERT_EQ(scene->linearCapsuleSweep(capsule, Vector3f(10, 0, 0), kPkAllShapes, 1, &hit, 0xFFFFFFFF), 1u);
    EXPECT_EQ(hit.hitShape, wall->getShapes()[0]);
    EXPECT_NEAR(hit.t, 0.4f, 1e-3f); // the capsule's side meets the wall at x = 4.5
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(scene->linearCapsuleSweep(capsule, Vector3f(-10, 0, 0), kPkAllShapes, 1, &hit, 0xFFFFFFFF), 0u);

    // The box spans x 3 to 6 and overlaps the wall at 4.5 to 5.5, but not the other box, which
    // starts at z = 19.
    PkBounds bounds;
    bounds.Include(Vector3f(3, -1, -1));
    bounds.Include(Vector3f(6, 1, 1));
    PkShape* shapes[4] = {};
    ASSERT_EQ(scene->overlapAABBShapes(bounds, kPkAllShapes, 4, shapes, 0xFFFFFFFF), 1u);
    EXPECT_EQ(shapes[0], wall->getShapes()[0]);
    // An empty group mask lets no shape through, even where the bounds overlap one.
    EXPECT_EQ(scene->overlapAABBShapes(bounds, kPkAllShapes, 4, shapes, 0u), 0u);
}
