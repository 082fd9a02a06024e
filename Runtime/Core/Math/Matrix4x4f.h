#pragma once

#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

// 4x4 matrix, column-major: element (row r, column c) at index c * 4 + r, translation in
// elements 12..14. Column vectors: M transforms a point as M * (p, 1), and A * B applies B
// first. The default constructor leaves the elements uninitialised; call a setter first.
struct Matrix4x4f
{
    float m_Data[16];

    Matrix4x4f() = default;
    // The sixteen floats in storage order.
    constexpr explicit Matrix4x4f(const float data[16]) : m_Data{}
    {
        for (int i = 0; i < 16; ++i)
            m_Data[i] = data[i];
    }
    // Upper 3x3 from m, zero translation, element 15 one.
    explicit Matrix4x4f(const Matrix3x3f& m) { *this = m; }
    Matrix4x4f& operator=(const Matrix3x3f& m);

    float& Get(int row, int column) { return m_Data[column * 4 + row]; }
    float Get(int row, int column) const { return m_Data[column * 4 + row]; }
    float& operator[](int i) { return m_Data[i]; }
    float operator[](int i) const { return m_Data[i]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetPosition() const { return Vector3f(m_Data[12], m_Data[13], m_Data[14]); }
    Vector3f GetAxisX() const { return Vector3f(m_Data[0], m_Data[1], m_Data[2]); }
    Vector3f GetAxisY() const { return Vector3f(m_Data[4], m_Data[5], m_Data[6]); }
    Vector3f GetAxisZ() const { return Vector3f(m_Data[8], m_Data[9], m_Data[10]); }

    // The upper 3x4 applied to (p, 1); no division by w.
    Vector3f MultiplyPoint3(const Vector3f& p) const
    {
        return Vector3f(m_Data[0] * p.x + m_Data[4] * p.y + m_Data[8] * p.z + m_Data[12],
                        m_Data[1] * p.x + m_Data[5] * p.y + m_Data[9] * p.z + m_Data[13],
                        m_Data[2] * p.x + m_Data[6] * p.y + m_Data[10] * p.z + m_Data[14]);
    }
    // The upper 3x3 applied to v.
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
    }
    // The full matrix applied to (p, 1), divided by w; false (and the origin) when |w| <= 1e-7.
    bool PerspectiveMultiplyPoint3(const Vector3f& p, Vector3f& out) const;

    // Construction: each writes all sixteen elements.
    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    Matrix4x4f& SetScale(const Vector3f& s);
    Matrix4x4f& SetTranslate(const Vector3f& t);
    Matrix4x4f& SetTR(const Vector3f& pos, const Quaternionf& q);
    // T * R * S.
    Matrix4x4f& SetTRS(const Vector3f& pos, const Quaternionf& q, const Vector3f& s);
    // The inverse of SetTR (pos, q) for a unit q.
    Matrix4x4f& SetTRInverse(const Vector3f& pos, const Quaternionf& q);
    // a, b and c become the rows of the upper 3x3.
    Matrix4x4f& SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    Matrix4x4f& SetPositionAndOrthoNormalBasis(const Vector3f& pos, const Vector3f& x, const Vector3f& y,
                                               const Vector3f& z);

    // Projections into clip space with z in [-1, 1], looking along -z. Equal planes, a zero
    // aspect or field of view divide by zero (infinities or NaNs), as callers expect.
    Matrix4x4f& SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar);
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float zNear, float zFar);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Note the order: top before bottom.
    Matrix4x4f& SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar);

    // this = this * m.
    Matrix4x4f& operator*=(const Matrix4x4f& m);
    // this = this * scale(s).
    Matrix4x4f& Scale(const Vector3f& s);
    // this = this * translate(t).
    Matrix4x4f& Translate(const Vector3f& t);
    Matrix4x4f& Transpose();

    // The full determinant, in double precision.
    double GetDeterminant() const;

    // Sixteen floats "e00" .. "e33", eRC being row R, column C, written row by row (so "e01" is
    // element 4).
    static const char* GetTypeString() { return "Matrix4x4f"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        static const char* const kNames[4][4] = {{"e00", "e01", "e02", "e03"},
                                                 {"e10", "e11", "e12", "e13"},
                                                 {"e20", "e21", "e22", "e23"},
                                                 {"e30", "e31", "e32", "e33"}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                transfer.Transfer(Get(r, c), kNames[r][c]);
    }

    static const Matrix4x4f identity;
};

static_assert(sizeof(Matrix4x4f) == 64);

inline constexpr float kMatrix4x4IdentityElements[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
inline constexpr Matrix4x4f Matrix4x4f::identity{kMatrix4x4IdentityElements};

// The rotation of q (not normalised first).
void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& out);
void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& out);

// out = a * b. Both inputs are read before out is written, so out may be a or b.
void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out);
// The affine product: rows 0..2 computed, row 3 set to (0, 0, 0, 1). out must not alias a or b.
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
// out[i] = a[i] * b[i]; nothing happens for count < 1.
void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count);
// out[i] = base * (a[i] * b[i]) (skinning bone matrices); nothing happens for count < 1.
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                    Matrix4x4f* out, int count);
void CopyMatrix4x4(const Matrix4x4f* src, Matrix4x4f* dst);
// dst may be src.
void TransposeMatrix4x4(const Matrix4x4f* src, Matrix4x4f* dst);

// True when every element differs by strictly less than epsilon (a NaN difference is false).
bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon);

// Gauss-Jordan with partial pivoting; only an exact zero pivot fails. On failure out is the
// zero matrix and the result false. out may be in.
bool InvertMatrix4x4General(const Matrix4x4f& in, Matrix4x4f& out);
// For matrices whose row 3 is (0, 0, 0, 1). Fails (zero matrix, false) when the squared
// determinant of the upper 3x3 is below 1e-25.
bool InvertMatrix4x4Affine(const Matrix4x4f& in, Matrix4x4f& out);

// 0: no scale; 1: uniform scale (written to outUniformScale); 2: non-uniform or a zero axis.
// outUniformScale is 1 unless the result is 1.
int ClassifyMatrixScale(const Matrix4x4f& m, float& outUniformScale, float epsilon);
