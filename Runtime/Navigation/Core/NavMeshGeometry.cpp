/*
 * Answers distance, containment, clipping and overlap questions on x-z polygons, and finds closest
 * points and heights on triangles. The routines keep no state and hand results back through their
 * arguments. Polygon loops pair vertex i with its predecessor j, so results kept per edge are
 * numbered by j, the vertex where the edge starts. intersectSegmentPoly2D and pointInConvexPoly
 * read the sign of a cross product and need the winding in which inside points give zero or more;
 * the crossing test and the overlap test work with either winding.
 */
#include "Runtime/Navigation/Core/NavMeshGeometry.h"

#include "Runtime/Navigation/Core/NavMeshVector.h"

#include <cmath>

bool pointsEqual(const float* p, const float* q)
{
    constexpr float kThreshold = (1.0f / 16384.0f) * (1.0f / 16384.0f);
    return NavVDistSqr(p, q) < kThreshold;
}

// Tests in turn the regions around the corners and edges, and projects onto the face only when
// none of them holds p. For a (0,0,0), b (4,0,0), c (0,0,4) and p (1,5,1), va, vb and vc are 128,
// 64 and 64, so v and w are 0.25 and the result is (1,0,1).
void closestPointOnTriangle(const float* p, const float* a, const float* b, const float* c, float* closest)
{
    float ab[3], ac[3], ap[3];
    NavVSub(ab, b, a);
    NavVSub(ac, c, a);
    NavVSub(ap, p, a);
    const float d1 = NavVDot(ab, ap);
    const float d2 = NavVDot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
    {
        NavVCopy(closest, a);
        return;
    }
    float bp[3];
    NavVSub(bp, p, b);
    const float d3 = NavVDot(ab, bp);
    const float d4 = NavVDot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
    {
        NavVCopy(closest, b);
        return;
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
    {
        // Here p projects between a and b: d1 is at least 0 and d3 at most 0, so the quotient lies
        // in 0 to 1. With d1 = 4 and d3 = -12 it is 0.25, a quarter of the way to b.
        NavVMad(closest, a, ab, d1 / (d1 - d3));
        return;
    }
    float cp[3];
    NavVSub(cp, p, c);
    const float d5 = NavVDot(ab, cp);
    const float d6 = NavVDot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
    {
        NavVCopy(closest, c);
        return;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
    {
        NavVMad(closest, a, ac, d2 / (d2 - d6));
        return;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    {
        float bc[3];
        NavVSub(bc, c, b);
        NavVMad(closest, b, bc, (d4 - d3) / ((d4 - d3) + (d5 - d6)));
        return;
    }
    const float f = 1.0f / (va + vb + vc);
    const float v = vb * f;
    const float w = vc * f;
    closest[0] = a[0] + ab[0] * v + ac[0] * w;
    closest[1] = a[1] + ab[1] * v + ac[1] * w;
    closest[2] = a[2] + ab[2] * v + ac[2] * w;
}

bool triangleHeightAt(const float* p, const float* a, const float* b, const float* c, float& height)
{
    // p - a = s (c - a) + t (b - a) on x-z.
    const float v0x = c[0] - a[0], v0z = c[2] - a[2];
    const float v1x = b[0] - a[0], v1z = b[2] - a[2];
    const float v2x = p[0] - a[0], v2z = p[2] - a[2];
    const float dot00 = v0x * v0x + v0z * v0z;
    const float dot01 = v0x * v1x + v0z * v1z;
    const float dot02 = v0x * v2x + v0z * v2z;
    const float dot11 = v1x * v1x + v1z * v1z;
    const float dot12 = v1x * v2x + v1z * v2z;
    const float determinant = dot00 * dot11 - dot01 * dot01;
    // The triangle has no area seen from above, so no single height exists under p.
    if (determinant == 0.0f)
        return false;
    const float inverse = 1.0f / determinant;
    const float s = (dot11 * dot02 - dot01 * dot12) * inverse;
    const float t = (dot00 * dot12 - dot01 * dot02) * inverse;
    constexpr float kEpsilon = 0.0001f;
    if (s >= -kEpsilon && t >= -kEpsilon && (s + t) <= 1.0f + kEpsilon)
    {
        // Corner a's height plus the weighted rises towards c and b. With heights 1, 3 and 1 at a,
        // b and c, s = 0.25 and t = 0.5 give 2.
        height = a[1] + s * (c[1] - a[1]) + t * (b[1] - a[1]);
        return true;
    }
    return false;
}

// Also returns in t where on the segment the nearest point lies, clamped to the ends. For a
// segment from x = 0 to 4 at z = 0 and a point at (5, 2), 20 / 16 is clamped to 1 and the result
// is 5. A segment of no length gives t = 0 and the distance to p.
float distPointSegmentSqr2D(const float* pt, const float* p, const float* q, float& t)
{
    const float dx = q[0] - p[0];
    const float dz = q[2] - p[2];
    float ex = pt[0] - p[0];
    float ez = pt[2] - p[2];
    const float d = dx * dx + dz * dz;
    t = 0.0f;
    if (d > 0.0f)
    {
        t = NavClamp((dx * ex + dz * ez) / d, 0.0f, 1.0f);
        ex = p[0] + t * dx - pt[0];
        ez = p[2] + t * dz - pt[2];
    }
    return ex * ex + ez * ez;
}

// Narrows the range tmin to tmax edge by edge until it is empty or all edges are done. Crossing
// the square 0 to 4 from x = -2 to x = 6 gives 0.25 and 0.75. After a true result, segMin or
// segMax of -1 means that no edge cut that end of the segment; after false the outputs are only
// partly worked out.
bool intersectSegmentPoly2D(const float* p0, const float* p1, const float* verts, int count, float& tmin,
                            float& tmax, int& segMin, int& segMax)
{
    constexpr float kParallel = 1e-8f;
    tmin = 0.0f;
    tmax = 1.0f;
    segMin = -1;
    segMax = -1;
    float dir[3];
    NavVSub(dir, p1, p0);
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        float edge[3], diff[3];
        NavVSub(edge, &verts[i * 3], &verts[j * 3]);
        NavVSub(diff, p0, &verts[j * 3]);
        const float n = edge[2] * diff[0] - edge[0] * diff[2];
        const float d = dir[2] * edge[0] - dir[0] * edge[2];
        if (std::fabs(d) < kParallel)
        {
            // A segment parallel to an edge never crosses it, so it either lies wholly outside
            // that edge or leaves the range as it is.
            if (n < 0.0f)
                return false;
            continue;
        }
        const float t = n / d;
        // A negative d means the segment heads inwards over this edge, so t can only raise the
        // entry; otherwise it can only lower the exit.
        if (d < 0.0f)
        {
            if (t > tmin)
            {
                tmin = t;
                segMin = j;
                if (tmin > tmax)
                    return false;
            }
        }
        else
        {
            if (t < tmax)
            {
                tmax = t;
                segMax = j;
                if (tmax < tmin)
                    return false;
            }
        }
    }
    return true;
}

bool pointInConvexPoly(const float* pt, const float* verts, int count)
{
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        // The comparison is strict, so points exactly on the border count as inside.
        if ((pt[0] - vj[0]) * (vi[2] - vj[2]) < (pt[2] - vj[2]) * (vi[0] - vj[0]))
            return false;
    }
    return true;
}

bool distPointPolyEdgesSqr(const float* pt, const float* verts, int count, float* ed, float* et)
{
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        // Toggles for each edge crossed by a ray towards +x. The first condition makes the two z
        // values differ, so the division after it never has a zero divisor.
        if (((vi[2] > pt[2]) != (vj[2] > pt[2])) &&
            (pt[0] < (vj[0] - vi[0]) * (pt[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
        ed[j] = distPointSegmentSqr2D(pt, vj, vi, et[j]);
    }
    return inside;
}

// The axis is not normalised, so ranges compare only with others projected on the same axis. At
// least one vertex is needed.
void projectPoly(const float* axis, const float* verts, int count, float& rmin, float& rmax)
{
    rmin = rmax = NavVDot2D(axis, &verts[0]);
    for (int i = 1; i < count; ++i)
    {
        const float d = NavVDot2D(axis, &verts[i * 3]);
        rmin = d < rmin ? d : rmin;
        rmax = d > rmax ? d : rmax;
    }
}

namespace
{
bool PolysSeparatedOnAxesOf(const float* a, int countA, const float* b, int countB)
{
    constexpr float kOverlapEpsilon = 0.0001f;
    for (int i = 0, j = countA - 1; i < countA; j = i++)
    {
        const float* va = &a[j * 3];
        const float* vb = &a[i * 3];
        const float axis[3] = {vb[2] - va[2], 0.0f, -(vb[0] - va[0])};
        float amin, amax, bmin, bmax;
        projectPoly(axis, a, countA, amin, amax);
        projectPoly(axis, b, countB, bmin, bmax);
        // Polygons that merely touch, or overlap by less than the tolerance, count as separated,
        // so neighbours sharing an edge do not overlap.
        if (bmax < amin + kOverlapEpsilon || bmin > amax - kOverlapEpsilon)
            return true;
    }
    return false;
}
} // namespace

bool overlapPolys2D(const float* a, int countA, const float* b, int countB)
{
    // The separating axis may be perpendicular to an edge of either polygon, so both sets of edges
    // must be tried before an overlap is certain.
    return !PolysSeparatedOnAxesOf(a, countA, b, countB) && !PolysSeparatedOnAxesOf(b, countB, a, countA);
}

uint8_t classifyOffMeshPoint(const float* pt, const float* bmin, const float* bmax)
{
    constexpr uint8_t kXP = 1 << 0, kZP = 1 << 1, kXM = 1 << 2, kZM = 1 << 3;
    uint8_t outcode = 0;
    // The maximum counts as outside and the minimum as inside, so a point on the border of two
    // tiles belongs to one of them. With bounds 0 to 10, x = 10 and z = 3 give side 0, and x = 12
    // and z = -1 give side 7.
    outcode |= (pt[0] >= bmax[0]) ? kXP : 0;
    outcode |= (pt[2] >= bmax[2]) ? kZP : 0;
    outcode |= (pt[0] < bmin[0]) ? kXM : 0;
    outcode |= (pt[2] < bmin[2]) ? kZM : 0;
    switch (outcode)
    {
    case kXP:
        return 0;
    case kXP | kZP:
        return 1;
    case kZP:
        return 2;
    case kXM | kZP:
        return 3;
    case kXM:
        return 4;
    case kXM | kZM:
        return 5;
    case kZM:
        return 6;
    case kXP | kZM:
        return 7;
    default:
        return 0xFF;
    }
}
