/*
 * Cooks triangle and convex meshes into memory streams, loads them back through the SDK and checks
 * that the geometry survives. It also checks that bad descriptions, damaged streams and cooking
 * after shutdown are refused. Cooking and loading are separate steps joined only by the stream's
 * bytes, which lets the last test damage a good stream in between.
 */
#include "tests/PhysicsKit/PkTestWorld.h"

class PkCookingTest : public PkTestWorld
{
};

TEST_F(PkCookingTest, CookedMeshesKeepTriangleOrder)
{
    const std::vector<Vector3f> points = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1),
                                          Vector3f(1, 0, 1)};
    // Two triangles sharing the edge 1-2; both their order and their winding must come back
    // unchanged.
    const std::vector<uint32_t> indices = {0, 2, 1, 1, 2, 3};
    PkTriangleMesh* mesh = CookMesh(points, indices);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->getTriangleCount(), 2u);
    EXPECT_EQ(std::vector<uint32_t>(mesh->getTriangles(), mesh->getTriangles() + 6), indices);

    // 16-bit indices.
    const uint16_t shortIndices[] = {0, 1, 2};
    PkTriangleMeshDesc desc;
    desc.numVertices = 4;
    desc.numTriangles = 1;
    desc.points = points.data();
    desc.triangles = shortIndices;
    // Three 2-byte indices make 6 bytes. Read as 32-bit values instead, the leading 0, 1 would
    // merge into 65536 on a little-endian machine.
    desc.triangleStrideBytes = 6;
    desc.flags = kPkMesh16BitIndices;
    PkTestMemoryStream stream;
    ASSERT_TRUE(PkCookTriangleMesh(desc, stream));
    PkTriangleMesh* small = sdk->createTriangleMesh(stream);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->getTriangles()[2], 2u);
}

TEST_F(PkCookingTest, ConvexHullsKeepTheirExtremePoints)
{
    std::vector<Vector3f> points;
    // Bits 0, 1 and 2 of i choose the signs of x, y and z, giving the cube's eight corners: i = 5
    // is (1, -1, 1).
    for (int i = 0; i < 8; ++i)
        points.push_back(Vector3f(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f));
    points.push_back(Vector3f(0, 0, 0)); // inside: dropped
    PkConvexMeshDesc desc;
    desc.numVertices = (uint32_t)points.size();
    // Taken after the last push_back, since growing the vector could move its storage.
    desc.points = points.data();
    PkTestMemoryStream stream;
    ASSERT_TRUE(PkCookConvexMesh(desc, stream));
    PkConvexMesh* hull = sdk->createConvexMesh(stream);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->getVertexCount(), 8u);
    PkShapeDesc shape;
    shape.type = kPkShapeConvex;
    shape.convexMesh = hull;
    ASSERT_NE(MakeActor(PkPose(), shape, false), nullptr);
    PkRaycastHit hit;
    ASSERT_NE(scene->raycastClosestShape(PkRay{Vector3f(0, 5, 0), Vector3f(0, -1, 0)}, kPkAllShapes, hit, ~0u,
                                         10.0f),
              nullptr);
    // The ray starts at y = 5 and meets the cube's top face at y = 1.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);

    // Flat points span no volume.
    for (Vector3f& p : points)
        p.y = 0.0f;
    // The points were flattened in place, so desc still refers to them and needs no refilling.
    PkTestMemoryStream flat;
    EXPECT_FALSE(PkCookConvexMesh(desc, flat));
}

TEST_F(PkCookingTest, BadDescriptionsAndDamagedStreamsAreRefused)
{
    const std::vector<Vector3f> points = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1)};
    EXPECT_EQ(CookMesh(points, {0, 1, 3}), nullptr); // index past the vertices
    EXPECT_EQ(CookMesh({}, {}), nullptr);
    const size_t refusedDescriptions = output.errors.size();
    EXPECT_EQ(refusedDescriptions, 2u);

    PkTriangleMeshDesc desc;
    desc.numVertices = 3;
    desc.numTriangles = 1;
    desc.points = points.data();
    const uint32_t indices[] = {0, 1, 2};
    desc.triangles = indices;
    PkTestMemoryStream cooked;
    ASSERT_TRUE(PkCookTriangleMesh(desc, cooked));
    struct Row
    {
        const char* name;
        size_t keep;        // bytes of the cooked stream kept
        size_t patchOffset; // a dword written there (SIZE_MAX: none)
        uint32_t patchValue;
    };
    // Rows either cut the stream or overwrite one dword in a full copy, so each has a single
    // defect. The huge counts claim far more data than the stream holds, and the last row turns
    // the final index from 2 into 3, one past the three vertices.
    const Row rows[] = {
        {"empty", 0, SIZE_MAX, 0},
        {"header only", 20, SIZE_MAX, 0},
        {"cut in the triangles", cooked.bytes.size() - 4, SIZE_MAX, 0},
        {"wrong magic", cooked.bytes.size(), 0, 0x12345678},
        {"wrong version", cooked.bytes.size(), 4, 99},
        {"huge vertex count", cooked.bytes.size(), 12, 0x7FFFFFFF},
        {"huge triangle count", cooked.bytes.size(), 16, 0x7FFFFFFF},
        {"index past the vertices", cooked.bytes.size(), cooked.bytes.size() - 4, 3},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PkTestMemoryStream damaged;
        // Each row starts from a fresh copy, so damage does not carry over.
        damaged.bytes.assign(cooked.bytes.begin(), cooked.bytes.begin() + row.keep);
        if (row.patchOffset != SIZE_MAX)
            std::memcpy(damaged.bytes.data() + row.patchOffset, &row.patchValue, 4);
        // Errors pile up across rows and from the refusals above, so only the increase is checked:
        // exactly one per bad stream.
        const size_t before = output.errors.size();
        EXPECT_EQ(sdk->createTriangleMesh(damaged), nullptr);
        EXPECT_EQ(output.errors.size(), before + 1);
    }
    // Cooking refuses before it starts.
    PkCloseCooking();
    PkTestMemoryStream late;
    EXPECT_FALSE(PkCookTriangleMesh(desc, late));
    EXPECT_TRUE(late.bytes.empty());
}
