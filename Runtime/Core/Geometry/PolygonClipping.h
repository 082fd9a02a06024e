#pragma once

#include <cstdint>

#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/Matrix4x4f.h"

// Sutherland-Hodgman against one plane, keeping the part in front. The kept polygon goes to
// outVertices (room for 2 * count vertices covers any input); every new vertex on the plane is
// also appended to newVertices at newCount (the cut face). Counts are bytes: emission stops at
// 255 vertices rather than wrapping. Returns outCount != 0; fewer than 3 vertices give 0.
bool ClipPolygonAgainstPlane(int count, const Vector3f* vertices, const Plane& plane, uint8_t& outCount,
                             Vector3f* outVertices, uint8_t& newCount, Vector3f* newVertices);

// One Liang-Barsky slab step for the constraint den * t <= num, narrowing [tEnter, tExit].
// False when the interval becomes empty; |den| <= 1e-10 counts as parallel and passes exactly
// when num >= 0.
bool ClipTest(float den, float num, float& tEnter, float& tExit);

// Grows bounds by the polygons, cut by plane, projected through m (a vertex with |w| <= 1e-7
// counts as the origin); afterwards x and y are limited to [-1, 1]. bounds is not reset.
// vertices holds the polygons one after another, counts[i] vertices each.
void ProjectClippedPolygonsBounds(const Vector3f* vertices, const uint8_t* counts, int polygonCount,
                                  const Plane& plane, const Matrix4x4f& m, MinMaxAABB& bounds);
