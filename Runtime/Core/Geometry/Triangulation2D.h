#pragma once

// Triangles over closed 2D paths, by a winding rule: the one tessellation interface of the
// engine (GLU's tessellator does the work). Paths may be concave, overlap, cross themselves and
// hold one another as holes.

#include "Runtime/Core/Math/Vector2f.h"

#include <cstdint>
#include <vector>

enum class WindingRule2D
{
    kOdd,     // a point is inside when an odd number of paths wind around it (a path in a path is a hole)
    kNonZero, // inside when the paths' windings around it do not cancel (holes wind the other way)
};

struct Triangulation2D
{
    struct Point
    {
        double x, y;
    };
    // The input points, path by path, then the points the tessellator adds where edges cross.
    std::vector<Point> points;
    // Three indices into points per triangle, each counter-clockwise.
    std::vector<uint32_t> triangles;
};

// Paths of fewer than 3 points are skipped. False, with nothing produced, when no path is left or
// the tessellator fails (a coordinate too large for it, say).
bool TriangulatePaths2D(const std::vector<std::vector<Vector2f>>& paths, WindingRule2D rule,
                        Triangulation2D& result);
