/*
 * Moves a box by transforming its centre as a point and its extent by the absolute values of the
 * 3x3 part, which bounds the moved box without visiting its corners. The corner form instead takes
 * the minimum and maximum of eight moved points.
 */
#include "Runtime/Core/Geometry/AABBTransform.h"

#include <cmath>

namespace
{
// Row i's absolute values give the farthest any corner reaches along axis i: a 45 degree turn
// about z takes (1, 1, 0) to about (1.41, 1.41, 0).
Vector3f RotateExtent(const Matrix3x3f& r, const Vector3f& e)
{
    Vector3f out;
    for (int i = 0; i < 3; ++i)
        out[i] = std::fabs(r.Get(i, 0)) * e.x + std::fabs(r.Get(i, 1)) * e.y + std::fabs(r.Get(i, 2)) * e.z;
    return out;
}
} // namespace

void TransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out)
{
    Matrix3x3f r;
    QuaternionToMatrix(rotation, r);
    const Vector3f extent = RotateExtent(r, box.m_Extent);
    out.m_Center = r.MultiplyVector3(box.m_Center) + position;
    out.m_Extent = extent;
}

void TransformAABBByMatrix(const AABB& box, const Matrix4x4f& m, AABB& out)
{
    const Matrix3x3f r(m);
    const Vector3f extent = RotateExtent(r, box.m_Extent);
    out.m_Center = m.MultiplyPoint3(box.m_Center);
    out.m_Extent = extent;
}

void TransformAABBByMatrixCorners(const AABB& box, const Matrix4x4f& m, AABB& out)
{
    Vector3f corners[8];
    box.GetCorners(corners);
    Vector3f lo = m.MultiplyPoint3(corners[0]);
    Vector3f hi = lo;
    for (int i = 1; i < 8; ++i)
    {
        const Vector3f p = m.MultiplyPoint3(corners[i]);
        lo = Min(lo, p);
        hi = Max(hi, p);
    }
    out.m_Center = (hi + lo) * 0.5f;
    out.m_Extent = (hi - lo) * 0.5f;
}

void InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& out)
{
    Matrix3x3f r;
    QuaternionToMatrix(Conjugate(rotation), r);
    const Vector3f extent = RotateExtent(r, box.m_Extent);
    // Translation is undone before rotation, the reverse of TransformAABB; the conjugate is the
    // inverse rotation only for a unit quaternion.
    out.m_Center = r.MultiplyVector3(box.m_Center - position);
    out.m_Extent = extent;
}
