#include "Runtime/Meshes/MeshIDPool.h"

#include "Runtime/Core/Log/LogAssert.h"

MeshIDPool::MeshIDPool()
{
    // Two entries: the first ID handed out is 1.
    m_NextFree.push_back(1);
    m_NextFree.push_back(2);
}

uint32_t MeshIDPool::Allocate()
{
    if (m_Head == m_NextFree.size())
        m_NextFree.push_back(m_Head + 1);
    const uint32_t id = m_Head;
    m_Head = m_NextFree[id];
    return id;
}

void MeshIDPool::Release(uint32_t id)
{
    Assert(id != 0 && id < m_NextFree.size());
    m_NextFree[id] = m_Head;
    m_Head = id;
}

MeshIDPool& GetMeshIDPool()
{
    static MeshIDPool* s_MeshIDPool = new MeshIDPool();
    return *s_MeshIDPool;
}
