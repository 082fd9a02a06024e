/*
 * Tests the short list of wall segments kept around an agent. It checks that the list stays sorted
 * and bounded, and that an edge to a polygon excluded by the filter counts as a wall.
 */
#include "Runtime/Navigation/Crowd/LocalBoundary.h"
#include "tests/Navigation/NavMeshTestMeshes.h"

#include <gtest/gtest.h>

#include <cfloat>

TEST(LocalBoundary, KeepsTheEightNearestSegments)
{
    LocalBoundary boundary;
    boundary.Reset();
    const float points[6] = {0, 0, 0, 1, 0, 0};
    for (int i = 0; i < 8; ++i)
        boundary.AddSegment((float)(i + 1), points);
    // The list is full and 20 is farther than its last entry, so it is dropped. The 0.5 added next
    // goes to the front and pushes out 8, leaving 7 last.
    boundary.AddSegment(20.0f, points);
    ASSERT_EQ(boundary.count, 8);
    EXPECT_EQ(boundary.segments[7].distance, 8.0f);
    boundary.AddSegment(0.5f, points);
    ASSERT_EQ(boundary.count, 8);
    EXPECT_EQ(boundary.segments[0].distance, 0.5f);
    EXPECT_EQ(boundary.segments[7].distance, 7.0f);
}

TEST(LocalBoundary, PortalsIntoExcludedPolygonsAreWalls)
{
    NavMeshPtr mesh = LoadTestNavMesh("tile-size 8\narea 4 0 8 8 3\n");
    NavMeshQueryPtr query = MakeTestQuery(*mesh);
    const float pos[3] = {3.5f, 0, 4.5f};
    const dtRef ref = TestPolyAt(*query, pos[0], 0, pos[2]);
    LocalBoundary boundary;
    boundary.Reset();
    dtQueryFilter filter;
    boundary.Update(ref, pos, 1.0f, *query, filter);
    EXPECT_EQ(boundary.count, 0);
    // Clears the bit of area 3, which covers x from 4 on.
    filter.includeFlags = ~(1u << 3);
    boundary.Update(ref, pos, 1.0f, *query, filter);
    ASSERT_GE(boundary.count, 1);
    EXPECT_FLOAT_EQ(boundary.segments[0].points[0], 4.0f);
    // Distances are squared: the wall at x 4 is 0.5 away from 3.5, which gives 0.25.
    EXPECT_FLOAT_EQ(boundary.segments[0].distance, 0.25f);

    // A zero polygon reference empties the list and invalidates its centre.
    boundary.Update(0, pos, 1.0f, *query, filter);
    EXPECT_EQ(boundary.count, 0);
    EXPECT_EQ(boundary.centre[0], FLT_MAX);
}
