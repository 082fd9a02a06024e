#pragma once

#include "Runtime/Core/Memory/Internal/AddressSanitizer.h"
#include "Runtime/Core/Memory/MemoryLabel.h"

#include <cstddef>
#include <cstdint>

struct ArenaChunk;

// Where the chunk being filled stands, and the header in front of each block: what the inline
// allocation path writes. MemoryArena.cpp owns the rest of a chunk.
struct ArenaChunkFill
{
    uint8_t* cursor;
    uint8_t* end;
    size_t allocated;
};

struct ArenaBlockHeader
{
    uint32_t size;
    uint32_t capacity;
    uint32_t state;
    uint32_t reserved;
};
inline constexpr uint32_t kArenaBlockLive = 0xA7E4B10Cu;

// Bump allocation for the many small blocks one job makes together (the objects of one file
// and their small arrays). Blocks are carved from chunks; each chunk is allocated under the
// label of its blocks, so that label's allocator counts the bytes and the memory overview stays
// as it is. Freed blocks are not reused: a chunk goes back when every block in it has been
// freed and no arena fills it any more.
//
// One thread fills an arena: the one whose MemoryArenaScope names it. While the scope lasts the
// memory manager serves that thread's small requests from the arena first (at most
// kMaxBlockBytes, alignment 16, any label but TempAlloc, TempOverflow and NewDelete). Blocks
// are freed from any thread with FreeWithLabel as usual: the memory manager asks Deallocate
// before any allocator, and moves arena blocks out on ReallocateWithLabel.
//
// A chunk given back is kept for a later arena instead of being returned and faulted in again,
// up to kMaxSpareBytes in all (still counted by its label's allocator); ReleaseSpareChunks
// returns them all (unloading unused assets does). Under the address sanitizer, freed
// blocks, block headers, unused chunk bytes and kept chunks are poisoned, so touching them is
// reported.
class MemoryArena
{
  public:
    static constexpr size_t kMaxBlockBytes = 4096;
    static constexpr size_t kMinChunkBytes = size_t(16) << 10;
    static constexpr size_t kMaxChunkBytes = size_t(1) << 20;
    static constexpr size_t kMaxSpareBytes = size_t(256) << 20;

    // expectedBytes: about what the job will allocate; the chunk size is chosen from it.
    explicit MemoryArena(size_t expectedBytes);
    // The arena's chunks go back as their last blocks are freed (at once when none is live).
    ~MemoryArena();
    MemoryArena(const MemoryArena&) = delete;
    MemoryArena& operator=(const MemoryArena&) = delete;

    // Null when the request does not suit the arena or no chunk can be had: the caller then
    // allocates as usual. The filling thread only.
    void* Allocate(size_t size, int alignment, MemoryLabel label)
    {
        if (void* block = AllocateInline(size, alignment, label))
            return block;
        return AllocateOutOfLine(size, alignment, label);
    }
    // Allocate's common case, with nothing to call (an object read makes two or more blocks):
    // the last label again, room in its chunk. Null otherwise (Allocate may still succeed).
    void* AllocateInline(size_t size, int alignment, MemoryLabel label)
    {
        ArenaChunkFill* fill = m_LastFill;
        if (label == m_LastLabel && fill != nullptr && size <= kMaxBlockBytes && alignment <= 16)
        {
            const size_t capacity = BlockCapacity(size);
            if (static_cast<size_t>(fill->end - fill->cursor) >= sizeof(ArenaBlockHeader) + capacity)
                return Carve(*fill, size, capacity);
        }
        return nullptr;
    }
    size_t GetChunkBytes() const { return m_ChunkBytes; }

    // The calling thread's arena, or null.
    static MemoryArena* GetCurrent() { return s_Current; }

    // The memory manager's side; any thread, any pointer.
    static bool Owns(const void* p)
    {
        // The chunk the calling thread fills first, inline: objects ask about themselves as
        // they are built. Every chunk of an arena has its chunk size.
        if (const MemoryArena* arena = s_Current)
            if (const ArenaChunkFill* fill = arena->m_LastFill)
                if (p < static_cast<const void*>(fill->end) &&
                    p >= static_cast<const void*>(fill->end - arena->m_ChunkBytes))
                    return true;
        return OwnsOutOfLine(p);
    }
    // Frees p when it lies in an arena chunk (a pointer there that is no live block is reported
    // and left alone); false, doing nothing, for any other pointer.
    static bool Deallocate(void* p);
    // The size asked for of the live arena block p.
    static size_t GetBlockSize(const void* p);
    // For a live arena block p: keeps it when size fits (and alignment holds), else moves the
    // contents into a block allocated as usual with the arguments (another arena block when the
    // calling thread fills one) and frees p. Null, p untouched, when no block can be had.
    static void* Reallocate(void* p, size_t size, int alignment, MemoryLabel label, int options,
                            const char* file, int line);

    // Kept chunks back to their allocators.
    static void ReleaseSpareChunks();
    static size_t GetSpareBytes();
    // Bytes of chunks that hold live blocks or are being filled.
    static size_t GetChunkBytesInUse();

  private:
    friend class MemoryArenaScope;
    static constexpr int kMaxLabels = 4;
    struct LabelChunk
    {
        MemoryLabel label;
        ArenaChunk* chunk;
    };

    static size_t BlockCapacity(size_t size) { return size <= 16 ? 16 : (size + 15) & ~size_t(15); }
    // A block of size from a fill with room for it and its header; under the sanitizer the
    // header stays poisoned and only the block is opened.
    VORNA_ASAN_UNCHECKED static void* Carve(ArenaChunkFill& fill, size_t size, size_t capacity)
    {
        uint8_t* block = fill.cursor + sizeof(ArenaBlockHeader);
        fill.cursor = block + capacity;
        ++fill.allocated;
        *(reinterpret_cast<ArenaBlockHeader*>(block) - 1) = ArenaBlockHeader{
            static_cast<uint32_t>(size), static_cast<uint32_t>(capacity), kArenaBlockLive, 0};
        VORNA_ASAN_UNPOISON(block, size);
        return block;
    }
    ArenaChunk* ChunkFor(MemoryLabel label, size_t need);
    void* AllocateOutOfLine(size_t size, int alignment, MemoryLabel label);
    static bool OwnsOutOfLine(const void* p);
    void* AllocateInNewChunk(size_t size, MemoryLabel label);

    static constinit thread_local MemoryArena* s_Current;

    size_t m_ChunkBytes;
    LabelChunk m_Chunks[kMaxLabels];
    int m_LabelCount = 0;
    // The label asked for last and its chunk: most requests repeat it.
    MemoryLabel m_LastLabel = MemoryLabel::TempAlloc;
    ArenaChunkFill* m_LastFill = nullptr;
};

// Makes arena the calling thread's arena (null: none) until the scope ends, then restores the
// previous one. Scopes nest.
class MemoryArenaScope
{
  public:
    // Inline: a load opens one around each object it reads.
    explicit MemoryArenaScope(MemoryArena* arena) : m_Previous(MemoryArena::s_Current)
    {
        MemoryArena::s_Current = arena;
    }
    ~MemoryArenaScope() { MemoryArena::s_Current = m_Previous; }
    MemoryArenaScope(const MemoryArenaScope&) = delete;
    MemoryArenaScope& operator=(const MemoryArenaScope&) = delete;

  private:
    MemoryArena* m_Previous;
};
