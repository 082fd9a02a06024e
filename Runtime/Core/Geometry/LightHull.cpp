/*
 * Cuts the volume spanned by eight corners, held as a list of face polygons, against the six sides
 * of a box in turn, then extends what is left against the light direction. Each pass clips the
 * polygons of one buffer into the other through ClipPolygonAgainstPlane, adds a face made of the
 * new cut points and swaps the two buffers. The surviving vertices go to outPoints, each followed
 * by its exit point from the box when ClipTest leaves an interval.
 */
#include "Runtime/Core/Geometry/LightHull.h"

#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Geometry/PolygonClipping.h"

namespace
{
// The corner box's six faces plus one cut face per plane but the last.
const int kMaxPolygons = 6 + 5;
// Clipping emits at most 255 vertices per polygon; a pass that could exceed this stops
// adding polygons instead of overrunning. Real frusta stay far below it.
const int kMaxVertices = 1024;

// Polygons are packed end to end without offsets: polygon i starts after the sum of the counts
// before it, so a reader has to walk them in order.
struct PolygonSet
{
    Vector3f vertices[kMaxVertices];
    uint8_t counts[kMaxPolygons];
    int polygonCount = 0;
    int vertexCount = 0;
};

const int kFaces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4}, {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};
} // namespace

void ComputeLightHullPoints(const Vector3f corners[8], const Vector3f& lightDirection, const MinMaxAABB& box,
                            dynamic_array<Vector3f>& outPoints)
{
    outPoints.clear();

    PolygonSet sets[2];
    PolygonSet* current = &sets[0];
    PolygonSet* next = &sets[1];
    for (const auto& face : kFaces)
    {
        for (int corner : face)
            current->vertices[current->vertexCount++] = corners[corner];
        current->counts[current->polygonCount++] = 4;
    }

    // The normals point into the box, so clipping keeps the inner side: with m_Min.y = 2 the first
    // plane gives y = 5 the distance 3 and y = 1 the distance -1.
    const Plane planes[6] = {
        Plane(0, 1, 0, -box.m_Min.y), Plane(0, -1, 0, box.m_Max.y), Plane(1, 0, 0, -box.m_Min.x),
        Plane(-1, 0, 0, box.m_Max.x), Plane(0, 0, 1, -box.m_Min.z), Plane(0, 0, -1, box.m_Max.z),
    };
    for (int p = 0; p < 6; ++p)
    {
        next->polygonCount = 0;
        next->vertexCount = 0;
        Vector3f cut[256];
        uint8_t cutCount = 0;
        const Vector3f* source = current->vertices;
        for (int i = 0; i < current->polygonCount; ++i)
        {
            const int count = current->counts[i];
            if (next->vertexCount + 255 > kMaxVertices || next->polygonCount >= kMaxPolygons)
                break;
            uint8_t outCount = 0;
            if (ClipPolygonAgainstPlane(count, source, planes[p], outCount,
                                        next->vertices + next->vertexCount, cutCount, cut))
            {
                next->counts[next->polygonCount++] = outCount;
                next->vertexCount += outCount;
            }
            // Advances past a polygon that was clipped away as well, or the next one would start
            // at the wrong vertex.
            source += count;
        }
        // The new face joins the set so that later planes can cut it. After the last plane it
        // would add nothing, as its points were also emitted into the kept polygons.
        if (p < 5 && cutCount > 0 && next->polygonCount < kMaxPolygons &&
            next->vertexCount + cutCount <= kMaxVertices)
        {
            for (int i = 0; i < cutCount; ++i)
                next->vertices[next->vertexCount + i] = cut[i];
            next->vertexCount += cutCount;
            next->counts[next->polygonCount++] = cutCount;
        }
        PolygonSet* t = current;
        current = next;
        next = t;
    }

    if (current->polygonCount == 0)
        return;

    outPoints.reserve(size_t(current->vertexCount) * 2);
    for (int i = 0; i < current->vertexCount; ++i)
    {
        const Vector3f& p = current->vertices[i];
        outPoints.push_back(p);

        // The ray p - lightDirection * t, t >= 0, clipped to the box slab by slab; each slab
        // gives lo <= p[axis] - l[axis] * t <= hi.
        float tEnter = 0.0f, tExit = 1e30f;
        const int axes[3] = {2, 1, 0};
        bool inside = true;
        for (int axis : axes)
        {
            // For p = 4, light -1 and a slab of 0 to 10, the min side gives t >= -4 and changes
            // nothing, the max side gives t <= 6, and the exit point is 4 + 6 = 10.
            inside = inside && ClipTest(lightDirection[axis], p[axis] - box.m_Min[axis], tEnter, tExit) &&
                     ClipTest(-lightDirection[axis], box.m_Max[axis] - p[axis], tEnter, tExit);
        }
        if (inside && tExit >= 0.0f)
            outPoints.push_back(p - lightDirection * tExit);
    }
}
