#pragma once
// Meshes made and destroyed by the tests, and a device installed for the tests that upload.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/Object.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct TestMeshDeleter
{
    void operator()(Mesh* mesh) const { DeleteObjectAndUnpersist(mesh); }
};
typedef std::unique_ptr<Mesh, TestMeshDeleter> TestMesh;

inline TestMesh MakeTestMesh(const char* name = "Test Mesh")
{
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    mesh->SetName(name);
    return TestMesh(mesh);
}

// A mesh of the given positions and one triangle sub-mesh.
inline TestMesh MakeTriangleMesh(const std::vector<Vector3f>& positions,
                                 const std::vector<uint32_t>& triangles)
{
    TestMesh mesh = MakeTestMesh();
    mesh->SetVertices(positions.data(), (uint32_t)positions.size());
    mesh->SetIndices(0, triangles.data(), (uint32_t)triangles.size(), kMeshTopologyTriangles);
    return mesh;
}

// Installs a device for the test's lifetime; meshes holding its buffers must go first.
template <class Device = GfxDeviceNull> class ScopedMeshTestDevice
{
  public:
    ScopedMeshTestDevice()
    {
        m_Device = new Device();
        SetGfxDevice(m_Device);
    }
    ~ScopedMeshTestDevice() { SetGfxDevice(nullptr); }
    Device& Get() { return *m_Device; }

  private:
    Device* m_Device;
};

#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"

// One record (a field structure such as VertexData) as the binary writer writes it.
template <class Record> dynamic_array<uint8_t> WriteMeshRecord(Record& record, uint32_t flags = 0)
{
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    MemoryCacheWriter writer(bytes);
    BinaryWriteSerializer serializer(flags);
    serializer.GetStream().Init(writer);
    serializer.Transfer(record, "record");
    serializer.GetStream().CompleteWriting();
    return bytes;
}

// True when the reader consumed exactly the bytes and stayed within them.
template <class Record>
bool ReadMeshRecord(const dynamic_array<uint8_t>& bytes, Record& record, uint32_t flags = 0)
{
    MemoryCacheReader reader(bytes);
    BinaryReadSerializer serializer(flags);
    serializer.GetStream().InitRead(reader, 0, bytes.size());
    serializer.Transfer(record, "record");
    const bool inside = !serializer.GetStream().IsOutOfRange();
    const size_t consumed = serializer.GetStream().End();
    return inside && consumed == bytes.size();
}
