/*
 * Works on boxes through their minimum and maximum corners or by distance from the centre, and
 * keeps no state outside the box passed in.
 */
#include "Runtime/Core/Geometry/AABB.h"

void AABB::GetCorners(Vector3f outCorners[8]) const
{
    for (int i = 0; i < 8; ++i)
    {
        outCorners[i] = Vector3f((i & 1) ? m_Center.x + m_Extent.x : m_Center.x - m_Extent.x,
                                 (i & 2) ? m_Center.y + m_Extent.y : m_Center.y - m_Extent.y,
                                 (i & 4) ? m_Center.z + m_Extent.z : m_Center.z - m_Extent.z);
    }
}

void AABB::Encapsulate(const Vector3f& point)
{
    // Both corners are taken before either member changes, as each needs centre and extent: a box
    // spanning 0..2 on x given 4 becomes centre 2, extent 2.
    const Vector3f lo = Min(m_Center - m_Extent, point);
    const Vector3f hi = Max(m_Center + m_Extent, point);
    m_Center = (lo + hi) * 0.5f;
    m_Extent = (hi - lo) * 0.5f;
}

float SqrDistanceToAABB(const Vector3f& point, const AABB& box)
{
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        const float d = point[i] - box.m_Center[i];
        const float e = box.m_Extent[i];
        // An axis adds only its overshoot: d = 5 with e = 3 adds 4.
        if (d < -e)
            sum += (d + e) * (d + e);
        else if (d > e)
            sum += (d - e) * (d - e);
    }
    return sum;
}
