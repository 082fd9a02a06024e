#include "Runtime/Services/RaycastSegments.h"

#include "Runtime/Core/Geometry/Intersection.h"

#include <algorithm>
#include <cmath>
#include <limits>

SegmentsBounds CalcSegmentsBounds(std::span<const RaycastSegment> segments)
{
    const float inf = std::numeric_limits<float>::infinity();
    SegmentsBounds bounds{Vector3f(inf, inf, inf), Vector3f(-inf, -inf, -inf)};
    auto include = [&](const Vector3f& p)
    {
        bounds.min =
            Vector3f(std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y), std::min(bounds.min.z, p.z));
        bounds.max =
            Vector3f(std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y), std::max(bounds.max.z, p.z));
    };
    for (const RaycastSegment& segment : segments)
    {
        include(segment.start);
        include(segment.end);
    }
    return bounds;
}

bool SegmentOverlapsAnyBox(const RaycastSegment& segment, const AABB* boxes, int count)
{
    const Vector3f& a = segment.start;
    const Vector3f& b = segment.end;
    const AABB segmentBox(
        Vector3f((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f),
        Vector3f(std::fabs(b.x - a.x) * 0.5f, std::fabs(b.y - a.y) * 0.5f, std::fabs(b.z - a.z) * 0.5f));
    for (int i = 0; i < count; ++i)
        if (IntersectAABBAABBInclusive(segmentBox, boxes[i]))
            return true;
    return false;
}
