/*
 * Turns stored tile bytes into a live mesh, a query over it and, where needed, a height query
 * attached to that query. CreateNavMesh tears down the old set first, and its failure paths tear
 * down again, so the mesh and its query exist together or not at all. Setting new bytes rebuilds
 * nothing until CreateNavMesh runs.
 */
#include "Runtime/Navigation/NavMesh.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <new>

VORNA_IMPLEMENT_OBJECT_CLASS(NavMesh, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(NavMesh)

namespace
{
constexpr int kNavMeshAssetQueryNodes = 2048;
}

NavMesh::NavMesh(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

NavMesh::~NavMesh()
{
    DestroyNavMeshData();
}

void NavMesh::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    CreateNavMesh();
}

void NavMesh::SetMeshData(const uint8_t* data, size_t size)
{
    m_MeshData.assign(data, data + size);
}

void NavMesh::SetHeightmaps(const HeightmapData* heightmaps, size_t count)
{
    m_Heightmaps.assign(heightmaps, heightmaps + count);
}

void NavMesh::DestroyNavMeshData()
{
    // The manager is told first, while the pointer it receives still refers to a live mesh.
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->NotifyNavMeshDestroyed(m_NavMesh);
    destroyNavMesh(m_NavMesh);
    destroyNavMeshQuery(m_NavMeshQuery);
    if (m_HeightMeshQuery != nullptr)
    {
        // The object was built with placement new, so it is destroyed by hand before its memory is
        // freed.
        m_HeightMeshQuery->~HeightMeshQuery();
        FreeWithLabel(m_HeightMeshQuery, MemoryLabel::Navigation);
    }
    m_NavMesh = nullptr;
    m_NavMeshQuery = nullptr;
    m_HeightMeshQuery = nullptr;
}

void NavMesh::CreateNavMesh()
{
    DestroyNavMeshData();
    // No data is a valid state and logs nothing.
    if (m_MeshData.size() == 0)
        return;
    m_NavMesh = createNavMesh();
    if (m_NavMesh == nullptr ||
        NavStatusFailed(m_NavMesh->LoadNavMeshTileSet(m_MeshData.data(), m_MeshData.size())))
    {
        ErrorStringObject(std::string("Creating NavMesh failed: NavMesh '") + GetName() + "' holds " +
                              std::to_string(m_MeshData.size()) + " bytes that are not a whole tile set",
                          GetInstanceID());
        DestroyNavMeshData();
        return;
    }
    if (m_NavMesh->getTileCount() == 0)
    {
        DestroyNavMeshData();
        return;
    }
    m_NavMeshQuery = createNavMeshQuery(m_NavMesh, kNavMeshAssetQueryNodes);
    if (m_NavMeshQuery == nullptr)
    {
        ErrorStringObject(std::string("Creating NavMesh failed: no query could be made for NavMesh '") +
                              GetName() + "'",
                          GetInstanceID());
        DestroyNavMeshData();
        return;
    }
    const dtTileHeader* header = m_NavMesh->getTile(0)->header;
    // The mesh and query stay usable here, only without height refinement.
    if (header == nullptr)
        return;
    if ((header->flags & kNavTileHeightMeshFlag) == 0 && m_Heightmaps.size() == 0)
        return;
    void* memory = LabelledNew(sizeof(HeightMeshQuery), MemoryLabel::Navigation, 16);
    // The height query keeps the address of the member array, so it reads later heightmap changes
    // too. A climb of 0.4 gives an offset of 0.42.
    m_HeightMeshQuery = new (memory) HeightMeshQuery(&m_Heightmaps, header->walkableClimb * 1.05f);
    m_NavMeshQuery->setHeightQuery(m_HeightMeshQuery);
}
