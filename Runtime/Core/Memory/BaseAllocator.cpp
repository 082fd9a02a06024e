/*
 * Default behaviour and bookkeeping shared by the allocators. The optional operations answer
 * neutrally (null, 0, true or nothing done), so a derived class overrides just what it supports.
 * AddLiveBlock and RemoveLiveBlock keep the counters that the getters return.
 */
#include "Runtime/Core/Memory/BaseAllocator.h"

#include <atomic>

namespace
{
// fetch_add returns the value before the addition, so the first allocator gets 16, the next 17.
// Numbers are not reused after destruction.
std::atomic<int> s_NextAllocatorNumber{16};
}

// Keeps the pointer, not a copy: the name must outlive the allocator.
BaseAllocator::BaseAllocator(const char* name)
    : m_Name(name), m_AllocatorNumber(s_NextAllocatorNumber.fetch_add(1))
{
}

BaseAllocator::~BaseAllocator() = default;

void* BaseAllocator::Reallocate(void*, size_t, int)
{
    return nullptr;
}
bool BaseAllocator::DeallocateIfOwned(void* p)
{
    if (!Contains(p))
        return false;
    Deallocate(p);
    return true;
}
bool BaseAllocator::IsUsable() const
{
    return true;
}
bool BaseAllocator::CheckIntegrity()
{
    return true;
}
bool BaseAllocator::ValidatePointer(const void*)
{
    return true;
}
size_t BaseAllocator::GetUsedBytes() const
{
    return m_UsedBytes;
}
size_t BaseAllocator::GetUsedBytesWithOverhead() const
{
    return m_UsedBytes + m_OverheadBytes;
}
size_t BaseAllocator::GetReservedBytes() const
{
    return m_ReservedBytes;
}
size_t BaseAllocator::GetOverheadBytes() const
{
    return m_OverheadBytes;
}
size_t BaseAllocator::GetAllocationCount() const
{
    return m_AllocationCount;
}
size_t BaseAllocator::GetPeakBytes() const
{
    return m_PeakUsedBytes;
}
void BaseAllocator::CollectBlockHistogram(int*, int) {}
void BaseAllocator::WalkAllocations(int*, int) {}
size_t BaseAllocator::GetBlockSize(const void*) const
{
    return 0;
}
void* BaseAllocator::GetProfilerHeader(const void*) const
{
    return nullptr;
}
const char* BaseAllocator::GetName() const
{
    return m_Name;
}
void BaseAllocator::AttachThread(StackAllocator*) {}
void BaseAllocator::DetachThread() {}
void BaseAllocator::Tick(bool) {}

// The peak follows requested bytes without overhead: 100 used plus a block of 50 lifts a peak of
// 120 to 150.
void BaseAllocator::AddLiveBlock(size_t size, size_t overhead)
{
    m_UsedBytes += size;
    m_OverheadBytes += overhead;
    if (m_UsedBytes > m_PeakUsedBytes)
        m_PeakUsedBytes = m_UsedBytes;
    ++m_AllocationCount;
}

// Takes the same size and overhead that were added; the counters are unsigned and would wrap below
// zero. The peak stays.
void BaseAllocator::RemoveLiveBlock(size_t size, size_t overhead)
{
    m_UsedBytes -= size;
    m_OverheadBytes -= overhead;
    --m_AllocationCount;
}
