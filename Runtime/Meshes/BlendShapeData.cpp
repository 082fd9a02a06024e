/*
 * Finds blend-shape channels by linear search and checks the ranges that link channels to frames
 * and frames to deltas. The check works upwards from the deltas and reports the first problem
 * found.
 */
#include "Runtime/Meshes/BlendShapeData.h"

#include <cstring>

const char* BlendShapeData::GetChannelName(int index) const
{
    if (index < 0 || index >= (int)channels.size())
        return "";
    // The pointer belongs to the channel's string and is good only until that string or the
    // channel array changes.
    return channels[(size_t)index].name.c_str();
}

int BlendShapeData::GetChannelIndex(const char* name) const
{
    for (size_t i = 0; i < channels.size(); ++i)
        if (std::strcmp(channels[i].name.c_str(), name) == 0)
            return (int)i;
    return -1;
}

int BlendShapeData::GetChannelIndexByHash(uint32_t hash) const
{
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].nameHash == hash)
            return (int)i;
    return -1;
}

void BlendShapeData::Clear()
{
    vertices.clear();
    shapes.clear();
    channels.clear();
    fullWeights.clear();
}

const char* BlendShapeData::FindInconsistency(uint32_t vertexCount) const
{
    for (const BlendShapeVertex& delta : vertices)
        if (delta.index >= vertexCount)
            return "a blend-shape delta moves a vertex the mesh does not have";
    // The sum is widened to 64 bits: firstVertex 4294967295 with vertexCount 1 would wrap to 0 in
    // 32 bits and pass.
    for (const MeshBlendShape& shape : shapes)
        if ((uint64_t)shape.firstVertex + shape.vertexCount > vertices.size())
            return "a blend-shape frame reaches past the deltas";
    if (fullWeights.size() < shapes.size() && !channels.empty())
        return "blend-shape frames lack full weights";
    for (const MeshBlendShapeChannel& channel : channels)
    {
        // Frames 2 to 4 (index 2, count 3) need at least 5 entries in both arrays.
        if (channel.frameIndex < 0 || channel.frameCount < 1 ||
            (int64_t)channel.frameIndex + channel.frameCount > (int64_t)shapes.size() ||
            (int64_t)channel.frameIndex + channel.frameCount > (int64_t)fullWeights.size())
            return "a blend-shape channel names frames the mesh does not have";
    }
    return nullptr;
}
