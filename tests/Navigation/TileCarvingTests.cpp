/*
 * Checks how a box-shaped obstacle is cut out of a nav mesh tile, from the small steps up to the
 * whole. BuildCarveHull turns the box into planes grown by the agent's size, SubtractConvex and
 * MergeConvexPieces cut a polygon and join what remains, and CarveTile does this for a tile and
 * puts the result into the mesh. The last tests look at the carved tile by sampling points,
 * following links and searching a path through it.
 */
#include "Runtime/Navigation/Carving/Internal/CarvePolyMesh.h"
#include "Runtime/Navigation/Carving/TileCarving.h"
#include "Runtime/Navigation/Core/NavMeshGeometry.h"
#include "tests/Navigation/NavMeshTestMeshes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The matrix is stored by columns with the position in elements 12 to 14. The bounds hold the
// lowest x, y, z and then the highest.
struct CarveBox
{
    float matrix[16];
    float halfSize[3];
    float bounds[6];
};

// A box of the given half-size turned by yaw radians about y, at a position.
CarveBox MakeCarveBox(float x, float y, float z, float hx, float hy, float hz, float yaw = 0.0f,
                      float scaleY = 1.0f)
{
    CarveBox box = {};
    const float c = std::cos(yaw), s = std::sin(yaw);
    // The box's own axes in world space. A scaleY of 0 removes the y axis, which gives the flat
    // box that cannot be built into a hull.
    const float columns[3][3] = {{c, 0, -s}, {0, scaleY, 0}, {s, 0, c}};
    for (int k = 0; k < 3; ++k)
        for (int r = 0; r < 3; ++r)
            box.matrix[k * 4 + r] = columns[k][r];
    box.matrix[12] = x;
    box.matrix[13] = y;
    box.matrix[14] = z;
    box.matrix[15] = 1;
    box.halfSize[0] = hx;
    box.halfSize[1] = hy;
    box.halfSize[2] = hz;
    for (int axis = 0; axis < 3; ++axis)
    {
        // Half the width of the turned box along a world axis: the sum of what its three axes add
        // there. With half-sizes of 1 and a turn of 45 degrees, x gets 0.707 + 0.707, about 1.414.
        float extent = 0;
        for (int k = 0; k < 3; ++k)
            extent += std::fabs(columns[k][axis]) * box.halfSize[k];
        box.bounds[axis] = box.matrix[12 + axis] - extent;
        box.bounds[3 + axis] = box.matrix[12 + axis] + extent;
    }
    return box;
}

// How many ground polygons of the tile hold the point (in 2D).
int PolygonsHolding(const dtMeshTile& tile, float x, float z)
{
    const float point[3] = {x, 0, z};
    int count = 0;
    for (int i = 0; i < tile.header->polyCount; ++i)
    {
        const dtTilePoly& poly = tile.polys[i];
        // Leaves out polygons that stand for off-mesh links, which have no surface.
        if (poly.GetType() != kNavPolyTypeGround)
            continue;
        float verts[6 * 3];
        for (int k = 0; k < poly.vertCount; ++k)
            for (int a = 0; a < 3; ++a)
                verts[k * 3 + a] = tile.verts[poly.verts[k] * 3 + a];
        count += pointInConvexPoly(point, verts, poly.vertCount) ? 1 : 0;
    }
    return count;
}

// Sums a fan of triangles from the first vertex. The sign depends on the winding: the points
// (0,0), (0,2), (2,2), (2,0) as x and z give 4, and the reverse order gives -4. A piece wound the
// wrong way therefore lowers the totals that the tests compare.
float PieceArea(const CarvePoints& piece)
{
    const int n = (int)(piece.size() / 3);
    float area = 0;
    for (int i = 1; i + 1 < n; ++i)
        area += (piece[i * 3 + 2] - piece[2]) * (piece[(i + 1) * 3] - piece[0]) -
                (piece[i * 3] - piece[0]) * (piece[(i + 1) * 3 + 2] - piece[2]);
    return area * 0.5f;
}
} // namespace

TEST(TileCarving, HullPlanes)
{
    const float centre[3] = {0, 0, 0};
    struct Row
    {
        const char* name;
        CarveBox box;
        bool built;
        int planes;
    } rows[] = {{"axis-aligned box", MakeCarveBox(1, 0, 1, 1, 1, 1), true, 6},
                {"turned 45 degrees about y", MakeCarveBox(1, 0, 1, 1, 1, 1, 0.7853982f), true, 10},
                {"flattened to nothing", MakeCarveBox(1, 0, 1, 1, 1, 1, 0.0f, 0.0f), false, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CarveHull hull;
        EXPECT_EQ(BuildCarveHull(row.box.matrix, row.box.halfSize, row.box.bounds, centre, 0.5f, 2.0f, hull),
                  row.built);
        EXPECT_EQ(hull.PlaneCount(), row.planes);
    }
    // The axis-aligned hull is the box grown by the radius sideways and by the height below.
    CarveHull hull;
    const CarveBox box = MakeCarveBox(1, 0, 1, 1, 1, 1);
    ASSERT_TRUE(BuildCarveHull(box.matrix, box.halfSize, box.bounds, centre, 0.5f, 2.0f, hull));
    // A plane is a normal and an offset, and a positive result lies outside it. The box reaches
    // from 0 to 2 in x, so with a radius of 0.5 the border is at 2.5. Its bottom at -1 goes down
    // by the height of 2 to -3, while its top stays at 1.
    auto inside = [&](float x, float y, float z)
    {
        for (int p = 0; p < hull.PlaneCount(); ++p)
            if (hull.planes[p * 4] * x + hull.planes[p * 4 + 1] * y + hull.planes[p * 4 + 2] * z +
                    hull.planes[p * 4 + 3] >
                0)
                return false;
        return true;
    };
    EXPECT_TRUE(inside(2.45f, 0, 1));
    EXPECT_FALSE(inside(2.55f, 0, 1));
    EXPECT_TRUE(inside(1, -2.95f, 1));
    EXPECT_FALSE(inside(1, -3.05f, 1));
    EXPECT_FALSE(inside(1, 1.05f, 1));
}

TEST(TileCarving, ATouchingPointSplitsAPolygonIntoAFan)
{
    const CarvePoints square = {0, 0, 0, 0, 0, 2, 2, 0, 2, 2, 0, 0};
    const CarvePoints point = {0.7f, 0, 0.9f};
    // A single point removes no area but still splits the square: one triangle per edge, with the
    // point as its last vertex. The four areas must add up to the square's 4.
    const std::vector<CarvePoints> fan = SubtractConvex(square, point);
    ASSERT_EQ(fan.size(), 4u);
    float area = 0;
    for (const CarvePoints& triangle : fan)
    {
        ASSERT_EQ(triangle.size(), 9u);
        EXPECT_NEAR(triangle[6], 0.7f, 1e-6f);
        EXPECT_NEAR(triangle[8], 0.9f, 1e-6f);
        area += PieceArea(triangle);
    }
    EXPECT_NEAR(area, 4.0f, 1e-4f);
}

TEST(TileCarving, ASquareHoleLeavesConvexPiecesAroundIt)
{
    const CarvePoints outer = {0, 0, 0, 0, 0, 4, 4, 0, 4, 4, 0, 0};
    const CarvePoints inner = {1, 0, 1, 1, 0, 3, 3, 0, 3, 3, 0, 1};
    std::vector<CarvePoints> pieces = SubtractConvex(outer, inner);
    MergeConvexPieces(pieces);
    float area = 0;
    for (const CarvePoints& piece : pieces)
    {
        const int n = (int)(piece.size() / 3);
        EXPECT_LE(n, 6);
        EXPECT_FALSE(IsDegenerateCarvePolygon(piece.data(), n));
        for (int k = 0; k < n; ++k)
        {
            const float* u = &piece[((k + n - 1) % n) * 3];
            const float* v = &piece[k * 3];
            const float* w = &piece[((k + 1) % n) * 3];
            // Must be positive at every corner, which shows that the piece is strictly convex and
            // keeps the winding PieceArea counts as positive. The indices wrap, so the first and
            // last corners are checked too.
            EXPECT_GT((v[2] - u[2]) * (w[0] - u[0]) - (v[0] - u[0]) * (w[2] - u[2]), 0.0f);
        }
        area += PieceArea(piece);
        // No piece reaches into the hole.
        const float centre[3] = {2, 0, 2};
        EXPECT_FALSE(pointInConvexPoly(centre, piece.data(), n));
    }
    EXPECT_NEAR(area, 16.0f - 4.0f, 1e-3f);
    EXPECT_LT(pieces.size(), 8u); // merged, not left as triangles
}

TEST(TileCarving, CarvedTileHasAHoleAndKeepsItsBordersAndLinks)
{
    NavMeshPtr mesh = LoadTestNavMesh("tiles 2 1\ntile-size 8\nlink 1.5 0 1.5 1.5 0 6.5\n");
    dtMeshTile* tile = mesh->getTileAt(0, 0, 0);
    // Covers 3 to 5 in x and z. The hole expected below is 2.5 to 5.5, the box grown by 0.5 on
    // each side.
    const CarveBox box = MakeCarveBox(4, 0, 4, 1, 1, 1);
    CarveTile(tile, *mesh, 1, box.matrix, box.halfSize, box.bounds);
    // Carving may replace the tile, so it is fetched again instead of using the old pointer.
    tile = mesh->getTileAt(0, 0, 0);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->header->bvNodeCount, 0); // rebuilt (baked tiles of the writer have trees)

    // Sampled on a grid: nothing in the grown box, one polygon everywhere else.
    for (float x = 0.05f; x < 8.0f; x += 0.1f)
        for (float z = 0.05f; z < 8.0f; z += 0.1f)
        {
            // The samples next to the border lie at about 2.45 and 2.55, so the margins of 0.02
            // and 0.03 only absorb rounding from the repeated steps of 0.1.
            const bool inHole = x > 2.5f - 0.02f && x < 5.5f + 0.02f && z > 2.5f - 0.02f && z < 5.5f + 0.02f;
            const bool nearHole =
                x > 2.5f - 0.03f && x < 5.5f + 0.03f && z > 2.5f - 0.03f && z < 5.5f + 0.03f;
            const int holding = PolygonsHolding(*tile, x, z);
            if (inHole)
            {
                EXPECT_EQ(holding, 0) << x << " " << z;
            }
            else if (!nearHole)
            {
                EXPECT_GE(holding, 1) << x << " " << z;
            }
        }

    // The stored connection comes after the new polygons and still links its ends.
    ASSERT_EQ(tile->header->offMeshConCount, 1);
    // With one stored link, its polygon is the last one.
    EXPECT_EQ(tile->header->offMeshBase, tile->header->polyCount - 1);
    EXPECT_EQ(tile->offMeshCons[0].poly, tile->header->offMeshBase);
    EXPECT_EQ(TestPolyLinks(tile, tile->offMeshCons[0].poly).size(), 2u);

    // Paths cross into the neighbour tile and go round the hole.
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    dtQueryFilter filter;
    // Both points have z 4, so the straight line between them runs through the hole.
    const float a[3] = {0.5f, 0, 4.0f}, b[3] = {12.5f, 0, 4.0f};
    const dtRef aRef = TestPolyAt(*query, a[0], 0, a[2]), bRef = TestPolyAt(*query, b[0], 0, b[2]);
    ASSERT_NE(aRef, 0u);
    dtQueryStatus status = query->beginPathSearch(aRef, bRef, a, b, &filter);
    while (NavStatusInProgress(status))
        status = query->continuePathSearch(1000, nullptr);
    dtRef path[256];
    int count = 0;
    EXPECT_EQ(query->endPathSearch(path, &count, 256), kNavStatusSuccess);
    // Ending in the goal's polygon shows a full path, not one that stopped at the hole or at the
    // tile border.
    EXPECT_EQ(path[count - 1], bRef);
}

TEST(TileCarving, NothingCutLeavesTheTile)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 8\n");
    dtMeshTile* tile = mesh->getTileAt(0, 0, 0);
    const dtRef before = mesh->getTileRef(tile);
    const uint8_t* data = tile->data;
    const CarveBox above = MakeCarveBox(4, 10, 4, 1, 1, 1);
    CarveTile(tile, *mesh, 1, above.matrix, above.halfSize, above.bounds);
    // The same data pointer and the same reference show that the tile was not taken out and added
    // again.
    EXPECT_EQ(mesh->getTileAt(0, 0, 0)->data, data);
    EXPECT_EQ(mesh->getTileRef(mesh->getTileAt(0, 0, 0)), before);
    const CarveBox flat = MakeCarveBox(4, 0, 4, 1, 1, 1, 0.0f, 0.0f);
    CarveTile(tile, *mesh, 1, flat.matrix, flat.halfSize, flat.bounds);
    EXPECT_EQ(mesh->getTileAt(0, 0, 0)->data, data);
}
