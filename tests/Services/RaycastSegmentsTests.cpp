/*
 * Checks the bounding box around a set of segments and the test of one segment against a list of
 * boxes. Both are plain functions without shared state, so the cases are independent of each
 * other.
 */
#include "Runtime/Services/RaycastSegments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(RaycastSegments, BoundsOfSegmentsAndOfNone)
{
    // With no segments the box is inverted, its minimum at plus infinity and its maximum at minus
    // infinity, so that any point would extend it correctly.
    const SegmentsBounds empty = CalcSegmentsBounds({});
    EXPECT_TRUE(std::isinf(empty.min.x) && empty.min.x > 0);
    EXPECT_TRUE(std::isinf(empty.max.z) && empty.max.z < 0);

    std::vector<RaycastSegment> segments = {
        {1, Vector3f(0, 0, 0), Vector3f(1, -2, 3)},
        {2, Vector3f(-4, 5, 1), Vector3f(2, 0, -6)},
    };
    const SegmentsBounds bounds = CalcSegmentsBounds(segments);
    // Each component is chosen on its own from all four end points: -4 is a start, -2 and -6 are
    // ends of different segments.
    EXPECT_EQ(bounds.min, Vector3f(-4, -2, -6));
    EXPECT_EQ(bounds.max, Vector3f(2, 5, 3));
}

TEST(RaycastSegments, OverlapWithBoxes)
{
    // Boxes are given as centre and half size, so along x the first covers 9 to 11 and the second
    // 2 to 4.
    const AABB boxes[] = {
        AABB(Vector3f(10, 0, 0), Vector3f(1, 1, 1)),
        AABB(Vector3f(3, 0, 0), Vector3f(1, 1, 1)),
    };
    struct Row
    {
        const char* name;
        RaycastSegment segment;
        // How many boxes from the front of the array are looked at. The same segment overlaps with
        // 2 and not with 1, and 0 gives false even for a segment through both boxes.
        int count;
        bool overlaps;
    } rows[] = {
        {"no boxes", {0, Vector3f(0, 0, 0), Vector3f(20, 0, 0)}, 0, false},
        {"crosses the second box", {0, Vector3f(0, 0, 0), Vector3f(2.5f, 0, 0)}, 2, true},
        {"second box not among the first", {0, Vector3f(0, 0, 0), Vector3f(2.5f, 0, 0)}, 1, false},
        {"touches a face", {0, Vector3f(0, 0, 0), Vector3f(2, 0, 0)}, 2, true},
        {"stops short", {0, Vector3f(0, 0, 0), Vector3f(1.9f, 0, 0)}, 2, false},
        {"zero length inside", {0, Vector3f(3, 0.5f, 0), Vector3f(3, 0.5f, 0)}, 2, true},
        {"zero length outside", {0, Vector3f(6, 0, 0), Vector3f(6, 0, 0)}, 2, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SegmentOverlapsAnyBox(row.segment, boxes, row.count), row.overlaps);
    }
}
