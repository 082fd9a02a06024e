#include "Runtime/Core/Strings/IndexPool.h"

#include "Runtime/Core/Log/LogAssert.h"

IndexPool::IndexPool() : m_Entries(MemoryLabel::DynamicArray)
{
    m_Entries.push_back(2);
    m_Head = 1;
}

uint32_t IndexPool::Allocate()
{
    if (m_Head == m_Entries.size())
        m_Entries.push_back(m_Head + 1);
    const uint32_t id = m_Head;
    m_Head = m_Entries[id];
    return id;
}

void IndexPool::Free(uint32_t id)
{
    // An ID this pool never handed out would corrupt the free list.
    if (id == 0 || id >= m_Entries.size())
    {
        ErrorString("IndexPool: freeing an ID that was never allocated");
        return;
    }
    m_Entries[id] = m_Head;
    m_Head = id;
}
