#include "Runtime/Core/Memory/VornaDefaultAllocator.h"

#include "Runtime/Core/Memory/Internal/AllocationHeader.h"
#include "Runtime/Core/Memory/Internal/ConditionalLock.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <cstring>

namespace
{
using DefaultAllocatorLock = ConditionalLock<LightweightMutex>;

// Membership is kept per 16-byte granule, so every block starts on one.
int EffectiveAlignment(int alignment)
{
    return alignment < 16 ? 16 : alignment;
}
} // namespace

VornaDefaultAllocator::VornaDefaultAllocator(const char* name) : BaseAllocator(name) {}

VornaDefaultAllocator::~VornaDefaultAllocator() = default;

// Caller holds the mutex.
bool VornaDefaultAllocator::Register(void* p, size_t size)
{
    const size_t tablesBefore = m_Map.GetTableBytes();
    const bool inserted = m_Map.Insert(p);
    m_OverheadBytes += m_Map.GetTableBytes() - tablesBefore;
    if (!inserted)
        return false;
    AddLiveBlock(size, AllocationHeader::kOverhead);
    m_ReservedBytes += size + AllocationHeader::kOverhead;
    return true;
}

// Caller holds the mutex.
void VornaDefaultAllocator::Unregister(void* p, size_t size, bool keepEmptyLeaf)
{
    const size_t tablesBefore = m_Map.GetTableBytes();
    m_Map.Remove(p, keepEmptyLeaf);
    m_OverheadBytes -= tablesBefore - m_Map.GetTableBytes();
    RemoveLiveBlock(size, AllocationHeader::kOverhead);
    m_ReservedBytes -= size + AllocationHeader::kOverhead;
}

void* VornaDefaultAllocator::Allocate(size_t size, int alignment)
{
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;
    alignment = EffectiveAlignment(alignment);
    void* raw = LowLevelAllocator::Malloc(AllocationHeader::RawSize(size, (size_t)alignment));
    if (!raw)
        return nullptr;
    void* p = AllocationHeader::Write(raw, size, (size_t)alignment);
    DefaultAllocatorLock lock(m_Mutex, true);
    if (!Register(p, size))
    {
        lock.Release();
        LowLevelAllocator::Free(raw);
        return nullptr;
    }
    return p;
}

void VornaDefaultAllocator::Deallocate(void* p)
{
    DeallocateIfOwned(p);
}

bool VornaDefaultAllocator::DeallocateIfOwned(void* p)
{
    if (!p)
        return false;
    DefaultAllocatorLock lock(m_Mutex, true);
    if (!m_Map.Contains(p))
        return false;
    Unregister(p, AllocationHeader::Size(p));
    lock.Release();
    LowLevelAllocator::Free(AllocationHeader::Raw(p));
    return true;
}

void* VornaDefaultAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (!p)
        return Allocate(size, alignment);
    if (size > AllocationHeader::kMaxRequest)
        return nullptr;
    alignment = EffectiveAlignment(alignment);

    const size_t oldSize = AllocationHeader::Size(p);
    const size_t oldPadding = AllocationHeader::Padding(p);
    const size_t oldOffset = AllocationHeader::DataOffset(oldPadding);
    const size_t keep = oldSize < size ? oldSize : size;
    // Never cut off data that still has to move down to the new offset.
    size_t n = AllocationHeader::RawSize(size, (size_t)alignment);
    if (n < oldOffset + keep)
        n = oldOffset + keep;

    // Unregistered while the system moves it: a block the system hands out at the same
    // address meanwhile must not find its bit taken. The leaf stays, so registering the old
    // block again after a failure needs no memory.
    {
        DefaultAllocatorLock lock(m_Mutex, true);
        Unregister(p, oldSize, true);
    }
    char* raw = (char*)LowLevelAllocator::Realloc(AllocationHeader::Raw(p), n);
    if (!raw)
    {
        DefaultAllocatorLock lock(m_Mutex, true);
        Register(p, oldSize);
        return nullptr;
    }
    const size_t padding = AllocationHeader::PaddingFor(raw, (size_t)alignment);
    if (padding != oldPadding)
        memmove(raw + AllocationHeader::DataOffset(padding), raw + oldOffset, keep);
    void* moved = AllocationHeader::Write(raw, size, (size_t)alignment);
    DefaultAllocatorLock lock(m_Mutex, true);
    Register(moved, size);
    const size_t tablesBefore = m_Map.GetTableBytes();
    m_Map.ReleaseIfEmpty(p);
    m_OverheadBytes -= tablesBefore - m_Map.GetTableBytes();
    return moved;
}

bool VornaDefaultAllocator::Contains(const void* p) const
{
    DefaultAllocatorLock lock(m_Mutex, true);
    return m_Map.Contains(p);
}

size_t VornaDefaultAllocator::GetBlockSize(const void* p) const
{
    return AllocationHeader::Size(p);
}

void* VornaDefaultAllocator::GetProfilerHeader(const void* p) const
{
    return const_cast<void*>(p);
}
