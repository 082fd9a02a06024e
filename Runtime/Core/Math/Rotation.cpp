/*
 * Converts rotations between Euler angles, quaternions and 3x3 matrices, and builds them from
 * directions. The matrix is the hub: quaternions reach Euler angles through it, and the look and
 * from-to functions build a matrix first and pass it to MatrixToQuaternion. The functions keep no
 * state between calls.
 */
#include "Runtime/Core/Math/Rotation.h"

#include <cmath>

#include "Runtime/Core/Math/Matrix4x4f.h"

namespace
{
const float kVectorEpsilon = 1e-5f;
const float kTwoPi = 6.2831855f;

// Wraps an angle once into about [-0.0001, 2*pi - 0.0001].
float WrapAngle(float angle)
{
    // The small tolerance keeps rounding noise such as -0.00005 from jumping to nearly 2*pi, while
    // -0.5 becomes about 5.783.
    if (angle < -0.0001f)
        return angle + kTwoPi;
    if (angle > 6.283085f)
        return angle - kTwoPi;
    return angle;
}
} // namespace

Quaternionf EulerToQuaternion(const Vector3f& euler)
{
    const float hx = euler.x * 0.5f, hy = euler.y * 0.5f, hz = euler.z * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    // The product is written out with its zero terms dropped. A turn of pi/2 about x alone gives
    // about (0.7071, 0, 0, 0.7071).
    return Quaternionf(sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
                       cx * cy * cz + sx * sy * sz);
}

bool QuaternionToEuler(Vector3f& out, const Quaternionf& q)
{
    out = Vector3f::zero;
    Matrix3x3f m;
    QuaternionToMatrix(q, m);
    return MatrixToEuler(m, out);
}

bool MatrixToEuler(const Matrix3x3f& m, Vector3f& out)
{
    // With R = Ry * Rx * Rz, element (1, 2) is -sin(x). The other elements read below carry a
    // factor cos(x), which is positive away from the poles and cancels inside atan2.
    const float m12 = m.Get(1, 2);
    if (m12 < 0.999f && m12 > -0.999f)
    {
        out.x = WrapAngle(std::asin(-m12));
        out.y = WrapAngle(std::atan2(m.Get(0, 2), m.Get(2, 2)));
        out.z = WrapAngle(std::atan2(m.Get(1, 0), m.Get(1, 1)));
        return true;
    }
    // At this pole y and z turn about the same axis, so only y - z can be recovered; y takes all
    // of it and z becomes 0.
    if (m12 <= -0.999f)
    {
        out.x = 1.5707964f;
        out.y = WrapAngle(std::atan2(m.Get(0, 1), m.Get(0, 0)));
        out.z = 0.0f;
        return false;
    }
    // m12 >= 0.999, and also a NaN element, which gives NaN angles rather than a crash.
    out.x = 4.712389f;
    // At the other pole -m01 and m00 are the sine and cosine of y + z, so y takes the sum.
    out.y = WrapAngle(std::atan2(-m.Get(0, 1), m.Get(0, 0)));
    out.z = 0.0f;
    return false;
}

void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q)
{
    // For a rotation the trace is 4 * w * w - 1, so a positive one means |w| > 0.5 and the
    // division by s is well conditioned.
    const float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f);
        q.w = 0.5f * s;
        s = 0.5f / s;
        q.x = (m.Get(2, 1) - m.Get(1, 2)) * s;
        q.y = (m.Get(0, 2) - m.Get(2, 0)) * s;
        q.z = (m.Get(1, 0) - m.Get(0, 1)) * s;
    }
    else
    {
        static const int kNext[3] = {1, 2, 0};
        // Otherwise the largest diagonal element picks the largest of x, y and z as divisor. A
        // half-turn about y has diagonal (-1, 1, -1), so i = 1, s = 2 and q = (0, 1, 0, 0).
        int i = m.Get(1, 1) > m.Get(0, 0) ? 1 : 0;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        const int j = kNext[i];
        const int k = kNext[j];
        float s = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        q[i] = 0.5f * s;
        s = 0.5f / s;
        q.w = (m.Get(k, j) - m.Get(j, k)) * s;
        q[j] = (m.Get(j, i) + m.Get(i, j)) * s;
        q[k] = (m.Get(k, i) + m.Get(i, k)) * s;
    }
    const float length = Magnitude(q);
    q = q / length;
}

bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out)
{
    Vector3f z = forward;
    const float zLength = Magnitude(z);
    if (zLength < kVectorEpsilon)
    {
        out.SetIdentity();
        return false;
    }
    z /= zLength;

    // The operand order gives right-handed axes: up (0, 1, 0) and z (0, 0, 1) yield x (1, 0, 0).
    // As up is not normalised, a very short up fails the length test too.
    Vector3f x = Cross(up, z);
    const float xLength = Magnitude(x);
    if (xLength < kVectorEpsilon)
    {
        out.SetIdentity();
        return false;
    }
    x /= xLength;

    const Vector3f y = Cross(z, x);
    // Written as a negation so that NaN input fails as well.
    if (!(std::fabs(SqrMagnitude(y) - 1.0f) < 1e-6f))
        return false;

    const Vector3f* columns[3] = {&x, &y, &z};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out.Get(r, c) = (*columns[c])[r];
    return true;
}

bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& out)
{
    // The local matrix takes the identity written on failure, which keeps out untouched.
    Matrix3x3f m;
    if (!LookRotationToMatrix(forward, up, m))
        return false;
    MatrixToQuaternion(m, out);
    return true;
}

Matrix3x3f FromToRotationMatrix(const Vector3f& from, const Vector3f& to)
{
    Matrix3x3f m;
    const float e = Dot(from, to);
    // Nearly equal vectors have a cross product close to zero, which would ruin the division by
    // Dot(v, v) below.
    if (e > 0.999999f)
        return m.SetIdentity();

    if (e < -0.999999f)
    {
        // Opposite vectors: a half-turn about b, an axis perpendicular to from.
        Vector3f a = Cross(from, Vector3f::xAxis);
        // The first cross product vanishes when from lies along x; y then serves instead.
        if (SqrMagnitude(a) < 1e-6f)
            a = Cross(from, Vector3f::yAxis);
        a = Normalize(a);
        const Vector3f b = Cross(a, from);
        // The sum keeps b and negates from and a.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m.Get(r, c) = b[r] * b[c] - from[r] * from[c] - a[r] * a[c];
        return m;
    }

    const Vector3f v = Cross(from, to);
    // For unit vectors this equals 1 / (1 + e). Turning x onto y gives e = 0, v = (0, 0, 1) and h
    // = 1, a quarter-turn about z.
    const float h = (1.0f - e) / Dot(v, v);
    m.Get(0, 0) = e + h * v.x * v.x;
    m.Get(0, 1) = h * v.x * v.y - v.z;
    m.Get(0, 2) = h * v.x * v.z + v.y;
    m.Get(1, 0) = h * v.x * v.y + v.z;
    m.Get(1, 1) = e + h * v.y * v.y;
    m.Get(1, 2) = h * v.y * v.z - v.x;
    m.Get(2, 0) = h * v.x * v.z - v.y;
    m.Get(2, 1) = h * v.y * v.z + v.x;
    m.Get(2, 2) = e + h * v.z * v.z;
    return m;
}

Quaternionf FromToRotation(const Vector3f& from, const Vector3f& to)
{
    const float fromLength = Magnitude(from);
    const float toLength = Magnitude(to);
    if (fromLength < kVectorEpsilon || toLength < kVectorEpsilon)
        return Quaternionf::identity;
    Quaternionf q;
    MatrixToQuaternion(FromToRotationMatrix(from / fromLength, to / toLength), q);
    return q;
}
