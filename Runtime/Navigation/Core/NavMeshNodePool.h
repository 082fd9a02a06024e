#pragma once

// The search nodes of the path search and the small local searches: a fixed pool found again by
// polygon reference through a small hash, and a binary min-heap of the open nodes by total cost.
// Both are allocated once and cleared per search; nothing allocates afterwards.

#include "Runtime/Navigation/Core/NavMeshStatus.h"

#include <cstdint>

struct dtSearchNode
{
    static constexpr uint32_t kParentMask = 0x3FFFFFFFu;
    static constexpr uint32_t kOpen = 1u << 30;
    static constexpr uint32_t kClosed = 1u << 31;

    float pos[3];            // where the search enters the polygon
    float cost;              // from the start
    float total;             // cost plus heuristic
    uint32_t parentAndFlags; // parent index + 1 in bits 0-29 (0 none), open bit 30, closed bit 31
    dtRef id;

    uint32_t parent() const { return parentAndFlags & kParentMask; }
    void setParent(uint32_t index)
    {
        parentAndFlags = (parentAndFlags & ~kParentMask) | (index & kParentMask);
    }
    bool isOpen() const { return (parentAndFlags & kOpen) != 0; }
    bool isClosed() const { return (parentAndFlags & kClosed) != 0; }
    void setOpen(bool open) { parentAndFlags = open ? (parentAndFlags | kOpen) : (parentAndFlags & ~kOpen); }
    void setClosed(bool closed)
    {
        parentAndFlags = closed ? (parentAndFlags | kClosed) : (parentAndFlags & ~kClosed);
    }
};

class dtSearchNodePool
{
  public:
    // At most 65535 nodes (16-bit indices); hashSize a power of two.
    dtSearchNodePool(int maxNodes, int hashSize);
    ~dtSearchNodePool();
    dtSearchNodePool(const dtSearchNodePool&) = delete;
    dtSearchNodePool& operator=(const dtSearchNodePool&) = delete;

    // False when an array could not be had; such a pool hands out no nodes.
    bool isValid() const { return m_Nodes != nullptr; }
    void clearNodes();
    dtSearchNode* findNode(dtRef ref) const;
    // Created when missing; null when the pool is full.
    dtSearchNode* getNode(dtRef ref);
    uint32_t getNodeIndex(const dtSearchNode* node) const
    {
        return node ? (uint32_t)(node - m_Nodes) + 1 : 0;
    }
    dtSearchNode* getNodeAtIndex(uint32_t index) const { return index ? &m_Nodes[index - 1] : nullptr; }
    int getMaxNodes() const { return m_MaxNodes; }
    int getNodeCount() const { return m_NodeCount; }

  private:
    dtSearchNode* m_Nodes = nullptr;
    uint16_t* m_First = nullptr;
    uint16_t* m_Next = nullptr;
    int32_t m_MaxNodes = 0;
    int32_t m_HashSize = 0;
    int32_t m_NodeCount = 0;
};

class dtOpenList
{
  public:
    explicit dtOpenList(int capacity);
    ~dtOpenList();
    dtOpenList(const dtOpenList&) = delete;
    dtOpenList& operator=(const dtOpenList&) = delete;

    bool isValid() const { return m_Heap != nullptr; }
    void clear() { m_Size = 0; }
    bool empty() const { return m_Size == 0; }
    // A full list drops the node (the pool never holds more nodes than the list's capacity).
    void push(dtSearchNode* node);
    dtSearchNode* pop();
    // After the node's total fell while it is open.
    void modify(dtSearchNode* node);
    int getSize() const { return m_Size; }

  private:
    void siftUp(int i, dtSearchNode* node);
    void siftDown(int i, dtSearchNode* node);

    dtSearchNode** m_Heap = nullptr;
    int32_t m_Capacity = 0;
    int32_t m_Size = 0;
};

// The hash of a reference for the pool's buckets.
uint32_t NavHashRef(dtRef ref);
