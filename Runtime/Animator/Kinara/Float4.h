#pragma once
// The kinara vector and transform records as they lie in constants and memories: four floats
// on a 16-byte boundary, and a transform of translation, rotation (quaternion x, y, z, w) and
// scale. The lanes the records do not use (w of a translation or scale) carry no meaning. The
// arithmetic on them is Float4Math.h.

namespace kinara
{
struct alignas(16) float4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr float4() = default;
    constexpr float4(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    friend bool operator==(const float4& a, const float4& b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    static const char* GetTypeString() { return "float4"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(x, "x");
        blob.Transfer(y, "y");
        blob.Transfer(z, "z");
        blob.Transfer(w, "w");
    }
};
static_assert(sizeof(float4) == 16 && alignof(float4) == 16);

// Composition A * B: t = tA + qA (sA o tB), q = normalise(qA qB), s = sA o sB.
struct xform
{
    float4 t{0.0f, 0.0f, 0.0f, 0.0f};
    float4 q{0.0f, 0.0f, 0.0f, 1.0f};
    float4 s{1.0f, 1.0f, 1.0f, 1.0f};

    friend bool operator==(const xform& a, const xform& b) { return a.t == b.t && a.q == b.q && a.s == b.s; }

    static const char* GetTypeString() { return "xform"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(t, "t");
        blob.Transfer(q, "q");
        blob.Transfer(s, "s");
    }
};
static_assert(sizeof(xform) == 48);
} // namespace kinara
