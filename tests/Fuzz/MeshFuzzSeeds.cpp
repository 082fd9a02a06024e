// Writes the mesh fuzzer's seeds into the folder given: the records of small meshes (a cube
// with every channel and a skin, raw and compressed), each behind its selector byte.

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Tools/BundleBuilder/Builder/TextMesh.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"
#include "tests/Fuzz/MeshRecordFuzz.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Writes the record bare, with no object around it, using the same zero flags and "record" name
// that ReadFuzzedMeshRecord reads with. The stream is completed before the bytes are returned.
template <class Record> dynamic_array<uint8_t> WriteMeshSeedRecord(Record& record)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    MemoryCacheWriter writer(bytes);
    BinaryWriteSerializer serializer(0);
    serializer.GetStream().Init(writer);
    serializer.Transfer(record, "record");
    serializer.GetStream().CompleteWriting();
    return bytes;
}

// The kind goes first because the fuzzer picks its reader from data[0] % kMeshFuzzRecordCount;
// kinds 0 to 2 come through that modulo unchanged, and the record starts at byte 1.
bool WriteMeshSeed(const std::string& folder, const char* name, MeshFuzzRecord kind,
                   const dynamic_array<uint8_t>& bytes)
{
    std::vector<uint8_t> seed(1, (uint8_t)kind);
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    return WriteBufferToFile(seed.data(), seed.size(), folder + "/" + name);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: vorna_mesh_fuzz_seeds <folder>\n");
        return 1;
    }
    // Must be constructed before the first object is created, and outlives the mesh deleted at the
    // end.
    ToolEngine engine;
    const std::string folder = argv[1];
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    MakeCubeMesh(*mesh, 1.0f);
    // The per-vertex arrays take their size from the cube, so the cube has to be built first.
    std::vector<Vector4f> tangents(mesh->GetVertexCount(), Vector4f(1, 0, 0, 1));
    std::vector<ColorRGBA32> colors(mesh->GetVertexCount(), ColorRGBA32(10, 20, 30, 255));
    // The weights add up to 1 over bones 0, 1 and 2, which is why three bind poses follow; the
    // fourth influence has zero weight.
    std::vector<BoneInfluence> skin(mesh->GetVertexCount(),
                                    BoneInfluence{{0.5f, 0.3f, 0.2f, 0}, {0, 1, 2, 0}});
    mesh->SetTangents(tangents.data(), (uint32_t)tangents.size());
    mesh->SetColors32(colors.data(), (uint32_t)colors.size());
    mesh->SetBoneWeights(skin.data(), (uint32_t)skin.size());
    Matrix4x4f poses[3] = {Matrix4x4f::identity, Matrix4x4f::identity, Matrix4x4f::identity};
    mesh->SetBindposes(poses, 3);
    // One delta, on vertex 2, makes one shape, which is the only frame of one channel. The fuzzer
    // skins with weight 60 against the full weight of 100, so the shape is partly applied.
    BlendShapeVertex delta;
    delta.index = 2;
    delta.vertex = Vector3f(0, 1, 0);
    BlendShapeData& shapes = mesh->GetBlendShapeDataForWriting();
    shapes.vertices.push_back(delta);
    shapes.shapes.push_back(MeshBlendShape{0, 1, false, false});
    shapes.fullWeights.push_back(100.0f);
    MeshBlendShapeChannel channel;
    channel.name = "lift";
    channel.frameCount = 1;
    shapes.channels.push_back(channel);

    // Combined with &=, which does not short-circuit: a failed write still lets the later seeds be
    // written, and the exit code reports it.
    bool written = true;
    VertexData& vertices = mesh->GetVertexDataForWriting();
    written &= WriteMeshSeed(folder, "vertexdata", kMeshFuzzVertexData, WriteMeshSeedRecord(vertices));
    dynamic_array<uint8_t> object(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*mesh, object, 0);
    written &= WriteMeshSeed(folder, "mesh-raw", kMeshFuzzMesh, object);
    // Set only after the raw seed is written, so one mesh yields both forms under the same
    // selector.
    mesh->SetMeshCompression(2);
    WriteObjectToMemory(*mesh, object, 0);
    written &= WriteMeshSeed(folder, "mesh-compressed", kMeshFuzzMesh, object);
    CompressedMesh compressed;
    compressed.Compress(*mesh, 1);
    written &=
        WriteMeshSeed(folder, "compressedmesh", kMeshFuzzCompressedMesh, WriteMeshSeedRecord(compressed));
    DeleteObjectAndUnpersist(mesh);
    return written ? 0 : 1;
}
