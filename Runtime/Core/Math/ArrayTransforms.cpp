#include "Runtime/Core/Math/ArrayTransforms.h"

#include <cstring>

#include "Runtime/Core/Math/Internal/Simd4f.h"

namespace
{
// Elements are copied through memcpy so strided data needs no particular alignment.
inline Vector3f LoadVector(const unsigned char* p)
{
    Vector3f v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

inline void StoreVector(unsigned char* p, const Vector3f& v)
{
    std::memcpy(p, &v, sizeof(v));
}

// The upper 3x4 of a matrix with every element in all four lanes; the translation is zero
// for directions.
struct SplatMatrix
{
    Simd4f e[4][3]; // [column][row]

    SplatMatrix(const Matrix4x4f& m, bool withTranslation)
    {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r)
                e[c][r] = Simd4fSplat(c < 3 || withTranslation ? m.Get(r, c) : 0.0f);
    }
};

// Four packed points (x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3) at once, summed in the same order
// as Matrix4x4f::MultiplyPoint3 so the results match the one-point path. All twelve
// floats are loaded before any is stored, so in and out may be the same array.
inline void TransformFourPacked(const float* in, float* out, const SplatMatrix& m)
{
    const Simd4f v0 = Simd4fLoad(in), v1 = Simd4fLoad(in + 4), v2 = Simd4fLoad(in + 8);
    // One vector per coordinate.
    const Simd4f x = Simd4fShuffle<0, 3, 0, 2>(v0, Simd4fShuffle<2, 2, 1, 1>(v1, v2));
    const Simd4f y =
        Simd4fShuffle<0, 2, 0, 2>(Simd4fShuffle<1, 1, 0, 0>(v0, v1), Simd4fShuffle<3, 3, 2, 2>(v1, v2));
    const Simd4f z =
        Simd4fShuffle<0, 2, 0, 2>(Simd4fShuffle<2, 2, 1, 1>(v0, v1), Simd4fShuffle<0, 0, 3, 3>(v2, v2));

    const Simd4f ox = ((m.e[0][0] * x + m.e[1][0] * y) + m.e[2][0] * z) + m.e[3][0];
    const Simd4f oy = ((m.e[0][1] * x + m.e[1][1] * y) + m.e[2][1] * z) + m.e[3][1];
    const Simd4f oz = ((m.e[0][2] * x + m.e[1][2] * y) + m.e[2][2] * z) + m.e[3][2];

    // Back to packed points.
    Simd4fStore(
        out, Simd4fShuffle<0, 2, 0, 2>(Simd4fShuffle<0, 0, 0, 0>(ox, oy), Simd4fShuffle<0, 0, 1, 1>(oz, ox)));
    Simd4fStore(out + 4, Simd4fShuffle<0, 2, 0, 2>(Simd4fShuffle<1, 1, 1, 1>(oy, oz),
                                                   Simd4fShuffle<2, 2, 2, 2>(ox, oy)));
    Simd4fStore(out + 8, Simd4fShuffle<0, 2, 0, 2>(Simd4fShuffle<2, 2, 3, 3>(oz, ox),
                                                   Simd4fShuffle<3, 3, 3, 3>(oy, oz)));
}

template <class Op>
inline void TransformStrided(const void* in, int inStride, void* out, int outStride, int count, Op op)
{
    const unsigned char* src = static_cast<const unsigned char*>(in);
    unsigned char* dst = static_cast<unsigned char*>(out);
    for (int i = 0; i < count; ++i)
    {
        StoreVector(dst, op(LoadVector(src)));
        src += inStride;
        dst += outStride;
    }
}
} // namespace

void TransformPointArray(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    const SplatMatrix wide(m, true);
    int i = 0;
    for (; i + 4 <= count; i += 4)
        TransformFourPacked(&in[i].x, &out[i].x, wide);
    const Matrix4x4f local = m; // stores to out cannot change a local copy
    for (; i < count; ++i)
    {
        const Vector3f p = in[i];
        out[i] = local.MultiplyPoint3(p);
    }
}

void TransformPointArrayStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride,
                                int count)
{
    const Matrix4x4f local = m;
    TransformStrided(in, inStride, out, outStride, count,
                     [&local](const Vector3f& p) { return local.MultiplyPoint3(p); });
}

void TransformDirectionArray(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    const SplatMatrix wide(m, false);
    int i = 0;
    for (; i + 4 <= count; i += 4)
        TransformFourPacked(&in[i].x, &out[i].x, wide);
    const Matrix3x3f local(m);
    for (; i < count; ++i)
    {
        const Vector3f v = in[i];
        out[i] = local.MultiplyVector3(v);
    }
}

void TransformDirectionArrayStrided(const Matrix4x4f& m, const void* in, int inStride, void* out,
                                    int outStride, int count)
{
    const Matrix3x3f local(m);
    TransformStrided(in, inStride, out, outStride, count,
                     [&local](const Vector3f& v) { return local.MultiplyVector3(v); });
}
