#pragma once

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/Internal/Simd4f.h"

// Box-against-planes tests, four planes at a time in the lanes of a Simd4f. There is no early
// exit inside a group, so the six-plane frustum test has no data-dependent branch. Inline so
// that culling loops keep the box and plane loads in registers.
namespace PlaneTestKernel
{
// The box's centre and extent, each coordinate in all four lanes.
struct BoxLanes
{
    Simd4f cx, cy, cz, ex, ey, ez;

    explicit BoxLanes(const AABB& box)
        : cx(Simd4fSplat(box.m_Center.x)), cy(Simd4fSplat(box.m_Center.y)), cz(Simd4fSplat(box.m_Center.z)),
          ex(Simd4fSplat(box.m_Extent.x)), ey(Simd4fSplat(box.m_Extent.y)), ez(Simd4fSplat(box.m_Extent.z))
    {
    }
};

// Four planes at once: bit i is set where the box lies entirely behind plane i, that is
// n . centre + d + |n| . extent < 0. A zero plane (the padding) never rejects.
inline int BehindMask(const BoxLanes& box, Simd4f p0, Simd4f p1, Simd4f p2, Simd4f p3)
{
    Simd4fTranspose(p0, p1, p2, p3); // p0 = the a's, p1 the b's, p2 the c's, p3 the d's
    const Simd4f distance = (p0 * box.cx + p1 * box.cy) + (p2 * box.cz + p3);
    const Simd4f projectedExtent = (Simd4fAbs(p0) * box.ex + Simd4fAbs(p1) * box.ey) + Simd4fAbs(p2) * box.ez;
    return Simd4fLessMask(distance + projectedExtent, Simd4fZero());
}

inline Simd4f LoadPlane(const Plane& p)
{
    return Simd4fLoad(&p.normal.x);
}

// Planes [first, first + count), count 1..4, padded with zero planes.
inline int BehindMaskPartial(const BoxLanes& box, const Plane* planes, int count)
{
    const Simd4f zero = Simd4fZero();
    return BehindMask(box, LoadPlane(planes[0]), count > 1 ? LoadPlane(planes[1]) : zero,
                      count > 2 ? LoadPlane(planes[2]) : zero, count > 3 ? LoadPlane(planes[3]) : zero);
}

// Planes whose bit in groupMask (bits 0..3) is clear are neither read nor tested.
inline int BehindMaskSelected(const BoxLanes& box, const Plane* planes, unsigned groupMask)
{
    const Simd4f zero = Simd4fZero();
    return BehindMask(
        box, (groupMask & 1) ? LoadPlane(planes[0]) : zero, (groupMask & 2) ? LoadPlane(planes[1]) : zero,
        (groupMask & 4) ? LoadPlane(planes[2]) : zero, (groupMask & 8) ? LoadPlane(planes[3]) : zero);
}

// The six frustum planes without a branch between the two groups.
inline bool IntersectAABBSixPlanes(const AABB& box, const Plane* planes)
{
    const BoxLanes lanes(box);
    const Simd4f zero = Simd4fZero();
    const int behind = BehindMask(lanes, LoadPlane(planes[0]), LoadPlane(planes[1]), LoadPlane(planes[2]),
                                  LoadPlane(planes[3])) |
                       BehindMask(lanes, LoadPlane(planes[4]), LoadPlane(planes[5]), zero, zero);
    return behind == 0;
}
} // namespace PlaneTestKernel
