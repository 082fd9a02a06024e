#include "Runtime/Core/Geometry/Intersection.h"

#include <cmath>

#include "Runtime/Core/Math/SimdLevel.h"

#if VORNA_SIMD_X86
#include <immintrin.h>
#endif

bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!(std::fabs(b.m_Center[i] - a.m_Center[i]) < a.m_Extent[i] + b.m_Extent[i]))
            return false;
    }
    return true;
}

bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!(std::fabs(b.m_Center[i] - a.m_Center[i]) <= a.m_Extent[i] + b.m_Extent[i]))
            return false;
    }
    return true;
}

bool IntersectAABBSphere(const AABB& box, const Sphere& sphere)
{
    return SqrDistanceToAABB(sphere.m_Center, box) < sphere.m_Radius * sphere.m_Radius;
}

using namespace PlaneTestKernel;

bool IntersectAABBPlanesGeneral(const AABB& box, const Plane* planes, int count)
{
    const BoxLanes lanes(box);
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        if (BehindMask(lanes, LoadPlane(planes[i]), LoadPlane(planes[i + 1]), LoadPlane(planes[i + 2]),
                       LoadPlane(planes[i + 3])))
            return false;
    }
    return i >= count || BehindMaskPartial(lanes, planes + i, count - i) == 0;
}

namespace
{
// Four planes as lanes, transposed once per array: the a, b, c and d's and the normals' absolute
// values. Each box then costs BehindMask's arithmetic, in its order, without the transpose.
struct PlaneGroupLanes
{
    Simd4f a, b, c, d, absA, absB, absC;

    PlaneGroupLanes(Simd4f p0, Simd4f p1, Simd4f p2, Simd4f p3)
    {
        Simd4fTranspose(p0, p1, p2, p3);
        a = p0;
        b = p1;
        c = p2;
        d = p3;
        absA = Simd4fAbs(a);
        absB = Simd4fAbs(b);
        absC = Simd4fAbs(c);
    }

    int BehindMask(const BoxLanes& box) const
    {
        const Simd4f distance = (a * box.cx + b * box.cy) + (c * box.cz + d);
        const Simd4f projectedExtent = (absA * box.ex + absB * box.ey) + absC * box.ez;
        return Simd4fLessMask(distance + projectedExtent, Simd4fZero());
    }
};

void IntersectAABBFrustumArrayBaseline(const AABB* boxes, int count, const Plane* planes, uint8_t* visible)
{
    const Simd4f zero = Simd4fZero();
    const PlaneGroupLanes first(LoadPlane(planes[0]), LoadPlane(planes[1]), LoadPlane(planes[2]),
                                LoadPlane(planes[3]));
    const PlaneGroupLanes second(LoadPlane(planes[4]), LoadPlane(planes[5]), zero, zero);
    for (int i = 0; i < count; ++i)
    {
        const BoxLanes lanes(boxes[i]);
        visible[i] = (first.BehindMask(lanes) | second.BehindMask(lanes)) == 0;
    }
}

#if VORNA_SIMD_X86
// All six planes in the lanes of one 256-bit register (lanes 6 and 7 zero planes, which never
// reject); each box coordinate is broadcast straight from memory.
VORNA_TARGET_AVX2 void IntersectAABBFrustumArrayAVX2(const AABB* boxes, int count, const Plane* planes,
                                                     uint8_t* visible)
{
    float lanes[4][8] = {};
    for (int p = 0; p < 6; ++p)
    {
        lanes[0][p] = planes[p].normal.x;
        lanes[1][p] = planes[p].normal.y;
        lanes[2][p] = planes[p].normal.z;
        lanes[3][p] = planes[p].distance;
    }
    const __m256 signBit = _mm256_set1_ps(-0.0f);
    const __m256 a = _mm256_loadu_ps(lanes[0]), b = _mm256_loadu_ps(lanes[1]), c = _mm256_loadu_ps(lanes[2]),
                 d = _mm256_loadu_ps(lanes[3]);
    const __m256 absA = _mm256_andnot_ps(signBit, a), absB = _mm256_andnot_ps(signBit, b),
                 absC = _mm256_andnot_ps(signBit, c);
    const __m256 zero = _mm256_setzero_ps();
    for (int i = 0; i < count; ++i)
    {
        const float* box = &boxes[i].m_Center.x;
        const __m256 cx = _mm256_broadcast_ss(box), cy = _mm256_broadcast_ss(box + 1),
                     cz = _mm256_broadcast_ss(box + 2), ex = _mm256_broadcast_ss(box + 3),
                     ey = _mm256_broadcast_ss(box + 4), ez = _mm256_broadcast_ss(box + 5);
        const __m256 distance = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(a, cx), _mm256_mul_ps(b, cy)),
                                              _mm256_add_ps(_mm256_mul_ps(c, cz), d));
        const __m256 projectedExtent = _mm256_add_ps(
            _mm256_add_ps(_mm256_mul_ps(absA, ex), _mm256_mul_ps(absB, ey)), _mm256_mul_ps(absC, ez));
        const __m256 behind = _mm256_cmp_ps(_mm256_add_ps(distance, projectedExtent), zero, _CMP_LT_OQ);
        visible[i] = _mm256_movemask_ps(behind) == 0;
    }
}
#endif
} // namespace

void IntersectAABBFrustumArray(const AABB* boxes, int count, const Plane* planes, uint8_t* visible)
{
    if (count <= 0)
        return;
#if VORNA_SIMD_X86
    if (GetSimdLevel() >= SimdLevel::AVX2)
        return IntersectAABBFrustumArrayAVX2(boxes, count, planes, visible);
#endif
    IntersectAABBFrustumArrayBaseline(boxes, count, planes, visible);
}

bool IntersectAABBPlanesMasked(const AABB& box, const Plane* planes, unsigned mask)
{
    if (mask == 63)
        return IntersectAABBSixPlanes(box, planes);

    const BoxLanes lanes(box);
    // Bit i selects plane i; at most 32 planes, and none past the highest set bit is read.
    for (int group = 0; group < 8 && mask != 0; ++group, mask >>= 4)
    {
        const unsigned groupMask = mask & 15u;
        if (groupMask && BehindMaskSelected(lanes, planes + group * 4, groupMask))
            return false;
    }
    return true;
}

bool IntersectAABBPlanesCount(const Plane* planes, int count, const AABB& box)
{
    unsigned mask;
    if (count == 6)
        mask = 63;
    else if (count <= 0)
        mask = 0;
    else if (count >= 32)
        mask = 0xFFFFFFFFu;
    else
        mask = (1u << count) - 1u;
    return IntersectAABBPlanesMasked(box, planes, mask);
}

bool IntersectRayPlane(const Vector3f& origin, const Vector3f& direction, const Plane& plane, float& t)
{
    const float den = Dot(direction, plane.normal);
    if (std::fabs(den) < 1e-6f)
        return false;
    t = (-Dot(origin, plane.normal) - plane.distance) / den;
    return t > 0.0f;
}

bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& outPoint)
{
    const Vector3f dir = b - a;
    const float den = Dot(dir, plane.normal);
    if (std::fabs(den) < 1e-6f)
        return false;
    const float t = (-Dot(a, plane.normal) - plane.distance) / den;
    if (t < 0.0f || t > 1.0f)
        return false;
    outPoint = a + dir * t;
    return true;
}

float DistanceBehindNearestPlane(const Vector3f& point, const Plane* planes, int count)
{
    bool behind = false;
    float nearest = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const float d = planes[i].GetDistanceToPoint(point);
        if (d < 0.0f && (!behind || d > nearest))
        {
            nearest = d;
            behind = true;
        }
    }
    return behind ? -nearest : 0.0f;
}

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return 0.5f * Magnitude(Cross(b - a, c - a));
}
