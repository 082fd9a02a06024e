/*
 * Compares the texture coordinates given by a table of kept triangle corners with those read
 * straight from the mesh, bit for bit. MakeGrid builds the meshes and kWeights supplies the
 * weights for both tests. The first test changes one mesh step by step under a single
 * RaycastTexCoordTable, with the mesh's content version as the sign that the kept corners are old.
 * The second goes through colliders: it swaps the mesh under a MeshCollider and asks about a box
 * and a null collider in between.
 */
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsQueries.h"
#include "Runtime/Physics/RaycastTexCoord.h"
#include "Runtime/Physics/RaycastTexCoordTable.h"
#include "tests/Physics/PhysicsComponentFixture.h"
#include "tests/Physics/PhysicsTestMeshes.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// A grid of quads in z = 0 with UVs of no round values, so that any other weighing or corner
// shows in the bits.
PhysicsTestMesh MakeGrid(int side, float uvScale)
{
    std::vector<Vector3f> positions;
    std::vector<Vector2f> uvs;
    for (int y = 0; y <= side; ++y)
        for (int x = 0; x <= side; ++x)
        {
            positions.push_back(Vector3f((float)x, (float)y, 0.0f));
            uvs.push_back(Vector2f(uvScale * (x + 0.37f * y) / side, uvScale * (y + 0.11f * x * x) / side));
        }
    std::vector<uint32_t> first, second;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            // The quad's corners, in rows of side + 1 vertices: with side 6 the first quad has a =
            // 0, b = 1, c = 7 and d = 8.
            const uint32_t a = y * (side + 1) + x, b = a + 1, c = a + side + 1, d = c + 1;
            // Rows below side / 2 go to the first submesh and the others to the second, so
            // triangle numbers run on from one submesh into the next. Side 6 gives 36 and 36
            // triangles, side 5 gives 20 and 30.
            std::vector<uint32_t>& list = y < side / 2 ? first : second;
            list.insert(list.end(), {a, b, c, b, d, c});
        }
    PhysicsTestMesh mesh = MakePhysicsTestMesh(positions, {});
    mesh->SetUv(0, uvs.data(), (uint32_t)uvs.size());
    // The count comes first, so that submesh 1 exists when its indices are set.
    mesh->SetSubMeshCount(2);
    mesh->SetIndices(0, first.data(), (uint32_t)first.size(), kMeshTopologyTriangles);
    mesh->SetIndices(1, second.data(), (uint32_t)second.size(), kMeshTopologyTriangles);
    return mesh;
}

bool SameBits(const Vector2f& a, const Vector2f& b)
{
    // Comparing with == would call NaN different from itself and -0 the same as 0; comparing the
    // bytes settles both.
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Corners, edges (a hit on a shared edge names either triangle), the inside, weights beyond the
// triangle and weights that are not numbers.
const float kWeights[][2] = {{0, 0},        {1, 0},       {0, 1},       {0.5f, 0},
                             {0, 0.5f},     {0.5f, 0.5f}, {0.2f, 0.3f}, {1e-7f, 0},
                             {-0.1f, 1.2f}, {kNaN, 0.1f}, {0.1f, kInf}, {-0.0f, -0.0f}};

// Every triangle named by a ray and some the mesh does not have, through the table and directly.
void ExpectTableAnswersAsTheMesh(RaycastTexCoordTable& table, const Mesh& mesh, uint32_t triangles)
{
    const uint32_t named[] = {triangles, triangles + 1, 0xFFFFFFFFu};
    // The last three rounds take their triangle from named: with 37 triangles, t = 37, 38 and 39
    // ask for 37, 38 and 0xFFFFFFFF.
    for (uint32_t t = 0; t < triangles + 3; ++t)
    {
        const uint32_t triangle = t < triangles ? t : named[t - triangles];
        for (const auto& w : kWeights)
        {
            const Vector2f direct = CalculateMeshRaycastTexCoord(mesh, w[0], w[1], triangle, 0);
            const Vector2f kept = table.TexCoord(mesh, w[0], w[1], triangle);
            // A failed ASSERT leaves this helper but not the test that called it.
            ASSERT_TRUE(SameBits(direct, kept))
                << "triangle " << triangle << " weights " << w[0] << ", " << w[1] << ": " << direct.x << ", "
                << direct.y << " against " << kept.x << ", " << kept.y;
        }
    }
}
} // namespace

TEST(RaycastTexCoordTable, AnswersBitForBitAsTheMeshAndFollowsItsChanges)
{
    PhysicsTestMesh mesh = MakeGrid(6, 1.0f);
    RaycastTexCoordTable table;
    // The first query reads the mesh; the second finds it unchanged and makes the table.
    table.TexCoord(*mesh, 0.2f, 0.3f, 5);
    EXPECT_EQ(table.GetVersion(), 0u);
    // 72 is 6 * 6 quads of two triangles each.
    ExpectTableAnswersAsTheMesh(table, *mesh, 72);
    EXPECT_EQ(table.GetVersion(), mesh->GetContentVersion());

    struct Change
    {
        const char* name;
        void (*apply)(Mesh&);
        // The mesh's triangle count once the change is made. The changes pile up on one mesh, so
        // their order matters: the third entry still has the 37 triangles that the second one
        // left.
        uint32_t triangles;
    };
    const Change changes[] = {
        {"new UVs",
         [](Mesh& m)
         {
             std::vector<Vector2f> uvs(m.GetVertexCount());
             m.GetUv(0, uvs.data());
             for (Vector2f& uv : uvs)
                 uv = Vector2f(uv.y * 3.1f, 0.7f - uv.x);
             m.SetUv(0, uvs.data(), (uint32_t)uvs.size());
         },
         72},
        {"fewer triangles",
         [](Mesh& m)
         {
             const uint32_t one[] = {0, 1, 7};
             // Submesh 0 keeps its 36 triangles and submesh 1 shrinks to one, 37 together.
             m.SetIndices(1, one, 3, kMeshTopologyTriangles);
         },
         37},
        {"indices rewritten in place",
         [](Mesh& m)
         {
             // No setter follows the write, yet the content version must have moved when the loop
             // checks it. The first quad's indices 0, 1, 7, 1, 8, 7 become 8, 1, 7, 1, 0, 7, so
             // triangles 0 and 1 change while the count stays.
             uint16_t* indices = m.GetSubMeshBuffer16(0);
             std::swap(indices[0], indices[4]);
         },
         37},
        {"no UVs", [](Mesh& m) { m.Clear(false); }, 1},
        {"a strip beside the list",
         [](Mesh& m)
         {
             const std::vector<Vector3f> positions = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0),
                                                      Vector3f(1, 1, 0)};
             const Vector2f uvs[] = {Vector2f(0.1f, 0.2f), Vector2f(0.9f, 0.3f), Vector2f(0.2f, 0.7f),
                                     Vector2f(0.8f, 0.9f)};
             m.SetVertices(positions.data(), 4);
             m.SetUv(0, uvs, 4);
             m.SetSubMeshCount(2);
             const uint32_t list[] = {0, 1, 2};
             const uint32_t strip[] = {0, 1, 2, 3};
             m.SetIndices(0, list, 3, kMeshTopologyTriangles);
             // Four strip indices make two triangles, which with the one in the list gives 3.
             m.SetIndices(1, strip, 4, kMeshTopologyTriangleStrip);
         },
         3},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        const uint64_t before = mesh->GetContentVersion();
        change.apply(*mesh);
        // Without a new version there would be nothing to tell the kept corners from the mesh's
        // new ones.
        ASSERT_NE(mesh->GetContentVersion(), before);
        ExpectTableAnswersAsTheMesh(table, *mesh, change.triangles);
        // Asked a second time after a whole pass over the unchanged mesh, so that both the queries
        // right after a change and the later ones are compared.
        ExpectTableAnswersAsTheMesh(table, *mesh, change.triangles);
    }
    // Strips are read through a copy of every index: they keep the direct read, never a table.
    EXPECT_NE(table.GetVersion(), mesh->GetContentVersion());
}

TEST_F(PhysicsComponentTest, AMeshCollidersKeptCornersFollowItsMeshAndAnswerAsItsDirectRead)
{
    // The grids differ in size and UV scale, so corners kept from one would show up as wrong
    // answers for the other.
    PhysicsTestMesh first = MakeGrid(4, 1.0f), second = MakeGrid(5, 2.5f);
    GameObject* object = MakeObject("Grid", Vector3f(0, 0, 0), 8);
    MeshCollider* collider = AddTo<MeshCollider>(object);
    GameObject* boxObject = MakeObject("Box", Vector3f(0, 0, 9), 8);
    BoxCollider* box = AddTo<BoxCollider>(boxObject);
    const Vector3f noPoint(0, 0, 0);
    struct Step
    {
        const char* name;
        // Not owned: first and second keep their meshes alive beyond the loop.
        Mesh* mesh;
        uint32_t triangles;
    };
    // The collider's mesh swapped, taken away and given back.
    const Step steps[] = {{"first", first.get(), 32},
                          {"second", second.get(), 50},
                          {"none", nullptr, 4},
                          {"first again", first.get(), 32}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        collider->SetSharedMesh(step.mesh);
        // Several rounds over an unchanged mesh cover the first queries after the swap as well as
        // repeated ones.
        for (int round = 0; round < 3; ++round)
            for (uint32_t triangle = 0; triangle < step.triangles + 2; ++triangle)
                for (const auto& w : kWeights)
                {
                    const Vector2f weights(w[0], w[1]);
                    // The box and the null collider have no mesh to read, and the two functions
                    // must agree on them too. Their queries fall between the mesh collider's own,
                    // whose answers must stay right in spite of that.
                    for (Collider* each : {static_cast<Collider*>(collider), static_cast<Collider*>(box),
                                           static_cast<Collider*>(nullptr)})
                        ASSERT_TRUE(SameBits(CalculateRaycastTexCoord(each, weights, noPoint, triangle, 0),
                                             CalculateRaycastTexCoordFromTable(each, weights, triangle)))
                            << triangle << " " << w[0] << ", " << w[1];
                }
    }
}
