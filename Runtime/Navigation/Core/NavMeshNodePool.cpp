/*
 * Serves a path search with two fixed-size structures: a node store looked up by reference, and a
 * binary heap that yields the node with the lowest total. The store hands out slots in order and
 * chains them per hash bucket through 16-bit indices, with 0xFFFF ending a chain. The heap keeps
 * pointers into that store, so clearing the store means clearing the heap too. A node's total must
 * be written before push or modify, which order by it.
 */
#include "Runtime/Navigation/Core/NavMeshNodePool.h"

#include "Runtime/Navigation/Core/NavMeshAllocation.h"

#include <cstring>

uint32_t NavHashRef(dtRef a)
{
    a += ~(a << 15);
    a ^= (a >> 10);
    a += (a << 3);
    a ^= (a >> 6);
    a += ~(a << 11);
    a ^= (a >> 16);
    return a;
}

dtSearchNodePool::dtSearchNodePool(int maxNodes, int hashSize)
{
    // With 65535 nodes the highest index is 65534, which leaves 0xFFFF free as the end mark. Bad
    // arguments leave the arrays null.
    if (maxNodes <= 0 || maxNodes > 65535 || hashSize <= 0 || (hashSize & (hashSize - 1)) != 0)
        return;
    m_Nodes = static_cast<dtSearchNode*>(navAlloc(sizeof(dtSearchNode) * (size_t)maxNodes));
    m_Next = static_cast<uint16_t*>(navAlloc(sizeof(uint16_t) * (size_t)maxNodes));
    m_First = static_cast<uint16_t*>(navAlloc(sizeof(uint16_t) * (size_t)hashSize));
    if (m_Nodes == nullptr || m_Next == nullptr || m_First == nullptr)
    {
        navFree(m_Nodes);
        navFree(m_Next);
        navFree(m_First);
        m_Nodes = nullptr;
        m_Next = nullptr;
        m_First = nullptr;
        return;
    }
    m_MaxNodes = maxNodes;
    m_HashSize = hashSize;
    std::memset(m_First, 0xFF, sizeof(uint16_t) * (size_t)hashSize);
    std::memset(m_Next, 0xFF, sizeof(uint16_t) * (size_t)maxNodes);
}

dtSearchNodePool::~dtSearchNodePool()
{
    navFree(m_Nodes);
    navFree(m_Next);
    navFree(m_First);
}

void dtSearchNodePool::clearNodes()
{
    // Resetting the bucket heads is enough: getNode rewrites a slot's m_Next before linking it.
    if (m_First != nullptr)
        std::memset(m_First, 0xFF, sizeof(uint16_t) * (size_t)m_HashSize);
    m_NodeCount = 0;
}

dtSearchNode* dtSearchNodePool::findNode(dtRef ref) const
{
    if (m_Nodes == nullptr)
        return nullptr;
    // The mask replaces a modulo and needs a power of two: 32 buckets give mask 31.
    const uint32_t bucket = NavHashRef(ref) & (uint32_t)(m_HashSize - 1);
    for (uint16_t i = m_First[bucket]; i != 0xFFFF; i = m_Next[i])
    {
        if (m_Nodes[i].id == ref)
            return &m_Nodes[i];
    }
    return nullptr;
}

dtSearchNode* dtSearchNodePool::getNode(dtRef ref)
{
    if (m_Nodes == nullptr)
        return nullptr;
    const uint32_t bucket = NavHashRef(ref) & (uint32_t)(m_HashSize - 1);
    for (uint16_t i = m_First[bucket]; i != 0xFFFF; i = m_Next[i])
    {
        if (m_Nodes[i].id == ref)
            return &m_Nodes[i];
    }
    if (m_NodeCount >= m_MaxNodes)
        return nullptr;
    const uint16_t index = (uint16_t)m_NodeCount++;
    dtSearchNode& node = m_Nodes[index];
    node.pos[0] = node.pos[1] = node.pos[2] = 0.0f;
    node.cost = 0.0f;
    node.total = 0.0f;
    // Zero means no parent, not open and not closed, by which expandNeighbour recognises a first
    // visit.
    node.parentAndFlags = 0;
    node.id = ref;
    m_Next[index] = m_First[bucket];
    m_First[bucket] = index;
    return &node;
}

dtOpenList::dtOpenList(int capacity)
{
    if (capacity <= 0)
        return;
    m_Heap = static_cast<dtSearchNode**>(navAlloc(sizeof(dtSearchNode*) * (size_t)(capacity + 1)));
    if (m_Heap != nullptr)
        m_Capacity = capacity;
}

dtOpenList::~dtOpenList()
{
    navFree(m_Heap);
}

void dtOpenList::push(dtSearchNode* node)
{
    if (m_Size >= m_Capacity)
        return;
    ++m_Size;
    siftUp(m_Size - 1, node);
}

dtSearchNode* dtOpenList::pop()
{
    // The list must not be empty; continuePathSearch tests that first.
    dtSearchNode* result = m_Heap[0];
    --m_Size;
    siftDown(0, m_Heap[m_Size]);
    return result;
}

void dtOpenList::modify(dtSearchNode* node)
{
    for (int i = 0; i < m_Size; ++i)
    {
        if (m_Heap[i] == node)
        {
            // Sifting up suffices because the total only fell.
            siftUp(i, node);
            return;
        }
    }
}

void dtOpenList::siftUp(int i, dtSearchNode* node)
{
    while (i > 0)
    {
        const int parent = (i - 1) / 2;
        if (!(node->total < m_Heap[parent]->total))
            break;
        m_Heap[i] = m_Heap[parent];
        i = parent;
    }
    m_Heap[i] = node;
}

void dtOpenList::siftDown(int i, dtSearchNode* node)
{
    // Moves the hole down to a leaf along the smaller children without looking at the node's
    // total; siftUp then lifts the node to its place.
    int child = (i * 2) + 1;
    while (child < m_Size)
    {
        if (child + 1 < m_Size && m_Heap[child + 1]->total < m_Heap[child]->total)
            ++child;
        m_Heap[i] = m_Heap[child];
        i = child;
        child = i * 2 + 1;
    }
    siftUp(i, node);
}
