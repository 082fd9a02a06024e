#pragma once

// Whether Box2D can build a polygon from the points without asserting or falling back to a box:
// 3 to 8 points that, after welding near ones, span a convex hull of 3 to 8 points with no
// degenerate edge and a positive area.

#include "Runtime/Core/Math/Vector2f.h"

bool IsValidBox2DPolygon(const Vector2f* points, int count);
