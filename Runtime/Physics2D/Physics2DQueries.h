#pragma once

// Which 2D colliders lie under a point, along a segment, or under a 3D ray at their own depth
// (their transform's z), filtered by trigger setting, layer mask and a depth range.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Physics2D/RaycastHit2D.h"

#include <vector>

class Collider2D;

// Every collider under the point, by transform z ascending; the count.
int OverlapPoint2DAll(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                      std::vector<Collider2D*>& results);
// The collider under the point with the smallest z, or null.
Collider2D* OverlapPoint2D(const Vector2f& point, int layerMask, float minDepth, float maxDepth);
// Colliders along the segment by fraction; one the segment starts in comes first at fraction 0.
int Linecast2DAll(const Vector2f& start, const Vector2f& end, int layerMask, float minDepth, float maxDepth,
                  std::vector<RaycastHit2D>& results);
// Colliders the ray passes through at their own depth, in ray order; nothing for a ray parallel
// to the plane. An infinite distance reaches 100000 units.
int GetRayIntersection2DAll(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                            std::vector<RaycastHit2D>& results);
// The first min(capacity, count) hits of GetRayIntersection2DAll; none at once for capacity 0.
int GetRayIntersectionNonAlloc(const Vector3f& origin, const Vector3f& direction, float distance,
                               int layerMask, RaycastHit2D* results, int capacity);
