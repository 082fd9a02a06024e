#pragma once

// Pure routines on points, segments, triangles and convex polygons shared by the mesh, its
// queries, the crowd and the height query. Points are three floats; 2D means x-z; a polygon is n
// points in the mesh's winding.

#include <cstdint>

// (c.x - a.x)(b.z - a.z) - (b.x - a.x)(c.z - a.z)
inline float triArea2D(const float* a, const float* b, const float* c)
{
    const float abx = b[0] - a[0], abz = b[2] - a[2];
    const float acx = c[0] - a[0], acz = c[2] - a[2];
    return acx * abz - abx * acz;
}

// Squared 3D distance below (1/16384)^2.
bool pointsEqual(const float* p, const float* q);

void closestPointOnTriangle(const float* p, const float* a, const float* b, const float* c, float* closest);
// True with the triangle's height under p when p lies over it (with a small tolerance so points
// on shared edges find a triangle); the height is not written otherwise.
bool triangleHeightAt(const float* p, const float* a, const float* b, const float* c, float& height);
float distPointSegmentSqr2D(const float* pt, const float* p, const float* q, float& t);
bool intersectSegmentPoly2D(const float* p0, const float* p1, const float* verts, int count, float& tmin,
                            float& tmax, int& segMin, int& segMax);
bool pointInConvexPoly(const float* pt, const float* verts, int count);
// ed and et take count entries: per-edge squared distances and parameters.
bool distPointPolyEdgesSqr(const float* pt, const float* verts, int count, float* ed, float* et);
void projectPoly(const float* axis, const float* verts, int count, float& rmin, float& rmax);
bool overlapPolys2D(const float* a, int countA, const float* b, int countB);
// Side 0-7 of the bounds the point lies beyond, 0xFF when none.
uint8_t classifyOffMeshPoint(const float* pt, const float* bmin, const float* bmax);
