#pragma once

// A level's baked navigation data: the bytes of a tile set (MSET of DNAV tiles) and the terrain
// heightmaps whose heights refine it. Finishing loading builds the navigation mesh, a query over
// it and, where heights must be refined, the height query.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class dtNavMesh;
class dtNavMeshQuery;
class HeightMeshQuery;

struct HeightmapData
{
    Vector3f position;
    PPtr<Object> terrainData;

    static const char* GetTypeString() { return "HeightmapData"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(position, "position");
        transfer.Transfer(terrainData, "terrainData");
    }
};

class NavMesh : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(NavMesh, NamedObject, 194)
  public:
    NavMesh(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;

    // Rebuilds the mesh, the query and the height query from the data; logs "Creating NavMesh
    // failed" and stays without a mesh when the data is refused.
    void CreateNavMesh();
    void DestroyNavMeshData();

    // Null while there is no mesh.
    dtNavMesh* GetNavMesh() const { return m_NavMesh; }
    dtNavMeshQuery* GetNavMeshQuery() const { return m_NavMeshQuery; }
    HeightMeshQuery* GetHeightMeshQuery() const { return m_HeightMeshQuery; }
    const dynamic_array<uint8_t>& GetMeshData() const { return m_MeshData; }
    void SetMeshData(const uint8_t* data, size_t size);
    const dynamic_array<HeightmapData>& GetHeightmaps() const { return m_Heightmaps; }
    void SetHeightmaps(const HeightmapData* heightmaps, size_t count);

    VORNA_DECLARE_SERIALIZE(NavMesh)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~NavMesh() override;

  private:
    dynamic_array<uint8_t> m_MeshData{MemoryLabel::DynamicArray};
    dynamic_array<HeightmapData> m_Heightmaps{MemoryLabel::DynamicArray};
    dtNavMesh* m_NavMesh = nullptr;
    dtNavMeshQuery* m_NavMeshQuery = nullptr;
    HeightMeshQuery* m_HeightMeshQuery = nullptr;
};
VORNA_DECLARE_CLASS_REGISTRAR(NavMesh)

template <class TransferFunction> void NavMesh::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_MeshData, "m_MeshData");
    transfer.Align();
    transfer.Transfer(m_Heightmaps, "m_Heightmaps");
}
