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

static inline bool IsBoxBehindPlane(const AABB& box, const Plane& p)
{
    const Vector3f& n = p.normal;
    const Vector3f& c = box.m_Center;
    const Vector3f& e = box.m_Extent;
    const float d = n.x * c.x + n.y * c.y + n.z * c.z + p.distance + std::fabs(n.x) * e.x + std::fabs(n.y) * e.y +
                    std::fabs(n.z) * e.z;
    return d < 0.0f;
}

bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (IsBoxBehindPlane(box, planes[i]))
            return false;
    }
    return true;
}

bool IntersectAABBPlanesMasked(const AABB& box, const Plane* planes, unsigned mask)
{
    // Bounded by the 32 bits of the mask: shifting the top bit out must not wrap to bit 0.
    for (int i = 0; i < 32 && (1u << i) <= mask; ++i)
    {
        if ((mask & (1u << i)) && IsBoxBehindPlane(box, planes[i]))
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
