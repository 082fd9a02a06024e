/*
 * Clips polygons and parameter intervals against planes, and uses the polygon clipper to find the
 * projected bounds of a clipped set. The clipper walks the edges once, carrying each end's side
 * over to the next edge, and sends its output through Emitter, which advances the caller's byte
 * counts directly.
 */
#include "Runtime/Core/Geometry/PolygonClipping.h"

#include <cmath>

#include "Runtime/Core/Geometry/Intersection.h"

namespace
{
const int kMaxByteCount = 255;

struct Emitter
{
    uint8_t& count;
    Vector3f* vertices;

    void Emit(const Vector3f& v)
    {
        if (count < kMaxByteCount)
            vertices[count++] = v;
    }
};
} // namespace

bool ClipPolygonAgainstPlane(int count, const Vector3f* vertices, const Plane& plane, uint8_t& outCount,
                             Vector3f* outVertices, uint8_t& newCount, Vector3f* newVertices)
{
    outCount = 0;
    // Leaves newCount alone, so a cut face gathered over several calls survives a degenerate
    // polygon.
    if (count <= 2)
        return false;

    Emitter out{outCount, outVertices};
    Emitter cut{newCount, newVertices};
    bool currentBehind = plane.GetDistanceToPoint(vertices[0]) < 0.0f;
    for (int j = 0; j < count; ++j)
    {
        const Vector3f& a = vertices[j];
        const Vector3f& b = vertices[(j + 1) % count];
        const bool nextBehind = plane.GetDistanceToPoint(b) < 0.0f;
        // The edge changes sides, so its crossing belongs to both the kept polygon and the cut
        // face. For a triangle with distances -1, 1, 1 the output is hit, vertex 1, vertex 2, hit:
        // four vertices, two of them new.
        if (currentBehind != nextBehind)
        {
            Vector3f hit;
            if (IntersectSegmentPlane(a, b, plane, hit))
            {
                out.Emit(hit);
                cut.Emit(hit);
            }
        }
        // Emitting only the edge's end gives each kept vertex once. A vertex exactly on the plane
        // counts as in front, so one reached from behind can appear twice, as hit and as b.
        if (!nextBehind)
            out.Emit(b);
        currentBehind = nextBehind;
    }
    return outCount != 0;
}

bool ClipTest(float den, float num, float& tEnter, float& tExit)
{
    // Dividing by a negative den turns the constraint into a lower bound: -2 * t <= -6 means t >=
    // 3, which can only raise tEnter.
    if (den < -1e-10f)
    {
        const float r = num / den;
        if (r > tExit)
            return false;
        if (r > tEnter)
            tEnter = r;
        return true;
    }
    if (den > 1e-10f)
    {
        const float r = num / den;
        if (r < tEnter)
            return false;
        if (r < tExit)
            tExit = r;
        return true;
    }
    return num >= 0.0f;
}

void ProjectClippedPolygonsBounds(const Vector3f* vertices, const uint8_t* counts, int polygonCount,
                                  const Plane& plane, const Matrix4x4f& m, MinMaxAABB& bounds)
{
    // A byte count caps any clipped polygon at 255 vertices, so these never overflow.
    Vector3f clipped[kMaxByteCount + 1];
    // Required by the clipper but not read here; the cut points are also in clipped.
    Vector3f cut[kMaxByteCount + 1];
    for (int p = 0; p < polygonCount; ++p)
    {
        uint8_t clippedCount = 0, cutCount = 0;
        ClipPolygonAgainstPlane(counts[p], vertices, plane, clippedCount, clipped, cutCount, cut);
        vertices += counts[p];
        for (int i = 0; i < clippedCount; ++i)
        {
            Vector3f projected;
            m.PerspectiveMultiplyPoint3(clipped[i], projected);
            bounds.Encapsulate(projected);
        }
    }
    // Bounds that are still empty stay empty, because +inf and -inf pass none of these four tests.
    if (bounds.m_Min.x < -1.0f)
        bounds.m_Min.x = -1.0f;
    if (bounds.m_Min.y < -1.0f)
        bounds.m_Min.y = -1.0f;
    if (bounds.m_Max.x > 1.0f)
        bounds.m_Max.x = 1.0f;
    if (bounds.m_Max.y > 1.0f)
        bounds.m_Max.y = 1.0f;
}
