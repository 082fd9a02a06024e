#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/Core/Geometry/LightHull.h"
#include "Runtime/Core/Geometry/PolygonClipping.h"

namespace
{
// Keeps x >= 0.
const Plane kRightHalf(1, 0, 0, 0);
} // namespace

TEST(PolygonClipping, ClipPolygonAgainstPlane)
{
    const Vector3f triangleBehind[3] = {Vector3f(-3, 0, 0), Vector3f(-1, 0, 0), Vector3f(-2, 1, 0)};
    Vector3f out[8], cut[8];
    uint8_t outCount = 99, newCount = 0;
    EXPECT_FALSE(ClipPolygonAgainstPlane(3, triangleBehind, kRightHalf, outCount, out, newCount, cut));
    EXPECT_EQ(0, outCount);
    EXPECT_EQ(0, newCount);

    // A square cut through the middle keeps two corners and gains two on the plane.
    const Vector3f square[4] = {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0),
                                Vector3f(-1, 1, 0)};
    EXPECT_TRUE(ClipPolygonAgainstPlane(4, square, kRightHalf, outCount, out, newCount, cut));
    ASSERT_EQ(4, outCount);
    EXPECT_EQ(Vector3f(0, -1, 0), out[0]);
    EXPECT_EQ(Vector3f(1, -1, 0), out[1]);
    EXPECT_EQ(Vector3f(1, 1, 0), out[2]);
    EXPECT_EQ(Vector3f(0, 1, 0), out[3]);
    ASSERT_EQ(2, newCount);
    EXPECT_EQ(Vector3f(0, -1, 0), cut[0]);
    EXPECT_EQ(Vector3f(0, 1, 0), cut[1]);

    // New vertices accumulate across calls; a polygon fully in front adds none.
    const Vector3f inFront[3] = {Vector3f(1, 0, 0), Vector3f(2, 0, 0), Vector3f(2, 1, 0)};
    EXPECT_TRUE(ClipPolygonAgainstPlane(3, inFront, kRightHalf, outCount, out, newCount, cut));
    EXPECT_EQ(3, outCount);
    EXPECT_EQ(2, newCount);

    // Degenerate input.
    EXPECT_FALSE(ClipPolygonAgainstPlane(2, square, kRightHalf, outCount, out, newCount, cut));
    EXPECT_EQ(0, outCount);
    EXPECT_FALSE(ClipPolygonAgainstPlane(-5, square, kRightHalf, outCount, out, newCount, cut));
}

TEST(PolygonClipping, OutputCountStopsAtAByte)
{
    // A zig-zag outline that crosses the plane on every edge emits two vertices per edge.
    std::vector<Vector3f> zigzag;
    for (int i = 0; i < 200; ++i)
        zigzag.push_back(Vector3f(i % 2 ? 1.0f : -1.0f, float(i), 0));
    std::vector<Vector3f> out(2 * zigzag.size()), cut(2 * zigzag.size());
    uint8_t outCount = 0, newCount = 0;
    EXPECT_TRUE(ClipPolygonAgainstPlane(int(zigzag.size()), zigzag.data(), kRightHalf, outCount, out.data(),
                                        newCount, cut.data()));
    EXPECT_EQ(255, outCount);
    EXPECT_EQ(200, newCount);
}

TEST(PolygonClipping, ClipTest)
{
    struct Row
    {
        const char* name;
        float den, num;
        bool expected;
        float tEnter, tExit;
    };
    // Starting from [0, 10].
    const Row rows[] = {
        {"upper bound narrows the exit", 2, 8, true, 0, 4},
        {"upper bound before the entry rejects", 2, -2, false, 0, 10},
        {"lower bound narrows the entry", -2, -8, true, 4, 10},
        {"lower bound past the exit rejects", -1, -11, false, 0, 10},
        {"parallel and inside", 0, 1, true, 0, 10},
        {"parallel on the boundary", 1e-11f, 0, true, 0, 10},
        {"parallel and outside", 0, -1, false, 0, 10},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        float tEnter = 0, tExit = 10;
        EXPECT_EQ(row.expected, ClipTest(row.den, row.num, tEnter, tExit));
        EXPECT_EQ(row.tEnter, tEnter);
        EXPECT_EQ(row.tExit, tExit);
    }
}

TEST(PolygonClipping, ProjectClippedPolygonsBounds)
{
    // Two triangles through the identity projection; the plane keeps x >= 0.
    const Vector3f vertices[6] = {Vector3f(-1, 0, 0.5f), Vector3f(0.5f, 0, 0.5f), Vector3f(0.5f, 0.5f, 0.25f),
                                  Vector3f(0.2f, -3, 2), Vector3f(3, -3, 2),      Vector3f(0.2f, 0.1f, 2)};
    const uint8_t counts[2] = {3, 3};
    MinMaxAABB bounds;
    ProjectClippedPolygonsBounds(vertices, counts, 2, kRightHalf, Matrix4x4f::identity, bounds);
    EXPECT_EQ(Vector3f(0, -1, 0.25f), bounds.m_Min); // y limited to -1, x cut at 0, z kept
    EXPECT_EQ(Vector3f(1, 0.5f, 2), bounds.m_Max);   // x limited to 1, z not limited

    // The bounds passed in are grown, not reset.
    MinMaxAABB prefilled(Vector3f(-0.5f, -0.5f, -5), Vector3f(-0.4f, -0.4f, -4));
    ProjectClippedPolygonsBounds(vertices, counts, 1, kRightHalf, Matrix4x4f::identity, prefilled);
    EXPECT_EQ(Vector3f(-0.5f, -0.5f, -5), prefilled.m_Min);
    EXPECT_EQ(Vector3f(0.5f, 0.5f, 0.5f), prefilled.m_Max);

    // Nothing in front: an empty box stays empty.
    MinMaxAABB empty;
    const Vector3f behind[3] = {Vector3f(-1, 0, 0), Vector3f(-2, 0, 0), Vector3f(-2, 1, 0)};
    ProjectClippedPolygonsBounds(behind, counts, 1, kRightHalf, Matrix4x4f::identity, empty);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(LightHull, FrustumInsideTheBoxExtrudesAgainstTheLight)
{
    // A small box-shaped "frustum" inside a large box; light shining down (-y), so every point
    // is also extruded up to where the ray against the light leaves the box (y = 10).
    const MinMaxAABB frustumBox(Vector3f(-1, -1, -1), Vector3f(1, 1, 1));
    Vector3f corners[8];
    frustumBox.GetCorners(corners);
    const MinMaxAABB box(Vector3f(-10, -10, -10), Vector3f(10, 10, 10));
    dynamic_array<Vector3f> points;
    ComputeLightHullPoints(corners, Vector3f(0, -1, 0), box, points);

    ASSERT_EQ(48u, points.size()); // 6 faces x 4 corners, each with its extruded point
    for (size_t i = 0; i < points.size(); i += 2)
    {
        EXPECT_EQ(points[i].x, points[i + 1].x);
        EXPECT_EQ(10.0f, points[i + 1].y);
        EXPECT_EQ(points[i].z, points[i + 1].z);
    }
}

TEST(LightHull, FrustumIsCutToTheBox)
{
    // The frustum box pokes out of the shadow box on +x; the hull stays within the box.
    const MinMaxAABB frustumBox(Vector3f(-1, -1, -1), Vector3f(3, 1, 1));
    Vector3f corners[8];
    frustumBox.GetCorners(corners);
    const MinMaxAABB box(Vector3f(-2, -2, -2), Vector3f(2, 2, 2));
    dynamic_array<Vector3f> points;
    ComputeLightHullPoints(corners, Vector3f(1, 0, 0), box, points);
    ASSERT_FALSE(points.empty());
    bool sawCut = false;
    for (const Vector3f& p : points)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_GE(p[axis], box.m_Min[axis] - 1e-5f);
            EXPECT_LE(p[axis], box.m_Max[axis] + 1e-5f);
        }
        sawCut = sawCut || p.x == 2.0f;
    }
    EXPECT_TRUE(sawCut);

    // A frustum entirely outside the box leaves nothing.
    const MinMaxAABB outside(Vector3f(5, 5, 5), Vector3f(6, 6, 6));
    outside.GetCorners(corners);
    points.resize(3);
    ComputeLightHullPoints(corners, Vector3f(1, 0, 0), box, points);
    EXPECT_TRUE(points.empty());
}
