#include "Runtime/Core/Math/ArrayTransforms.h"

#include <cstring>

namespace
{
// Elements are copied through memcpy so strided data needs no particular alignment.
inline Vector3f LoadVector(const unsigned char* p)
{
    Vector3f v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

inline void StoreVector(unsigned char* p, const Vector3f& v) { std::memcpy(p, &v, sizeof(v)); }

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
    const Matrix4x4f local = m; // a local copy: stores to out cannot change it, so it stays in registers
    for (int i = 0; i < count; ++i)
    {
        const Vector3f p = in[i];
        out[i] = local.MultiplyPoint3(p);
    }
}

void TransformPointArrayStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride,
                                int count)
{
    const Matrix4x4f local = m;
    TransformStrided(in, inStride, out, outStride, count, [&local](const Vector3f& p) { return local.MultiplyPoint3(p); });
}

void TransformDirectionArray(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    const Matrix3x3f local(m);
    for (int i = 0; i < count; ++i)
    {
        const Vector3f v = in[i];
        out[i] = local.MultiplyVector3(v);
    }
}

void TransformDirectionArrayStrided(const Matrix4x4f& m, const void* in, int inStride, void* out, int outStride,
                                    int count)
{
    const Matrix3x3f local(m);
    TransformStrided(in, inStride, out, outStride, count, [&local](const Vector3f& v) { return local.MultiplyVector3(v); });
}
