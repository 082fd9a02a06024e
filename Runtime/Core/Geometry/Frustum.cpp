/*
 * Computes frustum corners, slices, bounding spheres and light pyramids with free functions that
 * share no state. The clip-cube order of the corners ties them together: slicing pairs corner i
 * with corner i + 4, and the bounding sphere picks its four points by index. That sphere is first
 * sought on two candidate diameters, and solved through all four points only when neither encloses
 * the rest.
 */
#include "Runtime/Core/Geometry/Frustum.h"

#include <cmath>

namespace
{
const Vector3f kClipCubeCorners[8] = {
    Vector3f(-1, -1, -1), Vector3f(1, -1, -1), Vector3f(1, 1, -1), Vector3f(-1, 1, -1),
    Vector3f(-1, -1, 1),  Vector3f(1, -1, 1),  Vector3f(1, 1, 1),  Vector3f(-1, 1, 1),
};

bool ContainsAll(const Vector3f& center, float radiusSquared, const Vector3f& a, const Vector3f& b)
{
    return SqrMagnitude(a - center) <= radiusSquared && SqrMagnitude(b - center) <= radiusSquared;
}
} // namespace

void GetFrustumCornersFromMatrix(const Matrix4x4f& m, Vector3f outCorners[8])
{
    for (int i = 0; i < 8; ++i)
        m.PerspectiveMultiplyPoint3(kClipCubeCorners[i], outCorners[i]);
}

// Each of the four edges is blended linearly in space: with the near plane at depth 1 and the far
// one at 101, t = 0.5 lies at depth 51.
void InterpolateFrustumCorners(const Vector3f corners[8], float t0, float t1, Vector3f outCorners[8])
{
    Vector3f result[8]; // outCorners may be corners
    for (int i = 0; i < 4; ++i)
    {
        result[i] = corners[i] * (1.0f - t0) + corners[i + 4] * t0;
        result[i + 4] = corners[i] * (1.0f - t1) + corners[i + 4] * t1;
    }
    for (int i = 0; i < 8; ++i)
        outCorners[i] = result[i];
}

void CalculateBoundingSphereFromFrustumPoints(const Vector3f corners[8], Vector3f& outCenter,
                                              float& outRadius)
{
    const Vector3f points[4] = {corners[0], corners[3], corners[5], corners[7]};

    // Corners 5 and 7 span a diagonal of the far face. Their sphere suffices for a wide, shallow
    // slice: far corners (+-4, +-4, 10) give a squared radius of 32, and near corners (+-1, +-1,
    // 6) are at 18.
    Vector3f center = (points[2] + points[3]) * 0.5f;
    float radiusSquared = SqrMagnitude(points[2] - center);
    if (ContainsAll(center, radiusSquared, points[0], points[1]))
    {
        outCenter = center;
        outRadius = std::sqrt(radiusSquared);
        return;
    }
    center = (points[0] + points[1]) * 0.5f;
    radiusSquared = SqrMagnitude(points[0] - center);
    if (ContainsAll(center, radiusSquared, points[2], points[3]))
    {
        outCenter = center;
        outRadius = std::sqrt(radiusSquared);
        return;
    }
    // Corners 0, 3 and 7 share a side face and 5 lies off it, so a frustum with volume gives the
    // non-coplanar points the solve needs.
    CalculateSphereFrom4Points(points, outCenter, outRadius);
}

void CalculateSphereFrom4Points(const Vector3f points[4], Vector3f& outCenter, float& outRadius)
{
    // Cramer's rule on rows (x, y, z, 1) with s = x^2 + y^2 + z^2 on the right.
    float s[4];
    for (int i = 0; i < 4; ++i)
        s[i] = SqrMagnitude(points[i]);
    auto determinant = [&](auto column)
    {
        Matrix4x4f m;
        for (int row = 0; row < 4; ++row)
            for (int c = 0; c < 4; ++c)
                m.Get(row, c) = column(row, c);
        return m.GetDeterminant();
    };
    // A point p on the sphere satisfies 2c . p + (r^2 - |c|^2) = s. The unknowns are therefore
    // twice the centre, hence the 0.5 below, and r^2 - |c|^2.
    const double a = determinant([&](int row, int c) { return c < 3 ? points[row][c] : 1.0f; });
    const double dx =
        determinant([&](int row, int c) { return c == 0 ? s[row] : (c < 3 ? points[row][c] : 1.0f); });
    const double dy =
        determinant([&](int row, int c) { return c == 1 ? s[row] : (c < 3 ? points[row][c] : 1.0f); });
    const double dz =
        determinant([&](int row, int c) { return c == 2 ? s[row] : (c < 3 ? points[row][c] : 1.0f); });
    // Here s stands in the first column instead of the last, which flips the determinant's sign,
    // so k / a is |c|^2 - r^2 and is subtracted from |c|^2.
    const double k = determinant([&](int row, int c) { return c == 0 ? s[row] : points[row][c - 1]; });
    outCenter = Vector3f(float(dx * 0.5 / a), float(dy * 0.5 / a), float(dz * 0.5 / a));
    outRadius = float(std::sqrt(double(SqrMagnitude(outCenter)) - k / a));
}

void ComputeSpotLightPyramid(float range, float divisor, const Matrix4x4f& m, Vector3f outPoints[5])
{
    // Range 10 with divisor 2 gives a 10 by 10 base, 10 along m's local +z.
    const float o = range / divisor;
    outPoints[0] = m.GetPosition();
    outPoints[1] = m.MultiplyPoint3(Vector3f(-o, -o, range));
    outPoints[2] = m.MultiplyPoint3(Vector3f(o, -o, range));
    outPoints[3] = m.MultiplyPoint3(Vector3f(o, o, range));
    outPoints[4] = m.MultiplyPoint3(Vector3f(-o, o, range));
}
