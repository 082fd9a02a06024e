#include "Runtime/Core/Memory/MemoryArena.h"

#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Log/LogMode.h"
#include "Runtime/Core/Memory/Internal/AddressSanitizer.h"
#include "Runtime/Core/Memory/Internal/ArenaChunkRegistry.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

// A chunk: this record, then blocks, each a 16-byte header and its data rounded up to 16 bytes.
//
//   | ArenaChunk (64) | header | data ... | header | data ... |   unused (poisoned)   |
//
// pending counts the blocks not freed yet, plus kFillingBias while an arena still fills the
// chunk (the filler adds its count of blocks only when it lets go), so it reaches 0 exactly once:
// when the last block is freed after the filler let go, or when the filler lets go of a chunk
// whose blocks are all freed.
struct alignas(16) ArenaChunk
{
    std::atomic<size_t> pending;
    size_t bytes;
    MemoryLabel label;
    // The filler's own fields.
    ArenaChunkFill fill;
    // Kept chunks, under the spare mutex.
    ArenaChunk* nextSpare;
};

namespace
{
constexpr size_t kChunkHeaderBytes = 64;
static_assert(sizeof(ArenaChunk) <= kChunkHeaderBytes);
constexpr size_t kFillingBias = ~size_t(0) >> 1;

typedef ArenaBlockHeader BlockHeader;
static_assert(sizeof(BlockHeader) == 16);
constexpr uint32_t kBlockLive = kArenaBlockLive;
constexpr uint32_t kBlockFreed = 0xF4EEB10Cu;

// Kept chunks, and the bytes of chunks in use, under one mutex (one operation per chunk).
constinit std::mutex s_SpareMutex;
constinit ArenaChunk* s_Spare = nullptr;
constinit size_t s_SpareBytes = 0;
constinit size_t s_InUseBytes = 0;

uint8_t* ChunkData(ArenaChunk* chunk)
{
    return reinterpret_cast<uint8_t*>(chunk) + kChunkHeaderBytes;
}

// The live header of p in chunk, or null when p is no block there.
VORNA_ASAN_UNCHECKED BlockHeader* LiveHeader(const ArenaChunk* chunk, const void* p)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    const uintptr_t first = reinterpret_cast<uintptr_t>(chunk) + kChunkHeaderBytes + sizeof(BlockHeader);
    if ((address & 15) != 0 || address < first)
        return nullptr;
    BlockHeader* header = reinterpret_cast<BlockHeader*>(address) - 1;
    // Builtins, not std::atomic_ref: a library call would be instrumented and see the poison.
    if (__atomic_load_n(&header->state, __ATOMIC_RELAXED) != kBlockLive)
        return nullptr;
    return header;
}

// Marks the block freed; false when another free got there first.
VORNA_ASAN_UNCHECKED bool MarkFreed(BlockHeader* header)
{
    uint32_t expected = kBlockLive;
    return __atomic_compare_exchange_n(&header->state, &expected, kBlockFreed, false, __ATOMIC_RELAXED,
                                       __ATOMIC_RELAXED);
}

VORNA_ASAN_UNCHECKED uint32_t HeaderSize(const BlockHeader* header)
{
    return header->size;
}

VORNA_ASAN_UNCHECKED uint32_t HeaderCapacity(const BlockHeader* header)
{
    return header->capacity;
}

VORNA_ASAN_UNCHECKED void SetHeaderSize(BlockHeader* header, uint32_t size)
{
    header->size = size;
}

ArenaChunk* ChunkOf(const void* p)
{
    return const_cast<ArenaChunk*>(static_cast<const ArenaChunk*>(ArenaChunkRegistry::Find(p)));
}

[[gnu::cold]] void ReportBadArenaFree(const void* p)
{
    char message[160];
    snprintf(message, sizeof(message),
             "FreeWithLabel: %p lies in a memory arena but is no live block there; it is left alone", p);
    ReportLogMessage(message, 0, "", __LINE__, kLogModeError, 0, 0);
}

// The chunk's last block is freed and no arena fills it: keep it for later or give it back.
void ReleaseChunk(ArenaChunk* chunk)
{
    {
        std::lock_guard<std::mutex> lock(s_SpareMutex);
        s_InUseBytes -= chunk->bytes;
        const size_t kept = s_SpareBytes + chunk->bytes;
        if (kept <= MemoryArena::kMaxSpareBytes)
        {
            chunk->nextSpare = s_Spare;
            s_Spare = chunk;
            s_SpareBytes = kept;
            VORNA_ASAN_POISON(chunk, chunk->bytes);
            return;
        }
    }
    ArenaChunkRegistry::Remove(chunk);
    const MemoryLabel label = chunk->label;
    VORNA_ASAN_UNPOISON(chunk, chunk->bytes);
    FreeWithLabel(chunk, label);
}

void DropBlocks(ArenaChunk* chunk, size_t count)
{
    if (chunk->pending.fetch_sub(count, std::memory_order_acq_rel) == count)
        ReleaseChunk(chunk);
}

// A kept chunk of that label and size, or a new one; null when none can be had.
ArenaChunk* AcquireChunk(MemoryLabel label, size_t bytes)
{
    ArenaChunk* chunk = nullptr;
    {
        std::lock_guard<std::mutex> lock(s_SpareMutex);
        // Kept chunks are poisoned whole: each record is opened only while it is looked at.
        ArenaChunk* previous = nullptr;
        for (ArenaChunk* spare = s_Spare; spare != nullptr;)
        {
            VORNA_ASAN_UNPOISON(spare, kChunkHeaderBytes);
            ArenaChunk* next = spare->nextSpare;
            if (spare->label == label && spare->bytes == bytes)
            {
                chunk = spare;
                if (previous != nullptr)
                {
                    VORNA_ASAN_UNPOISON(previous, kChunkHeaderBytes);
                    previous->nextSpare = next;
                    VORNA_ASAN_POISON(previous, kChunkHeaderBytes);
                }
                else
                    s_Spare = next;
                s_SpareBytes -= bytes;
                break;
            }
            VORNA_ASAN_POISON(spare, kChunkHeaderBytes);
            previous = spare;
            spare = next;
        }
        if (chunk != nullptr)
            s_InUseBytes += bytes;
    }
    if (chunk == nullptr)
    {
        // The arena declines requests this large, so this never comes back to it.
        void* memory = AllocateWithLabel(bytes, 16, label, kAllocateOptionMayFail);
        if (memory == nullptr)
            return nullptr;
        if (!ArenaChunkRegistry::Add(memory, bytes))
        {
            FreeWithLabel(memory, label);
            return nullptr;
        }
        chunk = static_cast<ArenaChunk*>(memory);
        chunk->bytes = bytes;
        chunk->label = label;
        VORNA_ASAN_POISON(ChunkData(chunk), bytes - kChunkHeaderBytes);
        std::lock_guard<std::mutex> lock(s_SpareMutex);
        s_InUseBytes += bytes;
    }
    chunk->pending.store(kFillingBias, std::memory_order_relaxed);
    chunk->fill.cursor = ChunkData(chunk);
    chunk->fill.end = reinterpret_cast<uint8_t*>(chunk) + bytes;
    chunk->fill.allocated = 0;
    chunk->nextSpare = nullptr;
    return chunk;
}

// The filler lets go: what it handed out becomes the count to wait for.
void RetireChunk(ArenaChunk* chunk)
{
    DropBlocks(chunk, kFillingBias - chunk->fill.allocated);
}

size_t ChunkBytesFor(size_t expectedBytes)
{
    size_t bytes = MemoryArena::kMinChunkBytes;
    while (bytes < expectedBytes && bytes < MemoryArena::kMaxChunkBytes)
        bytes *= 2;
    return bytes;
}

bool ServesLabel(MemoryLabel label)
{
    const int32_t number = static_cast<int32_t>(label);
    return number >= 0 && number < kMemoryLabelCount && label != MemoryLabel::TempAlloc &&
           label != MemoryLabel::TempOverflow && label != MemoryLabel::NewDelete;
}
} // namespace

constinit thread_local MemoryArena* MemoryArena::s_Current = nullptr;

MemoryArena::MemoryArena(size_t expectedBytes) : m_ChunkBytes(ChunkBytesFor(expectedBytes)), m_Chunks{} {}

MemoryArena::~MemoryArena()
{
    for (int i = 0; i < m_LabelCount; ++i)
        if (m_Chunks[i].chunk != nullptr)
            RetireChunk(m_Chunks[i].chunk);
}

ArenaChunk* MemoryArena::ChunkFor(MemoryLabel label, size_t need)
{
    int slot = 0;
    while (slot < m_LabelCount && m_Chunks[slot].label != label)
        ++slot;
    if (slot == m_LabelCount)
    {
        if (m_LabelCount == kMaxLabels)
            return nullptr;
        m_Chunks[m_LabelCount++] = LabelChunk{label, nullptr};
    }
    ArenaChunk* chunk = m_Chunks[slot].chunk;
    if (chunk != nullptr && static_cast<size_t>(chunk->fill.end - chunk->fill.cursor) >= need)
        return chunk;
    if (chunk != nullptr)
        RetireChunk(chunk);
    m_Chunks[slot].chunk = nullptr;
    // Suspended while the chunk is had: nothing of it must come from the arena itself.
    MemoryArenaScope none(nullptr);
    chunk = AcquireChunk(label, m_ChunkBytes);
    m_Chunks[slot].chunk = chunk;
    return chunk;
}

// What Allocate does when AllocateInline cannot serve the request.
[[gnu::noinline]] void* MemoryArena::AllocateOutOfLine(size_t size, int alignment, MemoryLabel label)
{
    if (size > kMaxBlockBytes || alignment > 16 || !ServesLabel(label))
        return nullptr;
    return AllocateInNewChunk(size, label);
}

[[gnu::noinline]] void* MemoryArena::AllocateInNewChunk(size_t size, MemoryLabel label)
{
    ArenaChunk* chunk = ChunkFor(label, sizeof(BlockHeader) + BlockCapacity(size));
    if (chunk == nullptr)
    {
        // ChunkFor may have let go of this label's chunk on the way: it must not be carved again.
        if (label == m_LastLabel)
            m_LastFill = nullptr;
        return nullptr;
    }
    m_LastLabel = label;
    m_LastFill = &chunk->fill;
    return Carve(chunk->fill, size, BlockCapacity(size));
}

bool MemoryArena::OwnsOutOfLine(const void* p)
{
    // The other chunks the calling thread fills, then any.
    if (const MemoryArena* arena = s_Current)
        for (int i = 0; i < arena->m_LabelCount; ++i)
            if (const ArenaChunk* chunk = arena->m_Chunks[i].chunk)
                if (p >= static_cast<const void*>(chunk) && p < static_cast<const void*>(chunk->fill.end))
                    return true;
    return ArenaChunkRegistry::Find(p) != nullptr;
}

bool MemoryArena::Deallocate(void* p)
{
    ArenaChunk* chunk = ChunkOf(p);
    if (chunk == nullptr)
        return false;
    BlockHeader* header = LiveHeader(chunk, p);
    if (header == nullptr || !MarkFreed(header))
    {
        ReportBadArenaFree(p);
        return true;
    }
    VORNA_ASAN_POISON(p, HeaderCapacity(header));
    DropBlocks(chunk, 1);
    return true;
}

size_t MemoryArena::GetBlockSize(const void* p)
{
    ArenaChunk* chunk = ChunkOf(p);
    const BlockHeader* header = chunk != nullptr ? LiveHeader(chunk, p) : nullptr;
    return header != nullptr ? HeaderSize(header) : 0;
}

void* MemoryArena::Reallocate(void* p, size_t size, int alignment, MemoryLabel label, int options,
                              const char* file, int line)
{
    ArenaChunk* chunk = ChunkOf(p);
    BlockHeader* header = chunk != nullptr ? LiveHeader(chunk, p) : nullptr;
    if (header == nullptr)
    {
        ReportBadArenaFree(p);
        return nullptr;
    }
    const size_t oldSize = HeaderSize(header);
    if (size <= HeaderCapacity(header) && (reinterpret_cast<uintptr_t>(p) & (size_t(alignment) - 1)) == 0)
    {
        SetHeaderSize(header, static_cast<uint32_t>(size));
        VORNA_ASAN_POISON(p, HeaderCapacity(header));
        VORNA_ASAN_UNPOISON(p, size);
        return p;
    }
    void* moved = AllocateWithLabel(size, alignment, label, options, file, line);
    if (moved == nullptr)
        return nullptr;
    memcpy(moved, p, oldSize < size ? oldSize : size);
    Deallocate(p);
    return moved;
}

void MemoryArena::ReleaseSpareChunks()
{
    ArenaChunk* spare = nullptr;
    {
        std::lock_guard<std::mutex> lock(s_SpareMutex);
        spare = s_Spare;
        s_Spare = nullptr;
        s_SpareBytes = 0;
    }
    while (spare != nullptr)
    {
        VORNA_ASAN_UNPOISON(spare, kChunkHeaderBytes);
        ArenaChunk* next = spare->nextSpare;
        ArenaChunkRegistry::Remove(spare);
        const MemoryLabel label = spare->label;
        VORNA_ASAN_UNPOISON(spare, spare->bytes);
        FreeWithLabel(spare, label);
        spare = next;
    }
}

size_t MemoryArena::GetSpareBytes()
{
    std::lock_guard<std::mutex> lock(s_SpareMutex);
    return s_SpareBytes;
}

size_t MemoryArena::GetChunkBytesInUse()
{
    std::lock_guard<std::mutex> lock(s_SpareMutex);
    return s_InUseBytes;
}
