/*
 * Builds, combines, inverts and classifies column-major 4x4 matrices that act on column vectors,
 * so in a product a * b the effect of b comes first. The rotation setters start from the
 * quaternion conversion and then add translation or scale, while the projection setters start from
 * zero. Full products run through a four-lane kernel, or for arrays through AVX2 kernels where the
 * CPU offers them, with matching results. There is a general inverse by elimination and a shorter
 * one for affine matrices; both zero the output and return false when they find the matrix
 * singular.
 */
#include "Runtime/Core/Math/Matrix4x4f.h"

#include <cmath>
#include <cstring>

#include "Runtime/Core/Math/Internal/Simd4f.h"
#include "Runtime/Core/Math/SimdLevel.h"

#if VORNA_SIMD_X86
#include <immintrin.h>
#endif

Matrix4x4f& Matrix4x4f::operator=(const Matrix3x3f& m)
{
    for (int c = 0; c < 3; ++c)
    {
        for (int r = 0; r < 3; ++r)
            Get(r, c) = m.Get(r, c);
        Get(3, c) = 0.0f;
    }
    // Column 3 and the last row are written too, so no translation or projection from the previous
    // value survives the assignment.
    m_Data[12] = m_Data[13] = m_Data[14] = 0.0f;
    m_Data[15] = 1.0f;
    return *this;
}

bool Matrix4x4f::PerspectiveMultiplyPoint3(const Vector3f& p, Vector3f& out) const
{
    const float w = m_Data[3] * p.x + m_Data[7] * p.y + m_Data[11] * p.z + m_Data[15];
    // Only the size of w is tested, so a negative w still divides and succeeds. A NaN w fails the
    // comparison and takes the zero path.
    if (std::fabs(w) > 1.0e-7f)
    {
        out = MultiplyPoint3(p) * (1.0f / w);
        return true;
    }
    out = Vector3f::zero;
    return false;
}

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    std::memcpy(m_Data, kMatrix4x4IdentityElements, sizeof(m_Data));
    return *this;
}

Matrix4x4f& Matrix4x4f::SetZero()
{
    for (float& e : m_Data)
        e = 0.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& s)
{
    SetIdentity();
    m_Data[0] = s.x;
    m_Data[5] = s.y;
    m_Data[10] = s.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& t)
{
    SetIdentity();
    m_Data[12] = t.x;
    m_Data[13] = t.y;
    m_Data[14] = t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& pos, const Quaternionf& q)
{
    // The conversion writes all sixteen elements, including a zero translation, so the position
    // has to be stored after it.
    QuaternionToMatrix(q, *this);
    m_Data[12] = pos.x;
    m_Data[13] = pos.y;
    m_Data[14] = pos.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& pos, const Quaternionf& q, const Vector3f& s)
{
    QuaternionToMatrix(q, *this);
    // Scaling the columns of the rotation gives translate * rotate * scale: a point is scaled
    // along its own axes first. With s.x = 2 only column 0 doubles; the position stored below is
    // not scaled.
    for (int r = 0; r < 3; ++r)
    {
        m_Data[r] *= s.x;
        m_Data[4 + r] *= s.y;
        m_Data[8 + r] *= s.z;
    }
    m_Data[12] = pos.x;
    m_Data[13] = pos.y;
    m_Data[14] = pos.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& pos, const Quaternionf& q)
{
    // The inverse of translate * rotate is the inverse rotation times a move by -pos. The
    // conjugate is the inverse rotation only for a unit quaternion. Translate multiplies on the
    // right, so -pos gets rotated: for pos (1, 0, 0) and 90 degrees about z, the translation
    // column becomes (0, 1, 0).
    QuaternionToMatrix(Conjugate(q), *this);
    return Translate(-pos);
}

Matrix4x4f& Matrix4x4f::SetBasisTransposed(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    SetIdentity();
    for (int i = 0; i < 3; ++i)
    {
        Get(0, i) = a[i];
        Get(1, i) = b[i];
        Get(2, i) = c[i];
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPositionAndOrthoNormalBasis(const Vector3f& pos, const Vector3f& x,
                                                       const Vector3f& y, const Vector3f& z)
{
    // The axes become columns 0 to 2 exactly as given; nothing here normalises them or checks that
    // they are perpendicular.
    const Vector3f* columns[4] = {&x, &y, &z, &pos};
    for (int c = 0; c < 4; ++c)
    {
        for (int r = 0; r < 3; ++r)
            Get(r, c) = (*columns[c])[r];
        Get(3, c) = c == 3 ? 1.0f : 0.0f;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar)
{
    // Evaluated in this order, in float, so the results match data built elsewhere.
    const float angle = ((fovyDegrees * 0.5f) / 360.0f) * 2.0f * 3.1415927f;
    // The angle is half the vertical field of view in radians, so 90 degrees gives pi / 4 and a
    // cotangent of 1. A field of view of 0 makes the sine 0 and the division meaningless.
    const float cotangent = std::cos(angle) / std::sin(angle);
    SetZero();
    m_Data[0] = cotangent / aspect;
    m_Data[5] = cotangent;
    // The view looks down -z, and depth maps to -1 at zNear and 1 at zFar after the divide by w =
    // -z. With zNear 1 and zFar 3 the two depth terms are -2 and -3: z = -1 gives (2 - 3) / 1 =
    // -1, and z = -3 gives (6 - 3) / 3 = 1.
    m_Data[10] = (zNear + zFar) / (zNear - zFar);
    m_Data[11] = -1.0f;
    m_Data[14] = 2.0f * zNear * zFar / (zNear - zFar);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float zNear, float zFar)
{
    SetZero();
    // The same cotangent serves x and y, which amounts to an aspect ratio of 1. The depth terms
    // are those of SetPerspective and must stay in step with it.
    m_Data[0] = cotangent;
    m_Data[5] = cotangent;
    m_Data[10] = (zNear + zFar) / (zNear - zFar);
    m_Data[11] = -1.0f;
    m_Data[14] = 2.0f * zNear * zFar / (zNear - zFar);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetZero();
    // Each axis is scaled and shifted so that its range lands on -1 to 1. For left 0 and right 10
    // the scale is 0.2 and the shift -1, so x = 0 gives -1 and x = 10 gives 1. The two bounds of
    // an axis must differ, since their difference is the divisor.
    m_Data[0] = 2.0f / (right - left);
    m_Data[12] = -(left + right) / (right - left);
    m_Data[5] = 2.0f / (top - bottom);
    m_Data[13] = -(bottom + top) / (top - bottom);
    m_Data[10] = -2.0f / (zFar - zNear);
    m_Data[14] = -(zNear + zFar) / (zFar - zNear);
    m_Data[15] = 1.0f;
    return *this;
}

// Takes top before bottom, the reverse of SetOrtho; swapping them flips the sign of the y terms.
Matrix4x4f& Matrix4x4f::SetFrustum(float left, float right, float top, float bottom, float zNear, float zFar)
{
    SetZero();
    m_Data[0] = 2.0f * zNear / (right - left);
    // The off-centre shift sits in the z column because the later divide by w = -z turns it into a
    // constant. With left -1, right 3 and zNear 1, both x terms are 0.5: x = 3 at z = -1 gives 1.5
    // - 0.5 = 1. Symmetric bounds make the shift 0.
    m_Data[8] = (left + right) / (right - left);
    m_Data[5] = 2.0f * zNear / (top - bottom);
    m_Data[9] = (top + bottom) / (top - bottom);
    m_Data[10] = -(zNear + zFar) / (zFar - zNear);
    m_Data[14] = -(2.0f * zFar * zNear) / (zFar - zNear);
    m_Data[11] = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::operator*=(const Matrix4x4f& m)
{
    Matrix4x4f product;
    MultiplyMatrices4x4(this, &m, &product);
    *this = product;
    return *this;
}

Matrix4x4f& Matrix4x4f::Scale(const Vector3f& s)
{
    // Multiplies by the scale on the right, so it acts before the existing transform. All four
    // rows are scaled, which keeps the result correct for projection matrices too.
    for (int r = 0; r < 4; ++r)
    {
        m_Data[r] *= s.x;
        m_Data[4 + r] *= s.y;
        m_Data[8 + r] *= s.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& t)
{
    // Multiplies by the translation on the right, so t passes through the existing columns first.
    // Only column 3 is written and only columns 0 to 2 are weighted, so working in place is sound;
    // row 3 is included for projection matrices.
    for (int r = 0; r < 4; ++r)
        Get(r, 3) += Get(r, 0) * t.x + Get(r, 1) * t.y + Get(r, 2) * t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    // Index pairs mirrored across the diagonal, each listed once; listing a pair both ways round
    // would swap it back.
    static const int kPairs[6][2] = {{1, 4}, {2, 8}, {3, 12}, {6, 9}, {7, 13}, {11, 14}};
    for (const auto& pair : kPairs)
    {
        const float t = m_Data[pair[0]];
        m_Data[pair[0]] = m_Data[pair[1]];
        m_Data[pair[1]] = t;
    }
    return *this;
}

double Matrix4x4f::GetDeterminant() const
{
    // Doubles keep the float elements exact and lose less when the products below nearly cancel.
    double e[4][4]; // e[r][c]
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            e[r][c] = Get(r, c);
    // Laplace expansion along the first two rows: 2x2 minors of rows 0-1 times their
    // complementary minors of rows 2-3 (the 24 terms, grouped).
    const double s0 = e[0][0] * e[1][1] - e[1][0] * e[0][1];
    const double s1 = e[0][0] * e[1][2] - e[1][0] * e[0][2];
    const double s2 = e[0][0] * e[1][3] - e[1][0] * e[0][3];
    const double s3 = e[0][1] * e[1][2] - e[1][1] * e[0][2];
    const double s4 = e[0][1] * e[1][3] - e[1][1] * e[0][3];
    const double s5 = e[0][2] * e[1][3] - e[1][2] * e[0][3];
    const double c5 = e[2][2] * e[3][3] - e[3][2] * e[2][3];
    const double c4 = e[2][1] * e[3][3] - e[3][1] * e[2][3];
    const double c3 = e[2][1] * e[3][2] - e[3][1] * e[2][2];
    const double c2 = e[2][0] * e[3][3] - e[3][0] * e[2][3];
    const double c1 = e[2][0] * e[3][2] - e[3][0] * e[2][2];
    const double c0 = e[2][0] * e[3][1] - e[3][0] * e[2][1];
    // Each s uses one pair of columns and its partner c the other pair: s0 takes columns 0 and 1,
    // c5 takes 2 and 3. The minus signs belong to the column pairs 0, 2 and 1, 3.
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

template <class MatrixType> static void QuaternionToMatrixImpl(const Quaternionf& q, MatrixType& m)
{
    // Expects a unit quaternion and does not normalise. For z = w = 0.7071, z2 is 1.4142, so
    // element (0, 0) is 0 and (1, 0) is 1: the x axis turns onto y. An all-zero quaternion yields
    // the identity, and q and -q yield the same matrix.
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    m.Get(0, 0) = 1.0f - (q.y * y2 + q.z * z2);
    m.Get(1, 0) = q.x * y2 + q.w * z2;
    m.Get(2, 0) = q.x * z2 - q.w * y2;
    m.Get(0, 1) = q.x * y2 - q.w * z2;
    m.Get(1, 1) = 1.0f - (q.x * x2 + q.z * z2);
    m.Get(2, 1) = q.y * z2 + q.w * x2;
    m.Get(0, 2) = q.x * z2 + q.w * y2;
    m.Get(1, 2) = q.y * z2 - q.w * x2;
    m.Get(2, 2) = 1.0f - (q.x * x2 + q.y * y2);
}

void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& out)
{
    QuaternionToMatrixImpl(q, out);
    out.m_Data[3] = out.m_Data[7] = out.m_Data[11] = 0.0f;
    out.m_Data[12] = out.m_Data[13] = out.m_Data[14] = 0.0f;
    out.m_Data[15] = 1.0f;
}

void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& out)
{
    QuaternionToMatrixImpl(q, out);
}

// Column j of a * b is the sum of a's columns scaled by the entries of b's column j. All of a
// and b are in registers before anything is stored, which makes aliasing harmless.
static inline void MultiplyMatrices4x4Wide(const float* a, const float* b, float* out)
{
    const Simd4f a0 = Simd4fLoad(a), a1 = Simd4fLoad(a + 4), a2 = Simd4fLoad(a + 8), a3 = Simd4fLoad(a + 12);
    const Simd4f b0 = Simd4fLoad(b), b1 = Simd4fLoad(b + 4), b2 = Simd4fLoad(b + 8), b3 = Simd4fLoad(b + 12);
    auto column = [&](Simd4f bc)
    {
        // The additions run strictly from left to right. Regrouping them would change the rounding
        // and break the bit-for-bit match with the AVX2 kernels, so both must change together.
        return a0 * Simd4fBroadcast<0>(bc) + a1 * Simd4fBroadcast<1>(bc) + a2 * Simd4fBroadcast<2>(bc) +
               a3 * Simd4fBroadcast<3>(bc);
    };
    const Simd4f r0 = column(b0), r1 = column(b1), r2 = column(b2), r3 = column(b3);
    Simd4fStore(out, r0);
    Simd4fStore(out + 4, r1);
    Simd4fStore(out + 8, r2);
    Simd4fStore(out + 12, r3);
}

void MultiplyMatrices4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out)
{
    MultiplyMatrices4x4Wide(a->m_Data, b->m_Data, out->m_Data);
}

void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    // Takes the last row of a and b as (0, 0, 0, 1) without reading it, so only a's own
    // translation is added in column 3. Results are stored while a and b are still being read, so
    // out must be a different matrix from both.
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            float sum = a.Get(r, 0) * b.Get(0, c) + a.Get(r, 1) * b.Get(1, c) + a.Get(r, 2) * b.Get(2, c);
            if (c == 3)
                sum += a.Get(r, 3);
            out.Get(r, c) = sum;
        }
    }
    out.m_Data[3] = out.m_Data[7] = out.m_Data[11] = 0.0f;
    out.m_Data[15] = 1.0f;
}

#if VORNA_SIMD_X86
// Two columns of the product per 256-bit register: each half broadcasts its own column's
// element k (an in-lane permute) against column k of a in both halves. The sums run in the
// order of MultiplyMatrices4x4Wide, so the results are the same bit for bit.
namespace
{
// The four columns of a left-hand matrix, each repeated in both 128-bit halves so that one
// register operation serves two result columns.
struct DoubledColumns
{
    __m256 c0, c1, c2, c3;
};

VORNA_TARGET_AVX2 inline DoubledColumns LoadDoubledColumns(const float* m)
{
    return {_mm256_broadcast_ps(reinterpret_cast<const __m128*>(m)),
            _mm256_broadcast_ps(reinterpret_cast<const __m128*>(m + 4)),
            _mm256_broadcast_ps(reinterpret_cast<const __m128*>(m + 8)),
            _mm256_broadcast_ps(reinterpret_cast<const __m128*>(m + 12))};
}

VORNA_TARGET_AVX2 inline __m256 MultiplyColumnPair(const DoubledColumns& a, __m256 b)
{
    // The permute constants repeat element 0, 1, 2 or 3 of each half across that half. If b holds
    // columns 0 and 1 of the right-hand matrix, the low half of the sum is column 0 of the product
    // and the high half column 1.
    return _mm256_add_ps(_mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(a.c0, _mm256_permute_ps(b, 0x00)),
                                                     _mm256_mul_ps(a.c1, _mm256_permute_ps(b, 0x55))),
                                       _mm256_mul_ps(a.c2, _mm256_permute_ps(b, 0xAA))),
                         _mm256_mul_ps(a.c3, _mm256_permute_ps(b, 0xFF)));
}

VORNA_TARGET_AVX2 void MultiplyMatrixArrayAVX2(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out,
                                               int count)
{
    for (int i = 0; i < count; ++i)
    {
        const DoubledColumns columns = LoadDoubledColumns(a[i].m_Data);
        const __m256 b01 = _mm256_loadu_ps(b[i].m_Data), b23 = _mm256_loadu_ps(b[i].m_Data + 8);
        // Both halves are computed before either is stored, so out may be the same array as a or
        // b.
        const __m256 r01 = MultiplyColumnPair(columns, b01), r23 = MultiplyColumnPair(columns, b23);
        _mm256_storeu_ps(out[i].m_Data, r01);
        _mm256_storeu_ps(out[i].m_Data + 8, r23);
    }
}

VORNA_TARGET_AVX2 void MultiplyMatrixArrayWithBaseAVX2(const Matrix4x4f* base, const Matrix4x4f* a,
                                                       const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    // The base is the same for the whole batch, so its columns are loaded once, ahead of the loop.
    const DoubledColumns baseColumns = LoadDoubledColumns(base->m_Data);
    for (int i = 0; i < count; ++i)
    {
        const DoubledColumns columns = LoadDoubledColumns(a[i].m_Data);
        const __m256 p01 = MultiplyColumnPair(columns, _mm256_loadu_ps(b[i].m_Data));
        const __m256 p23 = MultiplyColumnPair(columns, _mm256_loadu_ps(b[i].m_Data + 8));
        const __m256 r01 = MultiplyColumnPair(baseColumns, p01), r23 = MultiplyColumnPair(baseColumns, p23);
        _mm256_storeu_ps(out[i].m_Data, r01);
        _mm256_storeu_ps(out[i].m_Data + 8, r23);
    }
}
} // namespace
#endif

void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count)
{
#if VORNA_SIMD_X86
    // The level is checked at run time, so the AVX2 code runs only where the processor supports
    // it. With a count of 0 or less, both paths do nothing.
    if (GetSimdLevel() >= SimdLevel::AVX2)
        return MultiplyMatrixArrayAVX2(a, b, out, count);
#endif
    for (int i = 0; i < count; ++i)
        MultiplyMatrices4x4Wide(a[i].m_Data, b[i].m_Data, out[i].m_Data);
}

// out[i] = base * (a[i] * b[i]), grouped the same way on both paths so that the rounding agrees.
// Keep base outside out: the fallback loop reads it again after earlier results have been stored.
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                    Matrix4x4f* out, int count)
{
#if VORNA_SIMD_X86
    if (GetSimdLevel() >= SimdLevel::AVX2)
        return MultiplyMatrixArrayWithBaseAVX2(base, a, b, out, count);
#endif
    for (int i = 0; i < count; ++i)
    {
        float product[16];
        MultiplyMatrices4x4Wide(a[i].m_Data, b[i].m_Data, product);
        MultiplyMatrices4x4Wide(base->m_Data, product, out[i].m_Data);
    }
}

void CopyMatrix4x4(const Matrix4x4f* src, Matrix4x4f* dst)
{
    // memmove allows the two matrices to overlap or be the same one; 64 is the size of sixteen
    // floats in bytes.
    std::memmove(dst->m_Data, src->m_Data, 64);
}

void TransposeMatrix4x4(const Matrix4x4f* src, Matrix4x4f* dst)
{
    // Transposing a copy lets src and dst be the same matrix.
    Matrix4x4f t = *src;
    *dst = t.Transpose();
}

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon)
{
    for (int i = 0; i < 16; ++i)
    {
        // The negated test also rejects NaN differences. The comparison is strict, so with an
        // epsilon of 0 even identical matrices do not match.
        if (!(std::fabs(a.m_Data[i] - b.m_Data[i]) < epsilon))
            return false;
    }
    return true;
}

// Gauss elimination with row pivoting. The input is copied into the rows before out is touched, so
// both may be the same matrix, which Matrix3x3f::Invert relies on.
bool InvertMatrix4x4General(const Matrix4x4f& in, Matrix4x4f& out)
{
    // Augmented rows [M | I]; rows are swapped by swapping the pointers.
    float rows[4][8];
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            rows[r][c] = in.Get(r, c);
            rows[r][4 + c] = r == c ? 1.0f : 0.0f;
        }
    }
    float* r0 = rows[0];
    float* r1 = rows[1];
    float* r2 = rows[2];
    float* r3 = rows[3];
    auto swapIfLarger = [](float*& upper, float*& lower, int column)
    {
        if (std::fabs(lower[column]) > std::fabs(upper[column]))
        {
            float* t = upper;
            upper = lower;
            lower = t;
        }
    };
    // Eliminates column `column` of `row` with `pivot`; the right half only where the pivot
    // row has a non-zero entry.
    auto eliminate = [](const float* pivot, float* row, int column)
    {
        const float m = row[column] / pivot[column];
        // The eliminated entry itself is not set to zero; later steps read only the diagonal and
        // what lies right of it, so its stale value does no harm.
        for (int c = column + 1; c < 4; ++c)
            row[c] -= m * pivot[c];
        for (int c = 4; c < 8; ++c)
        {
            if (pivot[c] != 0.0f)
                row[c] -= m * pivot[c];
        }
    };
    auto fail = [&out]()
    {
        out.SetZero();
        return false;
    };

    // Comparing from the bottom up carries the largest entry of the column to the top: 1, 2, 5, 3
    // becomes 1, 5, 2, 3 and then 5, 1, 2, 3. A large pivot keeps the row multipliers at or below
    // 1 in size.
    swapIfLarger(r2, r3, 0);
    swapIfLarger(r1, r2, 0);
    swapIfLarger(r0, r1, 0);
    // Only a pivot of exactly zero counts as singular; a nearly singular matrix goes on and can
    // produce very large elements.
    if (r0[0] == 0.0f)
        return fail();
    eliminate(r0, r1, 0);
    eliminate(r0, r2, 0);
    eliminate(r0, r3, 0);

    swapIfLarger(r2, r3, 1);
    swapIfLarger(r1, r2, 1);
    if (r1[1] == 0.0f)
        return fail();
    eliminate(r1, r2, 1);
    eliminate(r1, r3, 1);

    swapIfLarger(r2, r3, 2);
    if (r2[2] == 0.0f)
        return fail();
    eliminate(r2, r3, 2);
    if (r3[3] == 0.0f)
        return fail();

    // Back substitution on the right half.
    float s = 1.0f / r3[3];
    for (int c = 4; c < 8; ++c)
        r3[c] *= s;

    // The rows are finished from the bottom up, since each one subtracts multiples of the finished
    // rows below it. Row 3 is removed from all the others first, then row 2, then row 1, and each
    // row is divided by its pivot in its last step.
    float m2 = r2[3];
    s = 1.0f / r2[2];
    for (int c = 4; c < 8; ++c)
        r2[c] = s * (r2[c] - r3[c] * m2);
    float m1 = r1[3];
    for (int c = 4; c < 8; ++c)
        r1[c] -= r3[c] * m1;
    float m0 = r0[3];
    for (int c = 4; c < 8; ++c)
        r0[c] -= r3[c] * m0;

    m1 = r1[2];
    s = 1.0f / r1[1];
    for (int c = 4; c < 8; ++c)
        r1[c] = s * (r1[c] - r2[c] * m1);
    m0 = r0[2];
    for (int c = 4; c < 8; ++c)
        r0[c] -= r2[c] * m0;

    m0 = r0[1];
    s = 1.0f / r0[0];
    for (int c = 4; c < 8; ++c)
        r0[c] = s * (r0[c] - r1[c] * m0);

    // The row swaps need no undoing, because they moved the identity half along with the matrix
    // half. The pointers now give the inverse's rows in order.
    const float* resultRows[4] = {r0, r1, r2, r3};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.Get(r, c) = resultRows[r][4 + c];
    return true;
}

// Inverts the upper 3x3 through its cofactors and derives the translation from that. The last row
// of in is taken to be (0, 0, 0, 1), so projection matrices need InvertMatrix4x4General.
bool InvertMatrix4x4Affine(const Matrix4x4f& in, Matrix4x4f& out)
{
    // Read everything first so that out may be in.
    const float m00 = in.Get(0, 0), m01 = in.Get(0, 1), m02 = in.Get(0, 2);
    const float m10 = in.Get(1, 0), m11 = in.Get(1, 1), m12 = in.Get(1, 2);
    const float m20 = in.Get(2, 0), m21 = in.Get(2, 1), m22 = in.Get(2, 2);
    const Vector3f t = in.GetPosition();

    // Positive and negative products are summed apart, so cancellation between them happens in a
    // single addition.
    float positive = 0.0f, negative = 0.0f;
    auto accumulate = [&](float product)
    {
        if (product >= 0.0f)
            positive += product;
        else
            negative += product;
    };
    accumulate(m00 * m11 * m22);
    accumulate(m01 * m12 * m20);
    accumulate(m02 * m10 * m21);
    accumulate(-m02 * m11 * m20);
    accumulate(-m01 * m10 * m22);
    accumulate(-m00 * m12 * m21);
    const float det = positive + negative;
    const float detSquared = det * det;
    // The limit on the square means a determinant of about 3.2e-13 in size. A uniform scale of
    // 1e-4 has determinant 1e-12 and passes; 1e-5 has 1e-15 and is treated as singular.
    if (static_cast<double>(detSquared) < 1e-25)
    {
        out.SetZero();
        return false;
    }
    const float invDet = 1.0f / det;
    out.Get(0, 0) = (m11 * m22 - m12 * m21) * invDet;
    out.Get(0, 1) = (m02 * m21 - m01 * m22) * invDet;
    out.Get(0, 2) = (m01 * m12 - m02 * m11) * invDet;
    out.Get(1, 0) = (m12 * m20 - m10 * m22) * invDet;
    out.Get(1, 1) = (m00 * m22 - m02 * m20) * invDet;
    out.Get(1, 2) = (m02 * m10 - m00 * m12) * invDet;
    out.Get(2, 0) = (m10 * m21 - m11 * m20) * invDet;
    out.Get(2, 1) = (m01 * m20 - m00 * m21) * invDet;
    out.Get(2, 2) = (m00 * m11 - m01 * m10) * invDet;
    // Needs the nine inverse elements above, so it must follow them. A scale of 2 with translation
    // (4, 0, 0) inverts to a scale of 0.5 with translation (-2, 0, 0).
    const Vector3f invT = -out.MultiplyVector3(t);
    out.m_Data[12] = invT.x;
    out.m_Data[13] = invT.y;
    out.m_Data[14] = invT.z;
    out.m_Data[3] = out.m_Data[7] = out.m_Data[11] = 0.0f;
    out.m_Data[15] = 1.0f;
    return true;
}

// Returns 0 when all axis lengths are within epsilon of 1, 1 for a uniform scale and 2 otherwise.
// Only lengths are compared, so mirroring and shear go unnoticed. outUniformScale differs from 1
// only for result 1.
int ClassifyMatrixScale(const Matrix4x4f& m, float& outUniformScale, float epsilon)
{
    outUniformScale = 1.0f;
    const float lengths[3] = {Magnitude(m.GetAxisX()), Magnitude(m.GetAxisY()), Magnitude(m.GetAxisZ())};
    float minLength = lengths[0], maxLength = lengths[0];
    for (float l : lengths)
    {
        minLength = l < minLength ? l : minLength;
        maxLength = l > maxLength ? l : maxLength;
    }
    const double eps = epsilon;
    if (minLength >= 1.0 - eps && maxLength <= 1.0 + eps)
        return 0;
    // The ratio makes the tolerance relative to the size: lengths 2, 2 and 2.001 with epsilon
    // 0.001 give 1.0005, so the scale is uniform and reported as 2. An axis of length 0 skips the
    // division and ends as 2.
    if (minLength != 0.0f && static_cast<double>(maxLength) / minLength < 1.0 + eps)
    {
        outUniformScale = minLength;
        return 1;
    }
    return 2;
}
