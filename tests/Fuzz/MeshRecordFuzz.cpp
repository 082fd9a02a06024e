// Feeds arbitrary bytes to the mesh readers: a vertex-data record, a whole mesh object (then
// loaded and used as the renderers would: triangles, bounds, skin forms, bone bounds, skinning
// with blend shapes) and a compressed-mesh record with its decoder. Bad input must be refused
// or read with messages, never crash or touch memory outside the input and the mesh.

#include "tests/Fuzz/MeshRecordFuzz.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
template <class Record> void ReadFuzzedMeshRecord(const dynamic_array<uint8_t>& bytes, Record& record)
{
    MemoryCacheReader reader(bytes);
    BinaryReadSerializer serializer(0);
    serializer.GetStream().InitRead(reader, 0, bytes.size());
    serializer.Transfer(record, "record");
    serializer.GetStream().End();
}

// What the skinned renderer does with a loaded mesh: skin stream 0 with identity bones.
void SkinFuzzedMesh(Mesh& mesh)
{
    const VertexData& data = mesh.GetVertexData();
    const uint32_t count = data.GetVertexCount();
    const int maxBone = mesh.GetMaxBoneIndex();
    if (count == 0 || data.GetDataPtr() == nullptr || mesh.GetSkin().empty() || maxBone >= 256)
        return;
    const StreamInfo& stream = data.GetStream(0);
    // The renderer skins only float channels packed the way the record says.
    if (stream.stride < 12 || data.GetChannel(kShaderChannelVertex).stream != 0 ||
        data.GetChannel(kShaderChannelVertex).format != kChannelFormatFloat)
        return;
    std::vector<Matrix4x4f> bones((size_t)maxBone + 1, Matrix4x4f::identity);
    std::vector<uint8_t> out((size_t)stream.stride * count + 16);
    std::vector<float> weights(mesh.GetBlendShapeData().GetChannelCount(), 60.0f);
    for (int bonesPerVertex : {1, 2, 4})
    {
        SkinMeshRecord record;
        record.bonesPerVertex = bonesPerVertex;
        record.influences = mesh.GetSkinInfluence(bonesPerVertex);
        record.boneCount = (int)bones.size();
        record.matrices = bones.data();
        record.source = data.GetDataPtr() + stream.offset;
        record.destination = out.data();
        record.sourceStride = record.destinationStride = stream.stride;
        auto floatsInStream0 = [&](int channel)
        {
            const ChannelInfo& info = data.GetChannel(channel);
            return info.dimension >= 3 && info.stream == 0 && info.format == kChannelFormatFloat;
        };
        record.skinNormals = floatsInStream0(kShaderChannelNormal);
        record.skinTangents =
            floatsInStream0(kShaderChannelTangent) && data.GetChannel(kShaderChannelTangent).dimension == 4;
        record.normalOffset = data.GetChannel(kShaderChannelNormal).offset;
        record.tangentOffset = data.GetChannel(kShaderChannelTangent).offset;
        record.vertexCount = (int)count;
        record.blendShapes = &mesh.GetBlendShapeData();
        record.blendWeights = weights.data();
        record.blendCount = (int)weights.size();
        DeformSkinnedMesh(record);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ToolEngine* s_MeshFuzzEngine = new ToolEngine();
    (void)s_MeshFuzzEngine;
    if (size < 1)
        return 0;
    LogCapture log; // keeps the messages off the console
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    bytes.assign(data + 1, data + size);
    switch (data[0] % kMeshFuzzRecordCount)
    {
    case kMeshFuzzVertexData:
    {
        VertexData vertices;
        ReadFuzzedMeshRecord(bytes, vertices);
        break;
    }
    case kMeshFuzzMesh:
    {
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        ReadObjectFromMemory(*mesh, bytes, 0);
        mesh->FinishLoading(kFinishLoadingFromFile);
        std::vector<int> triangles;
        mesh->GetTriangles(triangles);
        mesh->RecalculateBounds();
        mesh->GetCachedBoneBounds();
        SkinFuzzedMesh(*mesh);
        DeleteObjectAndUnpersist(mesh);
        break;
    }
    default:
    {
        CompressedMesh compressed;
        ReadFuzzedMeshRecord(bytes, compressed);
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        compressed.Decompress(*mesh);
        DeleteObjectAndUnpersist(mesh);
        break;
    }
    }
    return 0;
}
