/*
 * Checks the navigation mesh's geometry helpers at their limits: just off an edge, on a border,
 * with a segment of no length. Shapes are flat float arrays of x, y, z triples, and the functions
 * marked 2D work in x-z alone. The square polygons run (0, 0), (0, 1), (1, 1), (1, 0) in x-z, the
 * order these functions take as their winding.
 */
#include "Runtime/Navigation/Core/NavMeshGeometry.h"

#include <gtest/gtest.h>

#include <cfloat>

TEST(NavMeshGeometry, TriangleHeightToleratesPointsJustOutsideAnEdge)
{
    // Triangle over x-z: the edge from a to c lies on z = 0.
    const float a[3] = {0, 1, 0}, b[3] = {0, 1, 1}, c[3] = {1, 1, 0};
    struct Row
    {
        const char* name;
        float z;
        bool inside;
    } rows[] = {
        {"inside", 0.25f, true}, {"0.00005 outside", -0.00005f, true}, {"0.001 outside", -0.001f, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const float p[3] = {0.5f, 7.0f, row.z};
        // A marker value: on a miss the function must leave height as it was, on a hit it writes
        // the triangle's height of 1, whatever the point's own y of 7.
        float height = -5.0f;
        EXPECT_EQ(triangleHeightAt(p, a, b, c, height), row.inside);
        EXPECT_FLOAT_EQ(height, row.inside ? 1.0f : -5.0f);
    }
}

TEST(NavMeshGeometry, SegmentDistanceOfAZeroLengthSegment)
{
    const float p[3] = {1, 0, 1};
    const float pt[3] = {4, 9, 5};
    float t = 0.5f;
    // Both ends are (1, 1) in x-z, so the point is 3 and 4 away and the result is 9 + 16 = 25. The
    // parameter must be set to 0 rather than come from a division by the zero length.
    EXPECT_FLOAT_EQ(distPointSegmentSqr2D(pt, p, p, t), 25.0f);
    EXPECT_EQ(t, 0.0f);
}

TEST(NavMeshGeometry, SegmentEndingInsideAPolygonHasNoLeavingEdge)
{
    const float square[] = {0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0};
    const float p0[3] = {-1, 0, 0.5f}, p1[3] = {0.5f, 0, 0.5f};
    float tmin, tmax;
    int segMin, segMax;
    ASSERT_TRUE(intersectSegmentPoly2D(p0, p1, square, 4, tmin, tmax, segMin, segMax));
    EXPECT_EQ(segMax, -1);
    // The segment covers 1.5 in x and enters at x = 0 after 1, so tmin is 1 / 1.5.
    EXPECT_NEAR(tmin, 2.0f / 3.0f, 1e-6f);
    EXPECT_NE(segMin, -1);
}

TEST(NavMeshGeometry, PolygonsSharingOnlyAnEdgeDoNotOverlap)
{
    const float a[] = {0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0};
    const float b[] = {1, 0, 0, 1, 0, 1, 2, 0, 1, 2, 0, 0};
    const float c[] = {0.5f, 0, 0, 0.5f, 0, 1, 1.5f, 0, 1, 1.5f, 0, 0};
    EXPECT_FALSE(overlapPolys2D(a, 4, b, 4));
    EXPECT_TRUE(overlapPolys2D(a, 4, c, 4));
}

TEST(NavMeshGeometry, OffMeshPointSides)
{
    // Sides go round in eighths: 0 for +x, 2 for +z, 4 for -x, 6 for -z, with odd numbers at the
    // corners. The upper bounds count as outside, so x = 10 already gives 0.
    const float bmin[3] = {0, 0, 0}, bmax[3] = {10, 5, 10};
    struct Row
    {
        const char* name;
        float x, z;
        uint8_t side;
    } rows[] = {{"inside", 5, 5, 0xFF}, {"exactly on bmax.x", 10, 5, 0},
                {"+x +z", 11, 11, 1},   {"+z", 5, 10, 2},
                {"-x +z", -1, 12, 3},   {"-x", -0.1f, 5, 4},
                {"-x -z", -1, -1, 5},   {"-z", 5, -2, 6},
                {"+x -z", 12, -1, 7}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const float p[3] = {row.x, 1, row.z};
        EXPECT_EQ(classifyOffMeshPoint(p, bmin, bmax), row.side);
    }
}

TEST(NavMeshGeometry, ClosestPointOnTriangleRegions)
{
    const float a[3] = {0, 0, 0}, b[3] = {2, 0, 0}, c[3] = {0, 0, 2};
    struct Row
    {
        const char* name;
        float p[3];
        float expected[3];
    } rows[] = {{"vertex a", {-1, 0, -1}, {0, 0, 0}},      {"vertex b", {3, 1, -1}, {2, 0, 0}},
                {"edge ab", {1, 5, -1}, {1, 0, 0}},        {"vertex c", {-1, 0, 3}, {0, 0, 2}},
                {"edge ac", {-1, 0, 1}, {0, 0, 1}},        {"edge bc", {2, 0, 2}, {1, 0, 1}},
                {"face", {0.5f, 3, 0.5f}, {0.5f, 0, 0.5f}}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        float closest[3];
        closestPointOnTriangle(row.p, a, b, c, closest);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(closest[k], row.expected[k], 1e-6f);
    }
}

TEST(NavMeshGeometry, PointInConvexPolyUsesTheMeshWinding)
{
    const float square[] = {0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0};
    const float inside[3] = {0.5f, 3, 0.5f}, border[3] = {0, 0, 0.5f}, outside[3] = {1.5f, 0, 0.5f};
    EXPECT_TRUE(pointInConvexPoly(inside, square, 4));
    EXPECT_TRUE(pointInConvexPoly(border, square, 4));
    EXPECT_FALSE(pointInConvexPoly(outside, square, 4));
    float ed[4], et[4];
    EXPECT_TRUE(distPointPolyEdgesSqr(inside, square, 4, ed, et));
    EXPECT_FALSE(distPointPolyEdgesSqr(outside, square, 4, ed, et));
    // The array now holds the second call's squared distances: from x 1.5 to the edge at x 1 is
    // 0.5, squared 0.25.
    EXPECT_FLOAT_EQ(ed[2], 0.25f); // the +x edge, from (1, 1) to (1, 0)
}
