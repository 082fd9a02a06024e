/*
 * Checks the tests between boxes, spheres, planes, rays and segments, with much of the weight on
 * shapes that just touch. Testing a box against planes comes in several forms: a plain list, a
 * masked list, a counted list and arrays of boxes. Rows written by hand pin the answers of the
 * single-box forms, which then serve as the reference for the array forms at each SIMD level the
 * machine supports. Random boxes widen that comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Math/SimdLevel.h"

TEST(Intersection, BoxBox)
{
    struct Row
    {
        const char* name;
        Vector3f offset;
        bool strict, inclusive;
    };
    // Both boxes have extent 1, so they touch when the offset on an axis is exactly 2. The strict
    // form rejects that and the inclusive form accepts it. One separated axis is enough to reject,
    // as the last row shows with 3 on y.
    const Row rows[] = {
        {"overlapping", Vector3f(1.5f, 0, 0), true, true},
        {"touching on x", Vector3f(2, 0, 0), false, true},
        {"touching on z, negative", Vector3f(0, 0, -2), false, true},
        {"apart", Vector3f(2.5f, 0, 0), false, false},
        {"apart on y only", Vector3f(0.5f, 3, 0.5f), false, false},
    };
    const AABB a(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const AABB b(row.offset, Vector3f(1, 1, 1));
        EXPECT_EQ(row.strict, IntersectAABBAABB(a, b));
        EXPECT_EQ(row.inclusive, IntersectAABBAABBInclusive(a, b));
    }
}

TEST(Intersection, BoxSphere)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    EXPECT_TRUE(IntersectAABBSphere(box, Sphere(Vector3f(0, 0, 0), 0.1f)));
    // The nearest point of the box is at x = 1, so the distance is 1.5, within the radius of 2.
    EXPECT_TRUE(IntersectAABBSphere(box, Sphere(Vector3f(2.5f, 0, 0), 2.0f)));
    EXPECT_FALSE(IntersectAABBSphere(box, Sphere(Vector3f(3, 0, 0), 2.0f))); // exactly touching
    // The gap on each axis is only 1, less than the radius, so a test of each axis by itself would
    // accept this. The combined distance of 1.732 is what rejects it.
    EXPECT_FALSE(IntersectAABBSphere(box, Sphere(Vector3f(2, 2, 2), 1.7f))); // corner at sqrt(3)
    EXPECT_TRUE(IntersectAABBSphere(box, Sphere(Vector3f(2, 2, 2), 1.74f)));
}

TEST(Intersection, BoxPlanes)
{
    // A box from 0 to 2 on x, tested against planes x >= k (normal +x, distance -k).
    const AABB box(Vector3f(1, 0, 0), Vector3f(1, 1, 1));
    struct Row
    {
        const char* name;
        Plane plane;
        bool expected;
    };
    // A box is rejected only when it lies wholly behind the plane. For the tilted row the centre
    // is at 0.6 - 5 = -4.4 and the extent reaches 0.6 + 0.8 = 1.4 along the normal, so even the
    // nearest corner is at -3. When the sum is exactly 0, as in the touching row, the box is kept.
    const Row rows[] = {
        {"fully in front", Plane(1, 0, 0, 1), true},
        {"straddling", Plane(1, 0, 0, -1), true},
        {"touching from behind", Plane(1, 0, 0, -2), true},
        {"just behind", Plane(1, 0, 0, -2.001f), false},
        {"behind a tilted plane", Plane(0.6f, 0.8f, 0, -5), false},
        {"negative normal", Plane(-1, 0, 0, -0.5f), false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The three forms must agree for a single plane; mask 1 selects plane 0.
        EXPECT_EQ(row.expected, IntersectAABBPlanes(box, &row.plane, 1));
        EXPECT_EQ(row.expected, IntersectAABBPlanesMasked(box, &row.plane, 1u));
        EXPECT_EQ(row.expected, IntersectAABBPlanesCount(&row.plane, 1, box));
    }
    // With no planes nothing can reject the box, and the null pointer must not be read for a zero
    // or negative count.
    EXPECT_TRUE(IntersectAABBPlanes(box, nullptr, 0));
    EXPECT_TRUE(IntersectAABBPlanesCount(nullptr, -2, box));
}

TEST(Intersection, FrustumArrayMatchesTheBoxTestAtEveryLevel)
{
    // A box-shaped frustum from -10 to 10 on each axis, one plane tilted.
    Plane planes[6] = {Plane(1, 0, 0, 10),  Plane(-1, 0, 0, 10), Plane(0, 1, 0, 10),
                       Plane(0, -1, 0, 10), Plane(0, 0, 1, 10),  Plane(0.6f, 0, -0.8f, 10)};
    // The box at z = 30 passes the five axis planes, since none of them limits +z, but the tilted
    // plane puts it at -24 + 10 + 1.4 = -12.6.
    std::vector<AABB> boxes = {
        AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)),       // inside
        AABB(Vector3f(-11, 0, 0), Vector3f(1, 1, 1)),     // touching the left plane from behind
        AABB(Vector3f(-11.01f, 0, 0), Vector3f(1, 1, 1)), // just behind it
        AABB(Vector3f(0, 0, 30), Vector3f(1, 1, 1)),      // behind the tilted plane only
        AABB(Vector3f(0, 0, 0), Vector3f(100, 100, 100)), // around the whole frustum
        AABB(Vector3f(std::numeric_limits<float>::quiet_NaN(), 0, 0), Vector3f(1, 1, 1)), // never behind
        AABB(Vector3f(0, -12, 0), Vector3f(0, 0, 0)), // a point behind the bottom plane
    };
    // Answers for the seven boxes above, in order. They catch an error that the single and array
    // forms share. The NaN box is kept because comparisons with NaN are false, so a SIMD path must
    // reject on "less than zero" and not keep on "at least zero".
    const std::vector<uint8_t> named = {1, 1, 0, 0, 1, 1, 0};
    std::mt19937 random(17);
    std::uniform_real_distribution<float> place(-20, 20), size(0, 4);
    for (int i = 0; i < 200; ++i)
        boxes.push_back(AABB(Vector3f(place(random), place(random), place(random)),
                             Vector3f(size(random), size(random), size(random))));
    for (SimdLevel level : {SimdLevel::SSE2, SimdLevel::SSE41, SimdLevel::AVX2})
    {
        // Levels are ordered, and running one above what the CPU supports would execute
        // instructions it lacks.
        if (level > GetSupportedSimdLevel())
            continue;
        SCOPED_TRACE(GetSimdLevelName(level));
        // The level is tied to this object's scope, so it has to be a named local that lasts
        // through the loops below.
        const ScopedSimdLevel scoped(level);
        // Around the blocks of eight and their tails.
        for (int count : {1, 7, 8, 9, 16, int(boxes.size())})
        {
            SCOPED_TRACE(count);
            // The fill value 7 is neither 0 nor 1, so a skipped slot and a write into the extra
            // last slot both show up.
            std::vector<uint8_t> visible(size_t(count) + 1, 7);
            IntersectAABBFrustumArray(boxes.data(), count, planes, visible.data());
            for (int i = 0; i < count; ++i)
            {
                EXPECT_EQ(IntersectAABBFrustum(boxes[size_t(i)], planes), visible[size_t(i)] != 0) << i;
                EXPECT_LE(visible[size_t(i)], 1) << i;
                // Only the first seven boxes have answers written by hand; the random ones are
                // checked against the single-box form alone.
                if (size_t(i) < named.size())
                {
                    EXPECT_EQ(named[size_t(i)], visible[size_t(i)]) << i;
                }
            }
            EXPECT_EQ(7, visible[size_t(count)]); // nothing past the last box
        }
        // A zero or negative count must leave the output as it was.
        std::vector<uint8_t> untouched(1, 7);
        IntersectAABBFrustumArray(boxes.data(), 0, planes, untouched.data());
        IntersectAABBFrustumArray(boxes.data(), -1, planes, untouched.data());
        EXPECT_EQ(7, untouched[0]);
    }
}

TEST(Intersection, PlanesArrayMatchesTheBoxTestForAnyPlaneCount)
{
    // Up to seventeen planes (past the array form's sixteen, which goes box by box): the six
    // of a box from -10 to 10, then tilted ones.
    std::vector<Plane> planes = {Plane(1, 0, 0, 10),  Plane(-1, 0, 0, 10), Plane(0, 1, 0, 10),
                                 Plane(0, -1, 0, 10), Plane(0, 0, 1, 10),  Plane(0, 0, -1, 10)};
    // This adds eleven planes. Their normals have unit length, as 0.36 * (cos^2 + sin^2) + 0.64 =
    // 1, and their distances cycle through 9, 8 and 7.
    for (int i = 0; planes.size() < 17; ++i)
    {
        const float angle = 0.7f * float(i);
        planes.push_back(Plane(0.6f * std::cos(angle), 0.8f, 0.6f * std::sin(angle), 9.0f - float(i % 3)));
    }
    std::mt19937 random(23);
    std::uniform_real_distribution<float> place(-20, 20), size(0, 4);
    std::vector<AABB> boxes;
    for (int i = 0; i < 75; ++i)
        boxes.push_back(AABB(Vector3f(place(random), place(random), place(random)),
                             Vector3f(size(random), size(random), size(random))));
    // The NaN box comes last, so only the full count of 76 reaches it.
    boxes.push_back(AABB(Vector3f(0, std::numeric_limits<float>::quiet_NaN(), 0), Vector3f(1, 1, 1)));
    for (SimdLevel level : {SimdLevel::SSE2, SimdLevel::SSE41, SimdLevel::AVX2})
    {
        if (level > GetSupportedSimdLevel())
            continue;
        SCOPED_TRACE(GetSimdLevelName(level));
        const ScopedSimdLevel scoped(level);
        // The counts fall on and just past a group of four planes (4 and 5) and the limit of
        // sixteen (16 and 17), with zero planes as the case that accepts everything.
        for (int planeCount : {0, 1, 4, 5, 6, 7, 10, 16, 17})
        {
            SCOPED_TRACE(planeCount);
            int rejected = 0;
            for (int count : {3, 9, int(boxes.size())})
            {
                std::vector<uint8_t> visible(size_t(count) + 1, 7);
                IntersectAABBPlanesArray(boxes.data(), count, planes.data(), planeCount, visible.data());
                for (int i = 0; i < count; ++i)
                {
                    // The result is turned into 1 or 0 so that the output byte has to match
                    // exactly, not merely be nonzero.
                    EXPECT_EQ(IntersectAABBPlanes(boxes[size_t(i)], planes.data(), planeCount) ? 1 : 0,
                              visible[size_t(i)])
                        << count << " " << i;
                    rejected += visible[size_t(i)] == 0;
                }
                EXPECT_EQ(7, visible[size_t(count)]);
            }
            // Zero planes can't reject a box, so the count is only checked for the other cases.
            if (planeCount > 0)
            {
                EXPECT_GT(rejected, 0); // the table tests both outcomes
            }
        }
    }
}

TEST(Intersection, PlaneMasksAndCounts)
{
    // 32 planes that all accept the box, with one rejecting plane dropped in at index k.
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    const Plane pass(0, 1, 0, 10);
    // The top of the box is at y = 1, which this plane puts at 1 - 10 = -9, well behind it.
    const Plane reject(0, 1, 0, -10);
    // All 32 planes are rewritten on each call, so no rejecting plane is left over from an earlier
    // case.
    auto planesRejectingAt = [&](int k, Plane out[32])
    {
        for (int i = 0; i < 32; ++i)
            out[i] = i == k ? reject : pass;
    };
    Plane planes[32];

    planesRejectingAt(5, planes);
    EXPECT_FALSE(IntersectAABBPlanesCount(planes, 6, box));
    EXPECT_TRUE(IntersectAABBPlanesCount(planes, 3, box)); // only planes 0..2
    // The frustum form reads six planes, so index 5 is the last one it can see.
    EXPECT_FALSE(IntersectAABBFrustum(box, planes));
    // 0x1F selects planes 0 to 4 and 0x20 selects plane 5 alone.
    EXPECT_TRUE(IntersectAABBPlanesMasked(box, planes, 0x1Fu)); // plane 5 skipped
    EXPECT_FALSE(IntersectAABBPlanesMasked(box, planes, 0x20u));

    // The top bit of the mask: the walk must reach plane 31 and stop there.
    planesRejectingAt(31, planes);
    EXPECT_FALSE(IntersectAABBPlanesMasked(box, planes, 0x80000000u));
    EXPECT_FALSE(IntersectAABBPlanesCount(planes, 32, box));
    EXPECT_FALSE(IntersectAABBPlanesCount(planes, 1000, box)); // at most 32 planes are read
    // This mask selects every plane except 31, and the empty mask below selects none, so both
    // accept the box.
    EXPECT_TRUE(IntersectAABBPlanesMasked(box, planes, 0x7FFFFFFFu));
    EXPECT_TRUE(IntersectAABBPlanesMasked(box, planes, 0u));

    // Plane sets go four at a time with a partial last group: the rejecting plane counts
    // exactly when it is among the first count planes, wherever the groups split.
    for (int count = 0; count <= 13; ++count)
        for (int k = 0; k < 13; ++k)
        {
            SCOPED_TRACE(testing::Message() << "count " << count << " rejecting plane " << k);
            planesRejectingAt(k, planes);
            // For k = 4, a count of 4 stops before the rejecting plane and accepts, while a count
            // of 5 reaches it as the only plane of the second group.
            EXPECT_EQ(k >= count, IntersectAABBPlanes(box, planes, count));
            EXPECT_EQ(k >= count, IntersectAABBPlanesCount(planes, count, box));
        }
}

TEST(Intersection, RayAndSegmentAgainstPlane)
{
    const Plane ground(0, 1, 0, 0);
    // The value 42 shows whether t was written. A plane behind the ray still sets t, to -2, while
    // a parallel ray leaves it alone, so a caller must go by the return value.
    float t = 42.0f;
    EXPECT_TRUE(IntersectRayPlane(Vector3f(0, 2, 0), Vector3f(0, -1, 0), ground, t));
    EXPECT_EQ(2.0f, t);
    EXPECT_FALSE(IntersectRayPlane(Vector3f(0, 2, 0), Vector3f(0, 1, 0), ground, t)); // plane behind
    EXPECT_EQ(-2.0f, t);
    t = 42.0f;
    EXPECT_FALSE(IntersectRayPlane(Vector3f(0, 2, 0), Vector3f(1, 0, 0), ground, t)); // parallel
    EXPECT_EQ(42.0f, t);

    struct Row
    {
        const char* name;
        Vector3f a, b;
        bool expected;
        Vector3f point;
    };
    // Both ends of the segment count as hits. The crossing row goes from y = -1 to y = 3 and meets
    // the plane at t = 1 / 4. A segment lying in the plane is parallel to it and counts as a miss,
    // although all its points are on the plane.
    const Row rows[] = {
        {"crossing", Vector3f(1, -1, 0), Vector3f(1, 3, 0), true, Vector3f(1, 0, 0)},
        {"starting on the plane (t = 0)", Vector3f(2, 0, 0), Vector3f(2, 5, 0), true, Vector3f(2, 0, 0)},
        {"ending on the plane (t = 1)", Vector3f(0, 5, 3), Vector3f(0, 0, 3), true, Vector3f(0, 0, 3)},
        {"short of the plane", Vector3f(0, 5, 0), Vector3f(0, 1, 0), false, Vector3f()},
        {"lying in the plane", Vector3f(0, 0, 0), Vector3f(4, 0, 0), false, Vector3f()},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // On a miss the output point must keep this starting value.
        Vector3f point(7, 7, 7);
        EXPECT_EQ(row.expected, IntersectSegmentPlane(row.a, row.b, ground, point));
        EXPECT_EQ(row.expected ? row.point : Vector3f(7, 7, 7), point);
    }
}

TEST(Intersection, DistanceBehindNearestPlaneAndTriangleArea)
{
    // The point is 3 behind the first plane and 1 behind the second.
    const Plane planes[3] = {Plane(1, 0, 0, -3), Plane(0, 1, 0, -1), Plane(0, 0, 1, 5)};
    EXPECT_EQ(1.0f, DistanceBehindNearestPlane(Vector3f(0, 0, 0), planes, 3));
    EXPECT_EQ(3.0f, DistanceBehindNearestPlane(Vector3f(0, 0, 0), planes, 1));
    EXPECT_EQ(0.0f, DistanceBehindNearestPlane(Vector3f(5, 5, 0), planes, 3));
    EXPECT_EQ(0.0f, DistanceBehindNearestPlane(Vector3f(0, 0, 0), planes, 0));

    // Half of 3 * 4 is 6; the three points below lie on one line, so their area is 0.
    EXPECT_EQ(6.0f, TriangleArea(Vector3f(0, 0, 0), Vector3f(3, 0, 0), Vector3f(0, 4, 0)));
    EXPECT_EQ(0.0f, TriangleArea(Vector3f(0, 0, 0), Vector3f(1, 1, 1), Vector3f(2, 2, 2)));
}
