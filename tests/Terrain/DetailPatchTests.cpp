// Detail patch geometry: the seeded scatter, the dither table at densities, the vertex budget,
// billboard grass corners, and the same vertices on every build and on workers.

#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/DetailPatchBuilder.h"
#include "tests/Terrain/TerrainTestData.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// The quad of a texture prototype.
DetailPrototypeMesh Quad()
{
    // Corners run bottom left, top left, top right, bottom right. The bottom pair is grey with
    // zero alpha and the top pair white and opaque, so a test can tell them apart by colour.
    DetailPrototypeMesh mesh;
    mesh.vertices = {{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}};
    mesh.colors = {{160, 160, 160, 0}, {255, 255, 255, 255}, {255, 255, 255, 255}, {160, 160, 160, 0}};
    mesh.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.triangles = {0, 1, 2, 2, 3, 0};
    return mesh;
}

// A prototype of the given vertex count (a strip of quads).
DetailPrototypeMesh Strip(int vertices)
{
    DetailPrototypeMesh mesh;
    for (int v = 0; v < vertices; ++v)
    {
        mesh.vertices.push_back(Vector3f((float)(v / 2), (float)(v % 2), 0));
        mesh.normals.push_back(Vector3f(0, 0, 1));
        mesh.uvs.push_back(Vector2f(0, 0));
        mesh.colors.push_back(ColorRGBA32(255, 255, 255, 255));
    }
    // Each step adds one quad that shares its left edge with the quad before: 16 vertices make 7
    // quads, or 42 indices. Fewer than 4 vertices give no triangles, and the casts need a count
    // that fits 16 bits.
    for (int q = 0; q + 3 < vertices; q += 2)
        mesh.triangles.insert(mesh.triangles.end(),
                              {(uint16_t)q, (uint16_t)(q + 1), (uint16_t)(q + 2), (uint16_t)(q + 2),
                               (uint16_t)(q + 1), (uint16_t)(q + 3)});
    return mesh;
}

// Owns everything a patch build reads. The pointers in `in` lead to the fixture's own members, so
// it has to stay where it was built; in return, edits to prototypes or meshes after construction
// reach the next build.
struct DetailFixture
{
    DetailFixture(int mode, DetailPrototypeMesh mesh, int count, int samples = 8)
    {
        // The slopes along x and z differ, so a height read with the two axes swapped comes out
        // wrong.
        heightmap = MakeTerrainData(1, [](int x, int z) { return 1000 + 40 * x + 25 * z; });
        DetailPrototype proto;
        proto.renderMode = mode;
        prototypes = {proto};
        meshes = {std::move(mesh)};
        patch.layerIndices = {0};
        // Each cell holds the same count, stored in a byte, so count may be at most 255.
        patch.numberOfObjects.assign((size_t)samples * samples, (uint8_t)count);
        in.heightmap = &heightmap->GetHeightmap();
        in.patch = &patch;
        in.prototypes = &prototypes;
        in.meshes = &meshes;
        // Four patches of 8 samples make 32 cells a side at the default. Patch (1, 2) then starts
        // at u = 0.25, v = 0.5, and a cell is 1/32 wide.
        in.patchCount = 4;
        in.patchSamples = samples;
        in.x = 1;
        in.z = 2;
        in.size = heightmap->GetHeightmap().WorldSize();
    }
    ~DetailFixture() { DestroyObjectImmediate(heightmap); }
    // Runs the full build in the prototype's own mode, so its result can be held against what
    // CountPatchMesh only counts.
    int Vertices(float density)
    {
        DetailPatchGeometry g;
        BuildPatchMesh(in, prototypes[0].renderMode, density, g);
        return (int)g.positions.size();
    }

    TerrainData* heightmap;
    std::vector<DetailPrototype> prototypes;
    std::vector<DetailPrototypeMesh> meshes;
    DetailPatch patch;
    DetailPatchInputs in;
};
} // namespace

TEST(DetailPatchTest, GeneratorAndDitherTables)
{
    DetailRandom random(5);
    EXPECT_EQ(random.x, 5u);
    // The product wraps at 32 bits: 5 * 1812433253 + 1 is stored as 472231674.
    EXPECT_EQ(random.y, 5u * 1812433253u + 1u);
    // Both words are copied before Next() is called, because the draw moves the state on.
    const uint32_t t = random.x ^ (random.x << 11), w = random.w;
    EXPECT_EQ(random.Next(), w ^ (w >> 19) ^ t ^ (t >> 8));
    for (int i = 0; i < 100; ++i)
    {
        const float f = random.NextFloat();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(DetailDither(0, 0), 1);
    EXPECT_EQ(DetailDither(0, 7), 64);
    EXPECT_EQ(DetailDither(7, 7), 22);
    // Cell (9, 8) wraps to (1, 0).
    EXPECT_EQ(DetailDither(9, 8), 33) << "the table repeats every eight cells";
    // Count 1: density 1 draws one everywhere, 0 none, 0.5 where the entry is above 32.
    int half = 0;
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 8; ++row)
        {
            EXPECT_EQ(DetailCellInstances(1.0f, 1, column, row), 1);
            EXPECT_EQ(DetailCellInstances(0.0f, 1, column, row), 0);
            const int drawn = DetailCellInstances(0.5f, 1, column, row);
            EXPECT_EQ(drawn, DetailDither(column, row) > 32 ? 1 : 0);
            half += drawn;
        }
    // Exactly half of the 64 entries lie above 32, so density 0.5 keeps half of the single-object
    // cells.
    EXPECT_EQ(half, 32);
}

TEST(DetailPatchTest, CountsAndTheVertexBudget)
{
    DetailFixture grass(kDetailWavingGrass, Quad(), 1);
    EXPECT_EQ(grass.Vertices(1.0f), 64 * 4);
    EXPECT_EQ(grass.Vertices(0.0f), 0);
    EXPECT_EQ(grass.Vertices(0.5f), 32 * 4);
    int vertices = 0, indices = 0;
    CountPatchMesh(grass.in, kDetailWavingGrass, 1.0f, vertices, indices);
    EXPECT_EQ(vertices, 256);
    EXPECT_EQ(indices, 64 * 6);
    // Another mode draws nothing of this layer.
    CountPatchMesh(grass.in, kDetailVertexLit, 1.0f, vertices, indices);
    // The variable still held 256 from the count before, so this also shows that the outputs are
    // written when nothing is drawn.
    EXPECT_EQ(vertices, 0);

    // 16 vertices a prototype and 255 objects a cell stop at 3125 instances.
    DetailFixture dense(kDetailVertexLit, Strip(16), 255);
    // Unlimited, 64 cells x 255 objects x 16 vertices would be 261120; the budget of 50000
    // vertices leaves 50000 / 16 = 3125 whole instances.
    CountPatchMesh(dense.in, kDetailVertexLit, 1.0f, vertices, indices);
    EXPECT_EQ(vertices, 50000);
    // The build has to stop at the same instance as the count.
    EXPECT_EQ(dense.Vertices(1.0f), 50000);
}

TEST(DetailPatchTest, BillboardGrassQuadsCarryTheirCornersInTheTangents)
{
    DetailFixture grass(kDetailBillboardGrass, Quad(), 1);
    // With minimum equal to maximum the noise can't change the size, so the corners below are
    // exact.
    grass.prototypes[0].minWidth = grass.prototypes[0].maxWidth = 2;
    grass.prototypes[0].minHeight = grass.prototypes[0].maxHeight = 3;
    DetailPatchGeometry g;
    BuildPatchMesh(grass.in, kDetailBillboardGrass, 1.0f, g);
    ASSERT_EQ(g.positions.size(), 256u);
    // x is half the width to either side and y the height: a 2 x 3 quad spans -1 to 1 and 0 to 3.
    const Vector4f corners[4] = {{-1, 0, 0, 0}, {-1, 3, 0, 0}, {1, 3, 0, 0}, {1, 0, 0, 0}};
    for (int v = 0; v < 4; ++v)
    {
        EXPECT_EQ(g.positions[(size_t)v], g.positions[0]);
        EXPECT_EQ(g.tangents[(size_t)v], corners[v]) << v;
        EXPECT_EQ(g.uv1[(size_t)v], g.uv1[0]);
    }
    // All four corners share one position, so the quad's extent can't be read from the positions
    // and is reported separately.
    EXPECT_EQ(g.largestHalfWidth, 1.0f);
    EXPECT_EQ(g.largestHeight, 3.0f);
    // On the ground, inside the patch's cells.
    const Vector3f size = grass.in.size;
    const float u = g.uv1[0].x, v = g.uv1[0].y;
    EXPECT_GE(u, 1.0f / 4);
    EXPECT_LT(u, 1.0f / 4 + 1.0f / 32);
    EXPECT_GE(v, 2.0f / 4);
    EXPECT_FLOAT_EQ(g.positions[0].y, grass.in.heightmap->BlendedHeightAt(u, v));
    EXPECT_FLOAT_EQ(g.positions[0].x, u * size.x);
    // Bottom corners keep their grey and zero alpha times the noise colour.
    EXPECT_EQ(g.colors[0].a, 0);
    EXPECT_EQ(g.indices[6], 4) << "the second quad's indices start at its first vertex";
}

TEST(DetailPatchTest, RebuildingGivesTheSameVerticesAlsoOnWorkers)
{
    DetailFixture grass(kDetailWavingGrass, Quad(), 3);
    DetailPatchGeometry first, second, worker;
    BuildPatchMesh(grass.in, kDetailWavingGrass, 0.8f, first);
    BuildPatchMesh(grass.in, kDetailWavingGrass, 0.8f, second);
    std::thread thread([&] { BuildPatchMesh(grass.in, kDetailWavingGrass, 0.8f, worker); });
    thread.join();
    // Empty meshes would compare equal and prove nothing.
    ASSERT_FALSE(first.positions.empty());
    for (const DetailPatchGeometry* other : {&second, &worker})
    {
        EXPECT_EQ(other->positions, first.positions);
        EXPECT_EQ(other->colors.size(), first.colors.size());
        EXPECT_EQ(other->normals, first.normals);
        EXPECT_EQ(other->indices, first.indices);
    }
    // Another patch scatters differently.
    grass.in.x = 2;
    DetailPatchGeometry moved;
    BuildPatchMesh(grass.in, kDetailWavingGrass, 0.8f, moved);
    EXPECT_NE(moved.uv1[0], first.uv1[0]);
}

// The patch (1, 2) of a 4 x 4 grid seeds cell c with (1 x 4 + 2) x 1013 + c; the first two draws
// of those seeds, worked out by hand, put the cell's object at its place.
TEST(DetailPatchTest, EachCellIsPlacedFromItsOwnSeed)
{
    struct Case
    {
        int row, column;
        // Cell c counts along the row first: row 1, column 1 is c = 9, so the seed is 6078 + 9 =
        // 6087.
        uint32_t seed, first, second;
        // The low 23 bits of each draw over 8388607: 0xe98d23ba keeps 861114, which gives
        // 0.1026528.
        float f1, f2;
    };
    const Case cases[] = {
        {0, 0, 6078, 0xe98d23bau, 0xb37822cfu, 0.10265280306339264f, 0.9385623931884766f},
        {1, 1, 6087, 0xa930d993u, 0x913f3bf1u, 0.38163989782333374f, 0.4940168261528015f},
    };
    DetailFixture grass(kDetailWavingGrass, Quad(), 1);
    DetailPatchGeometry g;
    BuildPatchMesh(grass.in, kDetailWavingGrass, 1.0f, g);
    ASSERT_EQ(g.uv1.size(), 64u * 4);
    for (const Case& c : cases)
    {
        // Checking the raw draws first separates a changed generator from a changed placement.
        DetailRandom random(c.seed);
        EXPECT_EQ(random.Next(), c.first) << c.seed;
        EXPECT_EQ(random.Next(), c.second) << c.seed;
        // One object a cell, rows outer: the cell's object is the (row x 8 + column)th.
        const size_t vertex = (size_t)(c.row * 8 + c.column) * 4;
        // The first draw moves the object along x and the second along z. For seed 6087, u = (8 +
        // 1 + 0.38164) / 32 = 0.293176 and v = (16 + 1 + 0.494017) / 32 = 0.546688.
        EXPECT_FLOAT_EQ(g.uv1[vertex].x, (1 * 8 + c.column + c.f1) / 32) << c.seed;
        EXPECT_FLOAT_EQ(g.uv1[vertex].y, (2 * 8 + c.row + c.f2) / 32) << c.seed;
    }
}
