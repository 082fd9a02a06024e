/*
 * Copies a mesh's source vertices and adds blend-shape deltas to the copy in place.
 * ApplyBlendShapes turns a channel weight into weights for one or two frames, and
 * ApplyBlendShapeFrame checks the frame's range and picks which vertex parts move. Contributions
 * accumulate across channels, so the copy has to come first.
 */
#include "Runtime/Meshes/BlendShapes.h"

#include "Runtime/Meshes/BlendShapeData.h"
#include "Runtime/Meshes/Skinning.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr float kBlendShapeMinimumWeight = 0.0001f;

inline void AddBlendShapeDelta(uint8_t* vertex, int offset, const Vector3f& delta, float weight)
{
    // Going through memcpy makes no assumption about the alignment or type of the bytes at this
    // offset.
    float value[3];
    std::memcpy(value, vertex + offset, sizeof(value));
    value[0] += delta.x * weight;
    value[1] += delta.y * weight;
    value[2] += delta.z * weight;
    std::memcpy(vertex + offset, value, sizeof(value));
}

// What a frame moves: 1 positions, 2 with normals, 3 with normals and tangents.
template <int Parts>
void ApplyBlendShapeDeltas(const BlendShapeVertex* deltas, uint32_t count, float weight,
                           const SkinMeshRecord& record, uint8_t* output)
{
    for (uint32_t d = 0; d < count; ++d)
    {
        const BlendShapeVertex& delta = deltas[d];
        if (delta.index >= (uint32_t)record.vertexCount)
            continue;
        uint8_t* vertex = output + (size_t)delta.index * (size_t)record.sourceStride;
        AddBlendShapeDelta(vertex, 0, delta.vertex, weight);
        // Decided at compile time, so the loop has no per-delta test for normals or tangents.
        if constexpr (Parts >= 2)
            AddBlendShapeDelta(vertex, record.normalOffset, delta.normal, weight);
        if constexpr (Parts >= 3)
            AddBlendShapeDelta(vertex, record.tangentOffset, delta.tangent, weight); // w untouched
    }
}
} // namespace

void ApplyBlendShapeFrame(int frame, const BlendShapeData& data, float weight, const SkinMeshRecord& record,
                          void* output)
{
    if (weight <= kBlendShapeMinimumWeight || frame < 0 || (size_t)frame >= data.shapes.size())
        return;
    // The cap matters for single-frame channels: weight 150 against a full weight of 100 arrives
    // as 1.5 and is applied as 1.
    weight = std::min(weight, 1.0f);
    const MeshBlendShape& shape = data.shapes[(size_t)frame];
    if ((uint64_t)shape.firstVertex + shape.vertexCount > data.vertices.size())
        return;
    const BlendShapeVertex* deltas = data.vertices.data() + shape.firstVertex;
    uint8_t* out = static_cast<uint8_t*>(output);
    // Tangents move only together with normals; a frame with tangents but no normals changes
    // positions alone.
    if (record.skinNormals && record.skinTangents && shape.hasNormals && shape.hasTangents)
        ApplyBlendShapeDeltas<3>(deltas, shape.vertexCount, weight, record, out);
    else if (record.skinNormals && shape.hasNormals)
        ApplyBlendShapeDeltas<2>(deltas, shape.vertexCount, weight, record, out);
    else
        ApplyBlendShapeDeltas<1>(deltas, shape.vertexCount, weight, record, out);
}

void ApplyBlendShapes(const SkinMeshRecord& record, void* output)
{
    const size_t bytes = (size_t)record.sourceStride * (size_t)std::max(record.vertexCount, 0);
    if (bytes != 0)
        std::memcpy(output, record.source, bytes);
    const BlendShapeData* data = record.blendShapes;
    if (data == nullptr || record.blendWeights == nullptr)
        return;
    // Channels beyond the supplied weights are left unapplied, as are weights beyond the channels.
    const int channels = std::min(record.blendCount, data->GetChannelCount());
    for (int c = 0; c < channels; ++c)
    {
        const float weight = record.blendWeights[c];
        if (weight <= kBlendShapeMinimumWeight)
            continue;
        const MeshBlendShapeChannel& channel = data->channels[(size_t)c];
        const int first = channel.frameIndex;
        const int frames = channel.frameCount;
        if (first < 0 || frames < 1 || (size_t)first + (size_t)frames > data->fullWeights.size())
            continue;
        const float* full = data->fullWeights.data() + first;
        // With full weights 50 and 100, a weight of 25 applies the first frame at 0.5.
        if (weight < full[0] || frames == 1)
        {
            // A first frame without a positive full weight applies fully.
            ApplyBlendShapeFrame(first, *data, full[0] > 0.0f ? weight / full[0] : 1.0f, record, output);
            continue;
        }
        // Here full[0] <= weight, so the search starts at 1 and stops at the first frame whose
        // full weight reaches the channel weight.
        int i = 1;
        while (i < frames && full[i] < weight)
            ++i;
        if (i == frames)
        {
            // Above the last frame's full weight: the last frame fully.
            ApplyBlendShapeFrame(first + frames - 1, *data, 1.0f, record, output);
            continue;
        }
        // With full weights 50 and 100 and weight 75, i is 1, span is 50 and t is 0.5, so both
        // frames apply at half. A zero span means two frames share this weight; t = 1 then takes
        // the later one and avoids dividing by zero.
        const float span = full[i] - full[i - 1];
        const float t = span > 0.0f ? (weight - full[i - 1]) / span : 1.0f;
        // When the weight equals full[i], t is 1 and this call gets 0, which the minimum weight
        // drops.
        ApplyBlendShapeFrame(first + i - 1, *data, 1.0f - t, record, output);
        ApplyBlendShapeFrame(first + i, *data, t, record, output);
    }
}
