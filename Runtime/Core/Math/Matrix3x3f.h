#pragma once

#include "Runtime/Core/Math/Vector3f.h"

struct Matrix4x4f;

// 3x3 matrix, column-major: element (row r, column c) at index c * 3 + r. The default
// constructor leaves the elements uninitialised; call one of the setters first.
struct Matrix3x3f
{
    float m_Data[9];

    Matrix3x3f() = default;
    explicit Matrix3x3f(const Matrix4x4f& m); // the upper-left 3x3

    float& Get(int row, int column) { return m_Data[column * 3 + row]; }
    float Get(int row, int column) const { return m_Data[column * 3 + row]; }
    float& operator[](int i) { return m_Data[i]; }
    float operator[](int i) const { return m_Data[i]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    Matrix3x3f& SetScale(const Vector3f& s);
    // a, b and c become the rows.
    Matrix3x3f& SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c);

    // this = this * m.
    Matrix3x3f& operator*=(const Matrix3x3f& m);

    // On a singular matrix both leave all zeros and return false.
    bool Invert();
    bool InvertTranspose();
    Matrix3x3f& Transpose();

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }
    Vector3f GetColumn(int c) const { return Vector3f(m_Data[c * 3], m_Data[c * 3 + 1], m_Data[c * 3 + 2]); }

    static const Matrix3x3f identity;
};

static_assert(sizeof(Matrix3x3f) == 36);
