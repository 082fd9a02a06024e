/*
 * Builds projection and view matrices for column vectors, with row r of column c at m[c * 4 + r].
 * Multiply(a, b) therefore applies b first, so a LookAt view goes to the right of a Perspective
 * projection.
 */
#pragma once
// The few vector and matrix steps the globe peer needs: column-major 4 x 4 matrices as GL takes
// them.

#include <cmath>

struct Vec3
{
    float x, y, z;
};

inline Vec3 operator-(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline float Dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The vector must not be zero, as the length is divided by unchecked.
inline Vec3 Normalize(Vec3 a)
{
    const float length = std::sqrt(Dot(a, a));
    return {a.x / length, a.y / length, a.z / length};
}

// Column-major 4 x 4.
struct Mat4
{
    float m[16] = {};
};

inline Mat4 Multiply(const Mat4& a, const Mat4& b)
{
    // Starts zeroed by Mat4's initializer, which the += below relies on.
    Mat4 out;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                out.m[column * 4 + row] += a.m[k * 4 + row] * b.m[column * 4 + k];
    return out;
}

inline Mat4 Identity()
{
    Mat4 out;
    out.m[0] = out.m[5] = out.m[10] = out.m[15] = 1;
    return out;
}

// fovY is in radians. Depth -nearPlane maps to -1 and -farPlane to 1 after the divide by w, which
// is -z.
inline Mat4 Perspective(float fovY, float aspect, float nearPlane, float farPlane)
{
    const float f = 1.0f / std::tan(fovY / 2);
    Mat4 out;
    out.m[0] = f / aspect;
    out.m[5] = f;
    out.m[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
    out.m[11] = -1;
    out.m[14] = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    return out;
}

// eye must differ from target, and up must not be parallel to the view direction, or a Normalize
// gets a zero vector.
inline Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up)
{
    const Vec3 f = Normalize(target - eye), s = Normalize(Cross(f, up)), u = Cross(s, f);
    Mat4 out = Identity();
    out.m[0] = s.x, out.m[4] = s.y, out.m[8] = s.z;
    out.m[1] = u.x, out.m[5] = u.y, out.m[9] = u.z;
    out.m[2] = -f.x, out.m[6] = -f.y, out.m[10] = -f.z;
    out.m[12] = -Dot(s, eye), out.m[13] = -Dot(u, eye), out.m[14] = Dot(f, eye);
    return out;
}

// Puts the origin at the bottom left: with width 800, x = 400 lands at 0. Depths from -50 to 50
// stay within clip range.
inline Mat4 Ortho(float width, float height)
{
    Mat4 out = Identity();
    out.m[0] = 2 / width, out.m[5] = 2 / height, out.m[10] = -0.02f;
    out.m[12] = -1, out.m[13] = -1;
    return out;
}
