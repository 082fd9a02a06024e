#pragma once

// A mesh's blend shapes: named channels, each one or more frames of per-vertex deltas; a frame
// is fully applied at its channel weight in fullWeights.
//
//   channels[c]      name, nameHash, frames [frameIndex, frameIndex + frameCount)
//   shapes[f]        one frame: deltas [firstVertex, firstVertex + vertexCount) of vertices
//   fullWeights[f]   the channel weight at which frame f is fully applied (ascending per channel)
//   vertices[d]      a delta of position, normal and tangent for vertex `index`

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>
#include <string>
#include <vector>

struct BlendShapeVertex
{
    Vector3f vertex;
    Vector3f normal;
    Vector3f tangent;
    uint32_t index = 0;

    static const char* GetTypeString() { return "BlendShapeVertex"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(vertex, "vertex");
        transfer.Transfer(normal, "normal");
        transfer.Transfer(tangent, "tangent");
        transfer.Transfer(index, "index");
    }
};
static_assert(sizeof(BlendShapeVertex) == 40);

struct MeshBlendShape
{
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;

    static const char* GetTypeString() { return "MeshBlendShape"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(hasNormals, "hasNormals");
        transfer.Transfer(hasTangents, "hasTangents");
        transfer.Align(); // each element takes 12 bytes
    }
};

struct MeshBlendShapeChannel
{
    std::string name;
    uint32_t nameHash = 0;
    int32_t frameIndex = 0;
    int32_t frameCount = 0;

    static const char* GetTypeString() { return "MeshBlendShapeChannel"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(nameHash, "nameHash");
        transfer.Transfer(frameIndex, "frameIndex");
        transfer.Transfer(frameCount, "frameCount");
    }
};

class BlendShapeData
{
  public:
    dynamic_array<BlendShapeVertex> vertices{MemoryLabel::Geometry};
    dynamic_array<MeshBlendShape> shapes{MemoryLabel::Geometry};
    std::vector<MeshBlendShapeChannel> channels;
    dynamic_array<float> fullWeights{MemoryLabel::Geometry};

    // The channel's name for 0 <= index < channel count, else "".
    const char* GetChannelName(int index) const;
    // The first channel with exactly this name (case-sensitive), or -1.
    int GetChannelIndex(const char* name) const;
    // The first channel whose name hash is hash, or -1.
    int GetChannelIndexByHash(uint32_t hash) const;
    int GetChannelCount() const { return (int)channels.size(); }
    // Empties the four arrays.
    void Clear();

    // Null when every index stays inside its array (delta targets below vertexCount, frames
    // inside vertices, channels inside shapes and fullWeights), else what is wrong.
    const char* FindInconsistency(uint32_t vertexCount) const;

    static const char* GetTypeString() { return "BlendShapeData"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(vertices, "vertices");
        transfer.Transfer(shapes, "shapes");
        transfer.Transfer(channels, "channels");
        transfer.Transfer(fullWeights, "fullWeights");
    }
};
