/*
 * Lists a box's corners and merges two boxes, with empty ones adding nothing.
 */
#include "Runtime/Core/Geometry/MinMaxAABB.h"

void MinMaxAABB::GetCorners(Vector3f outCorners[8]) const
{
    outCorners[0] = Vector3f(m_Min.x, m_Min.y, m_Min.z);
    outCorners[1] = Vector3f(m_Max.x, m_Min.y, m_Min.z);
    outCorners[2] = Vector3f(m_Max.x, m_Max.y, m_Min.z);
    outCorners[3] = Vector3f(m_Min.x, m_Max.y, m_Min.z);
    outCorners[4] = Vector3f(m_Min.x, m_Min.y, m_Max.z);
    outCorners[5] = Vector3f(m_Max.x, m_Min.y, m_Max.z);
    outCorners[6] = Vector3f(m_Max.x, m_Max.y, m_Max.z);
    outCorners[7] = Vector3f(m_Min.x, m_Max.y, m_Max.z);
}

void CombineMinMaxAABB(MinMaxAABB& out, const MinMaxAABB& a, const MinMaxAABB& b)
{
    // out is reset before a and b are read, so it must be a different object from both.
    out = MinMaxAABB();
    if (!a.IsEmpty())
        out = a;
    // An empty b has to be skipped: encapsulating its +inf min corner would raise m_Max to +inf.
    if (!b.IsEmpty())
    {
        out.Encapsulate(b.m_Min);
        out.Encapsulate(b.m_Max);
    }
}
