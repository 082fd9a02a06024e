#pragma once

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Geometry/Internal/PlaneTestKernel.h"
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Geometry/Sphere.h"

#include <cstdint>

// Overlap tests

// Strict: boxes that only touch do not overlap.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b);
// True when the squared distance from the centre to the box is strictly below radius squared.
bool IntersectAABBSphere(const AABB& box, const Sphere& sphere);

// Any plane count; IntersectAABBPlanes sends six planes to the inline kernel instead.
bool IntersectAABBPlanesGeneral(const AABB& box, const Plane* planes, int count);
// False when the box lies entirely behind one of the planes; true otherwise (also for
// count <= 0). A box touching a plane from behind passes.
inline bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int count)
{
    return count == 6 ? PlaneTestKernel::IntersectAABBSixPlanes(box, planes)
                      : IntersectAABBPlanesGeneral(box, planes, count);
}
// The six frustum planes (left, right, bottom, top, near, far).
inline bool IntersectAABBFrustum(const AABB& box, const Plane* planes)
{
    return PlaneTestKernel::IntersectAABBSixPlanes(box, planes);
}
// visible[i] = IntersectAABBFrustum(boxes[i], planes) as 1 or 0, for the boxes [0, count); the
// planes are read once, so culling loops go through here rather than box by box.
void IntersectAABBFrustumArray(const AABB* boxes, int count, const Plane* planes, uint8_t* visible);
// visible[i] = IntersectAABBPlanes(boxes[i], planes, planeCount) as 1 or 0, the same way for any
// plane count (shadow casters have up to ten planes, a cube face four).
void IntersectAABBPlanesArray(const AABB* boxes, int count, const Plane* planes, int planeCount,
                              uint8_t* visible);
// Tests plane i only where bit i of mask is set (at most 32 planes).
bool IntersectAABBPlanesMasked(const AABB& box, const Plane* planes, unsigned mask);
// The scripting layer's entry: planes 0..count-1 (at most 32).
bool IntersectAABBPlanesCount(const Plane* planes, int count, const AABB& box);

// Planes and segments

// t along the ray is written unless the ray is parallel (|direction . n| < 1e-6, false);
// true when t > 0.
bool IntersectRayPlane(const Vector3f& origin, const Vector3f& direction, const Plane& plane, float& t);
// The point where segment a-b crosses the plane (ends included); false when parallel or
// outside the segment.
bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& outPoint);
// Of the planes the point is behind, the one closest to it: its distance as a positive
// number; 0 when the point is in front of every plane (or count <= 0).
float DistanceBehindNearestPlane(const Vector3f& point, const Plane* planes, int count);
float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c);
