/*
 * Fills, multiplies, transposes and inverts column-major 3x3 matrices in place. Setters return
 * *this so that calls chain, which is how the identity constant is built. Inversion is handed to
 * the general 4x4 elimination and the result narrowed back.
 */
#include "Runtime/Core/Math/Matrix3x3f.h"

#include "Runtime/Core/Math/Matrix4x4f.h"

const Matrix3x3f Matrix3x3f::identity = Matrix3x3f().SetIdentity();

Matrix3x3f::Matrix3x3f(const Matrix4x4f& m)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    SetZero();
    m_Data[0] = m_Data[4] = m_Data[8] = 1.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    for (float& e : m_Data)
        e = 0.0f;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& s)
{
    SetZero();
    m_Data[0] = s.x;
    m_Data[4] = s.y;
    m_Data[8] = s.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    for (int i = 0; i < 3; ++i)
    {
        Get(0, i) = a[i];
        Get(1, i) = b[i];
        Get(2, i) = c[i];
    }
    return *this;
}

Matrix3x3f& Matrix3x3f::operator*=(const Matrix3x3f& mIn)
{
    const Matrix3x3f m = mIn; // m may be *this
    for (int r = 0; r < 3; ++r)
    {
        // The row is copied first because its elements are overwritten one by one while all three
        // are still needed for the next column.
        const float row[3] = {Get(r, 0), Get(r, 1), Get(r, 2)};
        for (int c = 0; c < 3; ++c)
            Get(r, c) = row[0] * m.Get(0, c) + row[1] * m.Get(1, c) + row[2] * m.Get(2, c);
    }
    return *this;
}

bool Matrix3x3f::Invert()
{
    Matrix4x4f wide(*this);
    const bool ok = InvertMatrix4x4General(wide, wide);
    *this = Matrix3x3f(wide);
    return ok;
}

bool Matrix3x3f::InvertTranspose()
{
    // Transpose runs even after a failed inversion; the matrix is all zeros then, so it stays
    // unchanged.
    const bool ok = Invert();
    Transpose();
    return ok;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    auto swap = [this](int a, int b)
    {
        const float t = m_Data[a];
        m_Data[a] = m_Data[b];
        m_Data[b] = t;
    };
    swap(1, 3);
    swap(2, 6);
    swap(5, 7);
    return *this;
}
