/*
 * Transforms vertices from separate channel pointers into one tightly packed stream: position,
 * normal, colour, uv0, uv1, tangent, with absent channels left out. The strided function checks
 * whether the channels lie in memory as the kernels read them, and otherwise writes the same
 * layout with a plain loop. Sprites have a fixed source layout and go straight to their own
 * kernels.
 */
#include "Runtime/Meshes/TransformVertices.h"

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Meshes/VertexKernels.h"

#include <cmath>
#include <cstring>

namespace
{
// The direction matrix R (upper 3x3 scaled by 1 / the first column's length) as a full matrix
// for the kernels; translation zero.
Matrix4x4f MakeBatchNormalMatrix(const Matrix4x4f& m)
{
    Matrix4x4f r = m;
    const float length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    // Only the first column's length is divided out: a uniform scale of 2 disappears, while scales
    // 2, 3, 1 become 1, 1.5, 0.5. A column of nearly zero length keeps scale 1 to avoid a huge
    // factor.
    const float scale = length > 0.000001f ? 1.0f / length : 1.0f;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r.Get(row, c) = m.Get(row, c) * scale;
    r[12] = r[13] = r[14] = 0.0f;
    return r;
}

// ((m0 x + m1 y) + m2 z) [+ m3], as the kernels compute it.
void TransformBatchVector(const Matrix4x4f& m, const float* in, float* out, bool point)
{
    // out is written while in is still being read, so the two must not overlap.
    for (int r = 0; r < 3; ++r)
    {
        float v = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2];
        if (point)
            v = v + m[12 + r];
        out[r] = v;
    }
}

const uint8_t* ChannelBytes(const VertexChannelSource& source)
{
    return static_cast<const uint8_t*>(source.pointer);
}
} // namespace

// A null pointer marks a channel as absent. The destination needs room for the packed size of all
// vertices; the result is the number of bytes written, 0 without positions or vertices.
uint32_t TransformVerticesStrided(const VertexChannelSource sources[kShaderChannelCount],
                                  uint8_t* destination, const Matrix4x4f& matrix, uint32_t vertexCount,
                                  bool noKernel)
{
    const VertexChannelSource& position = sources[kShaderChannelVertex];
    const VertexChannelSource& normal = sources[kShaderChannelNormal];
    const VertexChannelSource& color = sources[kShaderChannelColor];
    const VertexChannelSource& uv0 = sources[kShaderChannelTexCoord0];
    const VertexChannelSource& uv1 = sources[kShaderChannelTexCoord1];
    const VertexChannelSource& tangent = sources[kShaderChannelTangent];
    const Matrix4x4f normalMatrix = MakeBatchNormalMatrix(matrix);
    const int stride = position.stride;
    const bool hasNormal = normal.pointer != nullptr;
    const bool hasTangent = tangent.pointer != nullptr;
    // Colour is one 4-byte word, each uv pair two. With all channels present a vertex takes 12 +
    // 12 + 20 + 16 = 60 bytes.
    const int words = (color.pointer ? 1 : 0) + (uv0.pointer ? 2 : 0) + (uv1.pointer ? 2 : 0);
    const int vertexBytes = 12 + (hasNormal ? 12 : 0) + 4 * words + (hasTangent ? 16 : 0);
    if (position.pointer == nullptr || vertexCount == 0)
        return 0;

    // The kernels read the normal right after the position, the extra words as one run starting
    // at the first present extra channel, all with the position's stride.
    bool kernel = !noKernel && (!hasTangent || hasNormal);
    if (kernel && hasNormal)
        kernel = ChannelBytes(normal) == ChannelBytes(position) + 12 && normal.stride == stride;
    // The tangent has its own pointer in the kernel call, so only its stride has to match.
    if (kernel && hasTangent)
        kernel = tangent.stride == stride;
    const uint8_t* extras = nullptr;
    if (kernel && words > 0)
    {
        // This pair has three words, just like colour with uv0, and is left to the loop below.
        if (color.pointer && uv1.pointer && !uv0.pointer)
            kernel = false;
        const VertexChannelSource* run[3] = {&color, &uv0, &uv1};
        const int sizes[3] = {4, 8, 8};
        const uint8_t* next = nullptr;
        for (int i = 0; i < 3 && kernel; ++i)
        {
            if (run[i]->pointer == nullptr)
                continue;
            // Each present channel must begin where the previous one ended: colour at byte 24
            // needs uv0 at 28 and uv1 at 36.
            if (run[i]->stride != stride || (next != nullptr && ChannelBytes(*run[i]) != next))
                kernel = false;
            if (extras == nullptr)
                extras = ChannelBytes(*run[i]);
            next = ChannelBytes(*run[i]) + sizes[i];
        }
    }
    if (kernel)
    {
        // The table holds one group per position, normal and tangent set, and in each group one
        // kernel per word count starting at 0. Normals with colour and uv0 select entry 3 of group
        // 1.
        const int group = hasTangent ? 2 : (hasNormal ? 1 : 0);
        const uint8_t* begin = ChannelBytes(position);
        // The position pointer stands in for absent extras or tangents, so no null pointer is
        // passed.
        kTransformKernels[group * (kTransformKernelMaxWords + 1) + words](
            begin, begin + (size_t)stride * vertexCount, extras != nullptr ? extras : begin, matrix,
            normalMatrix, destination, stride, hasTangent ? ChannelBytes(tangent) : begin);
        return (uint32_t)vertexBytes * vertexCount;
    }

    // Here each channel steps by its own stride, so any placement works, also tangents without
    // normals.
    uint8_t* out = destination;
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        float in[4];
        // memcpy reads the floats without asking for an aligned source.
        std::memcpy(in, ChannelBytes(position) + (size_t)v * position.stride, 12);
        TransformBatchVector(matrix, in, reinterpret_cast<float*>(out), true);
        out += 12;
        if (hasNormal)
        {
            std::memcpy(in, ChannelBytes(normal) + (size_t)v * normal.stride, 12);
            TransformBatchVector(normalMatrix, in, reinterpret_cast<float*>(out), false);
            out += 12;
        }
        const VertexChannelSource* extraChannels[3] = {&color, &uv0, &uv1};
        const int sizes[3] = {4, 8, 8};
        for (int i = 0; i < 3; ++i)
            if (extraChannels[i]->pointer != nullptr)
            {
                std::memcpy(out, ChannelBytes(*extraChannels[i]) + (size_t)v * extraChannels[i]->stride,
                            (size_t)sizes[i]);
                out += sizes[i];
            }
        if (hasTangent)
        {
            // All four floats are loaded, as in[3], the fourth component, is passed on unchanged
            // below.
            std::memcpy(in, ChannelBytes(tangent) + (size_t)v * tangent.stride, 16);
            TransformBatchVector(normalMatrix, in, reinterpret_cast<float*>(out), false);
            std::memcpy(out + 12, &in[3], 4);
            out += 16;
        }
    }
    return (uint32_t)(out - destination);
}

void TransformSpriteVertices(const uint8_t* source, uint32_t vertexCount, const Matrix4x4f& matrix,
                             uint8_t* destination, uint32_t color, bool normals, bool tangents)
{
    // Sprite vertices are 20 bytes apart, so four of them end at byte 80.
    const uint8_t* end = source + (size_t)vertexCount * 20;
    // Tangents count only together with normals; asked for alone, they get the position kernel.
    if (!normals)
        TransformSpriteKernelP(source, end, matrix, destination, color);
    else if (!tangents)
        TransformSpriteKernelPN(source, end, matrix, destination, color);
    else
        TransformSpriteKernelPNT(source, end, matrix, destination, color);
}
