#include "Runtime/Core/Geometry/Intersection.h"

#include <cmath>

bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!(std::fabs(b.m_Center[i] - a.m_Center[i]) < a.m_Extent[i] + b.m_Extent[i]))
            return false;
    }
    return true;
}

bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!(std::fabs(b.m_Center[i] - a.m_Center[i]) <= a.m_Extent[i] + b.m_Extent[i]))
            return false;
    }
    return true;
}

bool IntersectAABBSphere(const AABB& box, const Sphere& sphere)
{
    return SqrDistanceToAABB(sphere.m_Center, box) < sphere.m_Radius * sphere.m_Radius;
}

using namespace PlaneTestKernel;

bool IntersectAABBPlanesGeneral(const AABB& box, const Plane* planes, int count)
{
    const BoxLanes lanes(box);
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        if (BehindMask(lanes, LoadPlane(planes[i]), LoadPlane(planes[i + 1]), LoadPlane(planes[i + 2]),
                       LoadPlane(planes[i + 3])))
            return false;
    }
    return i >= count || BehindMaskPartial(lanes, planes + i, count - i) == 0;
}

bool IntersectAABBPlanesMasked(const AABB& box, const Plane* planes, unsigned mask)
{
    if (mask == 63)
        return IntersectAABBSixPlanes(box, planes);

    const BoxLanes lanes(box);
    // Bit i selects plane i; at most 32 planes, and none past the highest set bit is read.
    for (int group = 0; group < 8 && mask != 0; ++group, mask >>= 4)
    {
        const unsigned groupMask = mask & 15u;
        if (groupMask && BehindMaskSelected(lanes, planes + group * 4, groupMask))
            return false;
    }
    return true;
}

bool IntersectAABBPlanesCount(const Plane* planes, int count, const AABB& box)
{
    unsigned mask;
    if (count == 6)
        mask = 63;
    else if (count <= 0)
        mask = 0;
    else if (count >= 32)
        mask = 0xFFFFFFFFu;
    else
        mask = (1u << count) - 1u;
    return IntersectAABBPlanesMasked(box, planes, mask);
}

bool IntersectRayPlane(const Vector3f& origin, const Vector3f& direction, const Plane& plane, float& t)
{
    const float den = Dot(direction, plane.normal);
    if (std::fabs(den) < 1e-6f)
        return false;
    t = (-Dot(origin, plane.normal) - plane.distance) / den;
    return t > 0.0f;
}

bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& outPoint)
{
    const Vector3f dir = b - a;
    const float den = Dot(dir, plane.normal);
    if (std::fabs(den) < 1e-6f)
        return false;
    const float t = (-Dot(a, plane.normal) - plane.distance) / den;
    if (t < 0.0f || t > 1.0f)
        return false;
    outPoint = a + dir * t;
    return true;
}

float DistanceBehindNearestPlane(const Vector3f& point, const Plane* planes, int count)
{
    bool behind = false;
    float nearest = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const float d = planes[i].GetDistanceToPoint(point);
        if (d < 0.0f && (!behind || d > nearest))
        {
            nearest = d;
            behind = true;
        }
    }
    return behind ? -nearest : 0.0f;
}

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return 0.5f * Magnitude(Cross(b - a, c - a));
}
