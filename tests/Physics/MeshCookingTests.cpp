/*
 * Follows a mesh on its way to the physics kit: vertices and 16-bit indices are extracted, cooked
 * into a stream, and made into a kit mesh. The plain tests exercise the extraction alone, while
 * those on PhysicsSdkTest go through cooking and use its sdk. One small quad feeds nearly all
 * cases, so the expected indices and counts can be worked out by hand. Refused meshes are checked
 * through the captured log as well as through the result.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Meshes/MeshPhysics.h"
#include "Runtime/Physics/ExtractCollisionData.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/MeshCooking.h"
#include "Runtime/Physics/PhysicsMeshCooker.h"
#include "tests/Physics/PhysicsTestMeshes.h"

namespace
{
// A unit square in the plane y = 0: index 1 lies along x, index 2 along z. The index lists and
// expected values in the tests depend on this order.
const std::vector<Vector3f> kCookingQuad = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1),
                                            Vector3f(1, 0, 1)};
} // namespace

TEST(ExtractCollisionData, TrianglesAndStripsInOrderWithEqualPositionsMerged)
{
    // A strip over the quad, then the same positions again as a second copy of two vertices.
    std::vector<Vector3f> positions = kCookingQuad;
    // Index 4 repeats the position of index 1, so five vertices go in and four come out.
    positions.push_back(Vector3f(1, 0, 0));
    PhysicsTestMesh mesh = MakePhysicsTestMesh(positions, {0, 2, 4, 3}, kMeshTopologyTriangleStrip);
    dynamic_array<Vector3f> vertices;
    dynamic_array<uint16_t> indices, remap;
    ASSERT_TRUE(ExtractCollisionData(*mesh, vertices, indices, remap));
    EXPECT_EQ(vertices.size(), 4u);
    // Strip triangles (0, 2, 4) and (4, 2, 3) with vertex 4 merged into 1.
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.end()),
              (std::vector<uint16_t>{0, 2, 1, 1, 2, 3}));
    // The mesh's own triangle list counts them the same way.
    uint32_t corners[3];
    // The second strip triangle swaps its first two corners to keep the winding, so 2, 4, 3 is
    // read as 4, 2, 3. GetTriangle gives the mesh's own indices, hence 4 here where the extracted
    // list has the merged 1.
    ASSERT_TRUE(mesh->GetTriangle(1, corners));
    EXPECT_EQ(corners[0], 4u);
    EXPECT_EQ(corners[2], 3u);
}

TEST(ExtractCollisionData, MeshesThatCannotBeCookedSayWhy)
{
    struct Row
    {
        const char* name;
        bool readable;
        int topology;
        bool empty;
        const char* message; // null: silent
    };
    const Row rows[] = {
        {"no vertices", true, kMeshTopologyTriangles, true, nullptr},
        {"not readable", false, kMeshTopologyTriangles, false,
         "CollisionMeshData couldn't be created because the mesh has been marked as non-accessible"},
        {"lines", true, kMeshTopologyLines, false, "Failed to extract collision data: non-triangle mesh."},
        {"quads", true, kMeshTopologyQuads, false, "Failed to extract collision data: non-triangle mesh."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Lines and quads get four indices because that makes whole primitives of both kinds, two
        // lines or one quad. The empty row passes no topology at all.
        PhysicsTestMesh mesh = row.empty ? MakePhysicsTestMesh({}, {})
                                         : MakePhysicsTestMesh(kCookingQuad,
                                                               row.topology == kMeshTopologyTriangles
                                                                   ? std::vector<uint32_t>{0, 1, 2}
                                                                   : std::vector<uint32_t>{0, 1, 2, 3},
                                                               row.topology);
        mesh->SetIsReadable(row.readable);
        // Starts after the mesh is built, so the counts below cover the extraction only.
        LogCapture capture;
        dynamic_array<Vector3f> vertices;
        dynamic_array<uint16_t> indices, remap;
        EXPECT_FALSE(ExtractCollisionData(*mesh, vertices, indices, remap));
        const std::vector<LogCapture::Entry> entries = capture.Entries();
        if (row.message == nullptr)
            EXPECT_TRUE(entries.empty());
        else
        {
            // An ASSERT, because entries[0] is read next and must exist.
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].message, row.message);
            EXPECT_EQ(entries[0].instanceID, mesh->GetInstanceID());
        }
    }
}

class MeshCookingTest : public PhysicsSdkTest
{
};

TEST_F(MeshCookingTest, OneTriangleIsCookedAsTwoAndTheMatrixAppliesWithFlags)
{
    PhysicsTestMesh mesh = MakePhysicsTestMesh(kCookingQuad, {0, 2, 1});
    Matrix4x4f scale;
    scale.SetIdentity();
    scale.m_Data[0] = 2.0f;   // x doubled
    scale.m_Data[12] = 50.0f; // a translation, which directions ignore
    struct Row
    {
        const char* name;
        int flags;
        float expectedX; // of vertex 1
        bool flipped;
    };
    // Without flags the matrix is not used and vertex 1 stays at x = 1. Both nonzero flag values
    // bring it in: 1 * 2 = 2, and not 52, since the translation is left out.
    const Row rows[] = {{"no flags", 0, 1.0f, false},
                        {"scaled", 1, 2.0f, false},
                        {"flipped", kMeshCookingFlipNormals, 2.0f, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PkTriangleMesh* kit =
            static_cast<PkTriangleMesh*>(CreateCookedMesh(*mesh, kPhysicsTriangleMesh, scale, row.flags));
        ASSERT_NE(kit, nullptr);
        ASSERT_EQ(kit->getTriangleCount(), 2u);
        // Index 3 is the first corner of the second triangle, so both triangles start at the same
        // vertex.
        EXPECT_EQ(kit->getTriangles()[3], kit->getTriangles()[0]);
        EXPECT_FLOAT_EQ(kit->getVertices()[1].x, row.expectedX);
        sdk->releaseTriangleMesh(*kit);
    }
    // A stream cooked for later is returned even when cooking fails.
    mesh->SetIsReadable(false);
    LogCapture capture;
    MemoryStream* stream = CookMeshToNewStream(*mesh, kPhysicsConvexMesh);
    ASSERT_NE(stream, nullptr);
    // The pointer does not tell success from failure here; a stream with nothing written does. It
    // has to be released either way.
    EXPECT_EQ(stream->GetWritePosition(), 0u);
    ReleaseCookedStream(stream);
    EXPECT_EQ(capture.Entries().size(), 1u);
}

TEST_F(MeshCookingTest, MeshesKeepTheirSharedKitMeshesThroughTheCooker)
{
    PhysicsMeshCooker cooker;
    // The cooker is a local object behind a global pointer, so the previous one has to be back in
    // place before this function returns.
    IMeshPhysics* previous = SetMeshPhysics(&cooker);
    {
        // Lives in an inner block so that the mesh is gone before the cooker is taken out again.
        PhysicsTestMesh mesh = MakePhysicsTestMesh(kCookingQuad, {0, 2, 1, 1, 2, 3});
        PkTriangleMesh* triangles = static_cast<PkTriangleMesh*>(mesh->GetTriangleCollisionMesh());
        ASSERT_NE(triangles, nullptr);
        EXPECT_EQ(triangles->getTriangleCount(), 2u);
        // A flat quad spans no volume: no hull, reported by the kit.
        LogCapture capture;
        EXPECT_EQ(mesh->GetConvexCollisionMesh(), nullptr);
        EXPECT_TRUE(capture.Contains("span no volume"));
        // The same pointer as before: the mesh keeps its triangle mesh, and the failed hull does
        // not disturb it.
        EXPECT_EQ(mesh->GetTriangleCollisionMesh(), triangles);

        // Cooked on the loading thread, made into a kit mesh on the main thread.
        void* stream = cooker.CookMeshToStream(*mesh, kPhysicsTriangleMesh);
        PkTriangleMesh* fromStream =
            static_cast<PkTriangleMesh*>(cooker.CreateMeshFromCookedStream(kPhysicsTriangleMesh, stream));
        // The kit mesh no longer needs the stream once it is made. Deleting it ahead of the ASSERT
        // also frees it when creation failed.
        cooker.DeleteCookedStream(stream);
        ASSERT_NE(fromStream, nullptr);
        EXPECT_EQ(fromStream->getVertexCount(), 4u);
        // This mesh was made directly through the cooker and is not kept by the test mesh, so the
        // test has to release it.
        cooker.ReleaseTriangleMesh(fromStream);
    }
    SetMeshPhysics(previous);
}
