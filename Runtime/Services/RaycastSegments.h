#pragma once

// Helpers of batched segment queries: the bounds of a list of segments and a segment's box
// tested against a list of boxes.

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Vector3f.h"

#include <cstdint>
#include <span>

struct RaycastSegment
{
    uint32_t identifier;
    Vector3f start;
    Vector3f end;
};

struct SegmentsBounds
{
    Vector3f min;
    Vector3f max;
};

// The box around every start and end point; an empty list gives min +infinity, max -infinity.
SegmentsBounds CalcSegmentsBounds(std::span<const RaycastSegment> segments);
// Whether the segment's box overlaps one of the first count boxes; touching counts.
bool SegmentOverlapsAnyBox(const RaycastSegment& segment, const AABB* boxes, int count);
