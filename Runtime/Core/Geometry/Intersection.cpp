/*
 * Tests boxes against boxes, spheres and planes, and rays, segments and points against planes. A
 * box fails a plane test only when it lies entirely behind at least one plane, so a box near a
 * frustum's edge can pass while being outside it. IntersectAABBPlanesArray chooses between a
 * box-by-box loop, four boxes at a time and, with AVX2, eight at a time; these write one byte per
 * box, 1 for not rejected. The batched paths read the box array as packed floats, six per box, and
 * so depend on AABB staying 24 bytes.
 */
#include "Runtime/Core/Geometry/Intersection.h"

#include <cmath>
#include <cstring>

#include "Runtime/Core/Math/SimdLevel.h"

#if VORNA_SIMD_X86
#include <immintrin.h>
#endif

// Touching boxes do not count: centres 0 and 2 on x with extents 1 and 1 compare 2 < 2 and fail.
// Two boxes of zero size never intersect here, even at the same place.
bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        // The comparison is negated rather than reversed so that a NaN coordinate reports no
        // intersection.
        if (!(std::fabs(b.m_Center[i] - a.m_Center[i]) < a.m_Extent[i] + b.m_Extent[i]))
            return false;
    }
    return true;
}

// As IntersectAABBAABB, but shared faces, edges and corners count, so a box of zero size can
// intersect.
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
    // Strict, so a sphere that just touches the box misses, and one of radius 0 misses even with
    // its centre inside.
    return SqrDistanceToAABB(sphere.m_Center, box) < sphere.m_Radius * sphere.m_Radius;
}

using namespace PlaneTestKernel;

bool IntersectAABBPlanesGeneral(const AABB& box, const Plane* planes, int count)
{
    const BoxLanes lanes(box);
    int i = 0;
    // Six planes make one full group here, and the other two go to BehindMaskPartial.
    for (; i + 4 <= count; i += 4)
    {
        if (BehindMask(lanes, LoadPlane(planes[i]), LoadPlane(planes[i + 1]), LoadPlane(planes[i + 2]),
                       LoadPlane(planes[i + 3])))
            return false;
    }
    // The first test keeps BehindMaskPartial, which reads its first plane unconditionally, from
    // running when no plane is left. With count 0 the result is true.
    return i >= count || BehindMaskPartial(lanes, planes + i, count - i) == 0;
}

namespace
{
// The array forms keep each plane broadcast in registers or on the stack; more planes than
// this go box by box.
constexpr int kMaxPlanesOfArrayTest = 16;

// Each plane's a, b, c, d and |a|, |b|, |c| in all four lanes, for four boxes at a time.
struct PlaneSplats
{
    Simd4f a, b, c, d, absA, absB, absC;
};

// Four boxes, one per lane, against the planes: bit k set where box k is behind one.
int BehindMaskOfFour(const float* box, const PlaneSplats* planes, int planeCount)
{
    // Box k's floats start at box + 6k; the last two of each are read alone, so nothing past
    // the fourth box is touched.
    Simd4f cx = Simd4fLoad(box), cy = Simd4fLoad(box + 6), cz = Simd4fLoad(box + 12),
           ex = Simd4fLoad(box + 18);
    // Each load took centre x, y, z and extent x of one box; transposed, each register holds one
    // coordinate of all four boxes.
    Simd4fTranspose(cx, cy, cz, ex);
    const Simd4f pairs01 = Simd4fSet(box[4], box[5], box[10], box[11]);
    const Simd4f pairs23 = Simd4fSet(box[16], box[17], box[22], box[23]);
    // The pairs alternate extent y and z, so the even lanes gather the y's and the odd lanes the
    // z's.
    const Simd4f ey = Simd4fShuffle<0, 2, 0, 2>(pairs01, pairs23),
                 ez = Simd4fShuffle<1, 3, 1, 3>(pairs01, pairs23);
    int behind = 0;
    for (int p = 0; p < planeCount; ++p)
    {
        const PlaneSplats& s = planes[p];
        const Simd4f distance = (s.a * cx + s.b * cy) + (s.c * cz + s.d);
        const Simd4f projectedExtent = (s.absA * ex + s.absB * ey) + s.absC * ez;
        // Results accumulate without an early exit, as one box being behind says nothing about the
        // other three.
        behind |= Simd4fLessMask(distance + projectedExtent, Simd4fZero());
    }
    return behind;
}

// Bit k of a four-box behind mask clear: byte k is 1.
struct VisibleBytesOfFour
{
    // Indexed by the behind mask: mask 5, boxes 0 and 2 behind, gives 0x01000100, which has bytes
    // 1 and 3 set.
    uint32_t bytes[16];

    constexpr VisibleBytesOfFour() : bytes()
    {
        for (int mask = 0; mask < 16; ++mask)
            for (int k = 0; k < 4; ++k)
                if ((mask & (1 << k)) == 0)
                    bytes[mask] |= uint32_t(1) << (8 * k);
    }
};
constexpr VisibleBytesOfFour kVisibleBytesOfFour;

// The caller ensures at least one box and 1 to kMaxPlanesOfArrayTest planes; splats has room for
// no more. The last one to three boxes are tested singly.
void IntersectAABBPlanesArrayBaseline(const AABB* boxes, int count, const Plane* planes, int planeCount,
                                      uint8_t* visible)
{
    PlaneSplats splats[kMaxPlanesOfArrayTest];
    for (int p = 0; p < planeCount; ++p)
    {
        const Plane& plane = planes[p];
        splats[p].a = Simd4fSplat(plane.normal.x);
        splats[p].b = Simd4fSplat(plane.normal.y);
        splats[p].c = Simd4fSplat(plane.normal.z);
        splats[p].d = Simd4fSplat(plane.distance);
        splats[p].absA = Simd4fAbs(splats[p].a);
        splats[p].absB = Simd4fAbs(splats[p].b);
        splats[p].absC = Simd4fAbs(splats[p].c);
    }
    const float* box = &boxes[0].m_Center.x;
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const uint32_t bytes = kVisibleBytesOfFour.bytes[BehindMaskOfFour(box + 6 * i, splats, planeCount)];
        // Byte k reaches visible[i + k] through little-endian order, and memcpy asks no alignment
        // of visible.
        std::memcpy(visible + i, &bytes, 4);
    }
    for (; i < count; ++i)
        visible[i] = IntersectAABBPlanes(boxes[i], planes, planeCount);
}

#if VORNA_SIMD_X86
// Eight boxes at a time, one per lane: the boxes are transposed into their six coordinates
// (boxes 0-3 in the low 128-bit half, 4-7 in the high one) and each plane, broadcast, is tested
// against all eight with BehindMask's arithmetic in its order. Fewer than eight left over go
// through the one-box form, all six planes in the lanes of one register (lanes 6 and 7 zero
// planes, which never reject).
struct FrustumLanesAVX2
{
    __m256 a[kMaxPlanesOfArrayTest], b[kMaxPlanesOfArrayTest], c[kMaxPlanesOfArrayTest],
        d[kMaxPlanesOfArrayTest], absA[kMaxPlanesOfArrayTest], absB[kMaxPlanesOfArrayTest],
        absC[kMaxPlanesOfArrayTest];
    // The six frustum planes in the lanes of one register each, for the boxes left over.
    __m256 planeA, planeB, planeC, planeD, planeAbsA, planeAbsB, planeAbsC;
};

// Box k goes in the low half and box k + 4 in the high one, because the AVX unpacks used later
// work within each 128-bit half.
VORNA_TARGET_AVX2 inline __m256 LoadBoxHalves(const float* low, const float* high)
{
    return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)), _mm_loadu_ps(high), 1);
}

VORNA_TARGET_AVX2 inline __m256 LoadPairHalves(const float* low, const float* high)
{
    // Loads exactly two floats and zeroes the rest, so the read for the eighth box ends at its
    // last float, box + 47.
    const __m128 lowPair = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(low)));
    const __m128 highPair = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(high)));
    return _mm256_insertf128_ps(_mm256_castps128_ps256(lowPair), highPair, 1);
}

// The casts only relabel the bits: working on doubles moves pairs of floats as units.
VORNA_TARGET_AVX2 inline __m256 UnpackLow64(__m256 a, __m256 b)
{
    return _mm256_castpd_ps(_mm256_unpacklo_pd(_mm256_castps_pd(a), _mm256_castps_pd(b)));
}

VORNA_TARGET_AVX2 inline __m256 UnpackHigh64(__m256 a, __m256 b)
{
    return _mm256_castpd_ps(_mm256_unpackhi_pd(_mm256_castps_pd(a), _mm256_castps_pd(b)));
}

// Bit k of the behind mask clear: byte k is 1.
struct VisibleBytesTable
{
    // The eight-box counterpart of VisibleBytesOfFour, indexed by an 8-bit mask; mask 0 gives
    // eight bytes of 1.
    uint64_t bytes[256];

    constexpr VisibleBytesTable() : bytes()
    {
        for (int mask = 0; mask < 256; ++mask)
            for (int k = 0; k < 8; ++k)
                if ((mask & (1 << k)) == 0)
                    bytes[mask] |= uint64_t(1) << (8 * k);
    }
};
constexpr VisibleBytesTable kVisibleBytes;

// FixedCount planes, or planeCount where FixedCount is 0 (the frustum's six unrolled).
template <int FixedCount>
VORNA_TARGET_AVX2 int BehindMaskOfEight(const float* box, const FrustumLanesAVX2& f, int planeCount)
{
    const int count = FixedCount > 0 ? FixedCount : planeCount;
    // Box k's floats start at box + 6k.
    const __m256 r0 = LoadBoxHalves(box, box + 24), r1 = LoadBoxHalves(box + 6, box + 30),
                 r2 = LoadBoxHalves(box + 12, box + 36), r3 = LoadBoxHalves(box + 18, box + 42);
    // In the low half t0 is now cx0 cx1 cy0 cy1 and t1 is cz0 cz1 ex0 ex1, with t2 and t3 the same
    // for boxes 2 and 3. Joining 64-bit halves then completes each coordinate.
    const __m256 t0 = _mm256_unpacklo_ps(r0, r1), t1 = _mm256_unpackhi_ps(r0, r1),
                 t2 = _mm256_unpacklo_ps(r2, r3), t3 = _mm256_unpackhi_ps(r2, r3);
    const __m256 cx = UnpackLow64(t0, t2), cy = UnpackHigh64(t0, t2), cz = UnpackLow64(t1, t3),
                 ex = UnpackHigh64(t1, t3);
    const __m256 q0 = LoadPairHalves(box + 4, box + 28), q1 = LoadPairHalves(box + 10, box + 34),
                 q2 = LoadPairHalves(box + 16, box + 40), q3 = LoadPairHalves(box + 22, box + 46);
    // In the low half u0 is ey0 ey1 ez0 ez1, so only the low unpacks are needed.
    const __m256 u0 = _mm256_unpacklo_ps(q0, q1), u1 = _mm256_unpacklo_ps(q2, q3);
    const __m256 ey = UnpackLow64(u0, u1), ez = UnpackHigh64(u0, u1);
    const __m256 zero = _mm256_setzero_ps();
    __m256 behind = zero;
    for (int p = 0; p < count; ++p)
    {
        const __m256 distance =
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(f.a[p], cx), _mm256_mul_ps(f.b[p], cy)),
                          _mm256_add_ps(_mm256_mul_ps(f.c[p], cz), f.d[p]));
        const __m256 projectedExtent =
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(f.absA[p], ex), _mm256_mul_ps(f.absB[p], ey)),
                          _mm256_mul_ps(f.absC[p], ez));
        // The ordered comparison is false for NaN, so a box with a NaN sum is not rejected by that
        // plane.
        behind =
            _mm256_or_ps(behind, _mm256_cmp_ps(_mm256_add_ps(distance, projectedExtent), zero, _CMP_LT_OQ));
    }
    return _mm256_movemask_ps(behind);
}

// Here the lanes are planes, not boxes, so one set bit is enough to reject the box. It serves just
// the six-plane case, since the plane registers hold no more than the first six planes.
VORNA_TARGET_AVX2 bool IntersectOneBoxAVX2(const float* box, const FrustumLanesAVX2& f)
{
    const __m256 cx = _mm256_broadcast_ss(box), cy = _mm256_broadcast_ss(box + 1),
                 cz = _mm256_broadcast_ss(box + 2), ex = _mm256_broadcast_ss(box + 3),
                 ey = _mm256_broadcast_ss(box + 4), ez = _mm256_broadcast_ss(box + 5);
    const __m256 distance =
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(f.planeA, cx), _mm256_mul_ps(f.planeB, cy)),
                      _mm256_add_ps(_mm256_mul_ps(f.planeC, cz), f.planeD));
    const __m256 projectedExtent =
        _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(f.planeAbsA, ex), _mm256_mul_ps(f.planeAbsB, ey)),
                      _mm256_mul_ps(f.planeAbsC, ez));
    const __m256 behind =
        _mm256_cmp_ps(_mm256_add_ps(distance, projectedExtent), _mm256_setzero_ps(), _CMP_LT_OQ);
    return _mm256_movemask_ps(behind) == 0;
}

VORNA_TARGET_AVX2 void IntersectAABBPlanesArrayAVX2(const AABB* boxes, int count, const Plane* planes,
                                                    int planeCount, uint8_t* visible)
{
    FrustumLanesAVX2 f;
    // Zeroed so that the lanes without a plane hold zero planes, whose sum 0 < 0 is false.
    float lanes[4][8] = {};
    // -0.0f has only its sign bit set, so andnot with it gives the absolute value.
    const __m256 signBit = _mm256_set1_ps(-0.0f);
    for (int p = 0; p < planeCount; ++p)
    {
        const float e[4] = {planes[p].normal.x, planes[p].normal.y, planes[p].normal.z, planes[p].distance};
        // Planes past the sixth stay out of the one-box registers, and the bound also keeps p
        // inside the eight lanes.
        if (p < 6)
            for (int k = 0; k < 4; ++k)
                lanes[k][p] = e[k];
        f.a[p] = _mm256_set1_ps(e[0]);
        f.b[p] = _mm256_set1_ps(e[1]);
        f.c[p] = _mm256_set1_ps(e[2]);
        f.d[p] = _mm256_set1_ps(e[3]);
        f.absA[p] = _mm256_andnot_ps(signBit, f.a[p]);
        f.absB[p] = _mm256_andnot_ps(signBit, f.b[p]);
        f.absC[p] = _mm256_andnot_ps(signBit, f.c[p]);
    }
    f.planeA = _mm256_loadu_ps(lanes[0]);
    f.planeB = _mm256_loadu_ps(lanes[1]);
    f.planeC = _mm256_loadu_ps(lanes[2]);
    f.planeD = _mm256_loadu_ps(lanes[3]);
    f.planeAbsA = _mm256_andnot_ps(signBit, f.planeA);
    f.planeAbsB = _mm256_andnot_ps(signBit, f.planeB);
    f.planeAbsC = _mm256_andnot_ps(signBit, f.planeC);
    const float* box = &boxes[0].m_Center.x;
    int i = 0;
    // Six is the frustum case and gets the fixed-count kernel and the one-box form; other counts
    // use the general kernel and IntersectAABBPlanes.
    if (planeCount == 6)
    {
        for (; i + 8 <= count; i += 8)
        {
            const uint64_t bytes = kVisibleBytes.bytes[BehindMaskOfEight<6>(box + 6 * i, f, 6)];
            std::memcpy(visible + i, &bytes, 8);
        }
        for (; i < count; ++i)
            visible[i] = IntersectOneBoxAVX2(box + 6 * i, f);
        return;
    }
    for (; i + 8 <= count; i += 8)
    {
        const uint64_t bytes = kVisibleBytes.bytes[BehindMaskOfEight<0>(box + 6 * i, f, planeCount)];
        std::memcpy(visible + i, &bytes, 8);
    }
    for (; i < count; ++i)
        visible[i] = IntersectAABBPlanes(boxes[i], planes, planeCount);
}
#endif
} // namespace

// visible must have room for count bytes. It is left untouched when count is 0 or less.
void IntersectAABBPlanesArray(const AABB* boxes, int count, const Plane* planes, int planeCount,
                              uint8_t* visible)
{
    if (count <= 0)
        return;
    // The batched forms keep their planes in arrays of kMaxPlanesOfArrayTest, so a larger count
    // must not reach them.
    if (planeCount <= 0 || planeCount > kMaxPlanesOfArrayTest)
    {
        for (int i = 0; i < count; ++i)
            visible[i] = IntersectAABBPlanes(boxes[i], planes, planeCount);
        return;
    }
#if VORNA_SIMD_X86
    if (GetSimdLevel() >= SimdLevel::AVX2)
        return IntersectAABBPlanesArrayAVX2(boxes, count, planes, planeCount, visible);
#endif
    IntersectAABBPlanesArrayBaseline(boxes, count, planes, planeCount, visible);
}

// planes must hold six planes.
void IntersectAABBFrustumArray(const AABB* boxes, int count, const Plane* planes, uint8_t* visible)
{
    IntersectAABBPlanesArray(boxes, count, planes, 6, visible);
}

bool IntersectAABBPlanesMasked(const AABB& box, const Plane* planes, unsigned mask)
{
    // 63 is bits 0 to 5, the complete frustum, which has a form without branches between its
    // groups.
    if (mask == 63)
        return IntersectAABBSixPlanes(box, planes);

    const BoxLanes lanes(box);
    // Bit i selects plane i; at most 32 planes, and none past the highest set bit is read.
    for (int group = 0; group < 8 && mask != 0; ++group, mask >>= 4)
    {
        // Mask 0x21 selects planes 0 and 5: group 0 sees 1, then group 1 sees 2, which is planes[4
        // + 1]. An empty group is skipped, and a mask of 0 returns true.
        const unsigned groupMask = mask & 15u;
        if (groupMask && BehindMaskSelected(lanes, planes + group * 4, groupMask))
            return false;
    }
    return true;
}

bool IntersectAABBPlanesCount(const Plane* planes, int count, const AABB& box)
{
    unsigned mask;
    // Count 3 gives mask 7. Counts from 32 up are handled apart because shifting a 32-bit value by
    // 32 is undefined; the mask then covers the first 32 planes.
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

// t is in multiples of direction's length, and a plane can be hit from either side. From (0, 5, 0)
// along (0, -1, 0) the plane y = 0 gives den = -1 and t = 5.
bool IntersectRayPlane(const Vector3f& origin, const Vector3f& direction, const Plane& plane, float& t)
{
    const float den = Dot(direction, plane.normal);
    // A nearly parallel ray returns before t is written, whereas a plane behind the origin returns
    // false with t set to a value of 0 or less.
    if (std::fabs(den) < 1e-6f)
        return false;
    t = (-Dot(origin, plane.normal) - plane.distance) / den;
    return t > 0.0f;
}

bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& outPoint)
{
    const Vector3f dir = b - a;
    const float den = Dot(dir, plane.normal);
    // dir is not normalised, so the threshold also turns away very short segments.
    if (std::fabs(den) < 1e-6f)
        return false;
    const float t = (-Dot(a, plane.normal) - plane.distance) / den;
    // Both ends count as hits. From y = 3 to y = -1 the plane y = 0 gives t = -3 / -4 = 0.75;
    // outPoint is written only on a hit.
    if (t < 0.0f || t > 1.0f)
        return false;
    outPoint = a + dir * t;
    return true;
}

// Considers just the planes the point is behind and returns the smallest depth as a positive
// number: distances -5, -2 and 4 give 2. In front of or on all planes, or with no planes, the
// result is 0.
float DistanceBehindNearestPlane(const Vector3f& point, const Plane* planes, int count)
{
    bool behind = false;
    float nearest = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const float d = planes[i].GetDistanceToPoint(point);
        // The flag lets the first negative distance in, as no negative d exceeds the starting 0.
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
    // The cross product's length is the parallelogram's area: legs 3 and 4 at a right angle give
    // 12, halved to 6. Collinear points give 0, up to rounding.
    return 0.5f * Magnitude(Cross(b - a, c - a));
}
