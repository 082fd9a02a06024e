/*
 * Allocates from one pool by keeping free blocks in lists by size and merging neighbours as they
 * are freed. tlsf_create lays the control block, one free block and a sentinel into the pool.
 * tlsf_malloc maps the request to a list, takes a block from it, cuts off the surplus and marks
 * the block used; tlsf_free marks it free, joins it with free neighbours and lists the result.
 * Between calls no two adjacent blocks are both free, and a free block sits in the list its size
 * maps to, so it must leave that list before its size changes.
 */
#include "Runtime/Core/Memory/Internal/Tlsf.h"

#include <cstdio>
#include <cstring>

// Layout of a pool:
//
//   [TlsfControl][prevPhys|size|payload ............................][size]
//                 first block                          sentinel block ^ (size 0, used)
//
// A block's prevPhys word lives in the last word of the previous block's payload and is only
// valid while that previous block is free (the "prev free" bit says so). A used block therefore
// costs one word (its size); a free block also holds its two list links in its payload.

namespace
{
constexpr int kAlignLog2 = sizeof(void*) == 8 ? 3 : 2;
constexpr int kSlLog2 = 5;
constexpr int kSlCount = 1 << kSlLog2;
// With 8-byte words this is 8: sizes below 256 share first level 0 in steps of 8 bytes, and
// kFlCount is 23, level 0 plus one level for each power of two from 2^8 to 2^29.
constexpr int kFlShift = kSlLog2 + kAlignLog2;
constexpr int kFlMax = 30;
constexpr int kFlCount = kFlMax - kFlShift + 1;
constexpr size_t kSmallBlockSize = size_t(1) << kFlShift;
static_assert(size_t(1) << kAlignLog2 == kTlsfAlignment);
static_assert(kFlCount <= 32, "first-level bitmap is 32 bits");
} // namespace

// Outside the anonymous namespace: the control block, which has linkage, holds them.
struct TlsfBlockHeader
{
    TlsfBlockHeader* prevPhys;
    size_t size; // payload bytes | kFreeBit | kPrevFreeBit
    TlsfBlockHeader* nextFree;
    TlsfBlockHeader* prevFree;
};

namespace
{
constexpr size_t kFreeBit = 1;
constexpr size_t kPrevFreeBit = 2;
constexpr size_t kFlagBits = kFreeBit | kPrevFreeBit;
constexpr size_t kBlockHeaderOverhead = sizeof(size_t);
constexpr size_t kBlockStartOffset = offsetof(TlsfBlockHeader, size) + sizeof(size_t);
// A payload must have room for the two links and the next block's prevPhys once it is freed: 24
// bytes with 8-byte words.
constexpr size_t kBlockSizeMin = sizeof(TlsfBlockHeader) - sizeof(TlsfBlockHeader*);
constexpr size_t kBlockSizeMax = size_t(1) << kFlMax;
} // namespace

// tlsf_block_size (inline in the header) reads the size word right below the payload.
static_assert(offsetof(TlsfBlockHeader, size) + sizeof(size_t) == kBlockStartOffset && kFlagBits == 3);

struct TlsfControl
{
    // Link updates may write to it, which spares them a null test; what its own links hold
    // afterwards means nothing.
    TlsfBlockHeader nullBlock; // the end of every free list
    uint32_t flBitmap;
    uint32_t slBitmap[kFlCount];
    TlsfBlockHeader* blocks[kFlCount][kSlCount];
};

namespace
{
constexpr size_t kPoolOverhead = sizeof(TlsfControl) + kBlockStartOffset + kBlockHeaderOverhead;
static_assert(sizeof(TlsfControl) % kTlsfAlignment == 0);

int Fls(size_t x)
{
    return int(sizeof(size_t) * 8 - 1) - __builtin_clzl(x);
}
int Ffs(uint32_t x)
{
    return __builtin_ctz(x);
}

size_t AlignUp(size_t x, size_t a)
{
    return (x + a - 1) & ~(a - 1);
}
size_t AlignDown(size_t x, size_t a)
{
    return x & ~(a - 1);
}

size_t BlockSize(const TlsfBlockHeader* b)
{
    return b->size & ~kFlagBits;
}
bool IsFree(const TlsfBlockHeader* b)
{
    return (b->size & kFreeBit) != 0;
}
bool IsPrevFree(const TlsfBlockHeader* b)
{
    return (b->size & kPrevFreeBit) != 0;
}
bool IsLast(const TlsfBlockHeader* b)
{
    return BlockSize(b) == 0;
}
char* Payload(const TlsfBlockHeader* b)
{
    return (char*)b + kBlockStartOffset;
}
TlsfBlockHeader* FromPayload(const void* p)
{
    return (TlsfBlockHeader*)((const char*)p - kBlockStartOffset);
}
TlsfBlockHeader* Next(const TlsfBlockHeader* b)
{
    return (TlsfBlockHeader*)(Payload(b) + BlockSize(b) - kBlockHeaderOverhead);
}
TlsfBlockHeader* FirstBlock(TlsfControl* c)
{
    return (TlsfBlockHeader*)((char*)c + sizeof(TlsfControl));
}

// Overwrites the last word of b's payload, so that word must not hold a caller's data.
TlsfBlockHeader* LinkNext(TlsfBlockHeader* b)
{
    TlsfBlockHeader* next = Next(b);
    next->prevPhys = b;
    return next;
}

// The thread that holds a block reads its size word without the heap's lock (the heap's fast
// free), while a neighbour freed or taken under the lock changes that word's previous-free flag:
// the flag goes in as one store, which leaves the size bits the reader wants as they were.
void SetPrevFree(TlsfBlockHeader* b, bool prevFree)
{
    const size_t size = b->size;
    __atomic_store_n(&b->size, prevFree ? size | kPrevFreeBit : size & ~kPrevFreeBit, __ATOMIC_RELAXED);
}

void MarkAsFree(TlsfBlockHeader* b)
{
    TlsfBlockHeader* next = LinkNext(b);
    SetPrevFree(next, true);
    b->size |= kFreeBit;
}

void MarkAsUsed(TlsfBlockHeader* b)
{
    SetPrevFree(Next(b), false);
    b->size &= ~kFreeBit;
}

// Gives the list that a block of this size is kept in. With 8-byte words, 1000 has its top bit at
// 9, so the first level is 2 and the second is (1000 >> 4) ^ 32 = 30, the list for 992 to 1007.
void MappingInsert(size_t size, int& fl, int& sl)
{
    if (size < kSmallBlockSize)
    {
        fl = 0;
        sl = int(size / (kSmallBlockSize / kSlCount));
    }
    else
    {
        const int f = Fls(size);
        sl = int(size >> (f - kSlLog2)) ^ (1 << kSlLog2);
        fl = f - (kFlShift - 1);
    }
}

// Rounds up to the next list so that any block found there is large enough.
void MappingSearch(size_t size, int& fl, int& sl)
{
    // 1000 becomes 1015 and so maps to second level 31, which starts at 1008; list 30 could offer
    // a block of only 992. Below kSmallBlockSize a list holds a single size, so nothing is
    // rounded.
    if (size >= kSmallBlockSize)
        size += (size_t(1) << (Fls(size) - kSlLog2)) - 1;
    MappingInsert(size, fl, sl);
}

// Moves fl and sl to the list it found, as the caller needs them to unlink the block.
TlsfBlockHeader* SearchSuitable(TlsfControl* c, int& fl, int& sl)
{
    // Rounding up a request close to the largest size can lead past the last first level.
    if (fl >= kFlCount)
        return nullptr;
    uint32_t slMap = c->slBitmap[fl] & (~0u << sl);
    if (!slMap)
    {
        const uint32_t flMap = c->flBitmap & (~0u << (fl + 1));
        if (!flMap)
            return nullptr;
        fl = Ffs(flMap);
        // A set first-level bit promises a non-empty second-level map, so Ffs is not given zero,
        // for which its result is undefined.
        slMap = c->slBitmap[fl];
    }
    sl = Ffs(slMap);
    return c->blocks[fl][sl];
}

// fl and sl must name the list b is in: they decide which head and which bits change.
void RemoveFree(TlsfControl* c, TlsfBlockHeader* b, int fl, int sl)
{
    TlsfBlockHeader* prev = b->prevFree;
    TlsfBlockHeader* next = b->nextFree;
    next->prevFree = prev;
    prev->nextFree = next;
    if (c->blocks[fl][sl] == b)
    {
        c->blocks[fl][sl] = next;
        if (next == &c->nullBlock)
        {
            c->slBitmap[fl] &= ~(1u << sl);
            if (!c->slBitmap[fl])
                c->flBitmap &= ~(1u << fl);
        }
    }
}

// The block goes in at the head, so the one freed last is the first taken from its list.
void InsertFree(TlsfControl* c, TlsfBlockHeader* b, int fl, int sl)
{
    TlsfBlockHeader* current = c->blocks[fl][sl];
    b->nextFree = current;
    b->prevFree = &c->nullBlock;
    current->prevFree = b;
    c->blocks[fl][sl] = b;
    c->flBitmap |= 1u << fl;
    c->slBitmap[fl] |= 1u << sl;
}

void Remove(TlsfControl* c, TlsfBlockHeader* b)
{
    int fl, sl;
    MappingInsert(BlockSize(b), fl, sl);
    RemoveFree(c, b, fl, sl);
}

void Insert(TlsfControl* c, TlsfBlockHeader* b)
{
    int fl, sl;
    MappingInsert(BlockSize(b), fl, sl);
    InsertFree(c, b, fl, sl);
}

// The rest needs a size word and a smallest payload of its own. With 8-byte words a request of 104
// splits a block of 136, leaving 24, but not one of 128.
bool CanSplit(const TlsfBlockHeader* b, size_t size)
{
    return BlockSize(b) >= sizeof(TlsfBlockHeader) + size;
}

// Cuts b down to size and returns the rest as a free block (not yet in a list).
TlsfBlockHeader* Split(TlsfBlockHeader* b, size_t size)
{
    TlsfBlockHeader* rest = (TlsfBlockHeader*)(Payload(b) + size - kBlockHeaderOverhead);
    rest->size = BlockSize(b) - (size + kBlockHeaderOverhead);
    b->size = size | (b->size & kFlagBits);
    MarkAsFree(rest);
    return rest;
}

TlsfBlockHeader* Absorb(TlsfBlockHeader* prev, TlsfBlockHeader* b)
{
    // The absorbed block's size word becomes payload too. Sizes are multiples of the word, so the
    // addition leaves prev's flags alone.
    prev->size += BlockSize(b) + kBlockHeaderOverhead;
    LinkNext(prev);
    return prev;
}

TlsfBlockHeader* MergePrev(TlsfControl* c, TlsfBlockHeader* b)
{
    // The first block never has this flag, so merging cannot run off the start of the pool.
    if (IsPrevFree(b))
    {
        TlsfBlockHeader* prev = b->prevPhys;
        Remove(c, prev);
        b = Absorb(prev, b);
    }
    return b;
}

TlsfBlockHeader* MergeNext(TlsfControl* c, TlsfBlockHeader* b)
{
    TlsfBlockHeader* next = Next(b);
    // The sentinel is never marked free, so merging stops at the end of the pool.
    if (IsFree(next))
    {
        Remove(c, next);
        b = Absorb(b, next);
    }
    return b;
}

// b has left its list but is still marked free, so the rest gets its previous-free flag;
// MarkAsUsed clears it again in tlsf_malloc. The rest needs no merge, as the block after a free
// one is in use.
void TrimFree(TlsfControl* c, TlsfBlockHeader* b, size_t size)
{
    if (CanSplit(b, size))
    {
        TlsfBlockHeader* rest = Split(b, size);
        LinkNext(b);
        rest->size |= kPrevFreeBit;
        Insert(c, rest);
    }
}

// b stays in use here and the block after it may be free, so the rest is merged before it is
// listed.
void TrimUsed(TlsfControl* c, TlsfBlockHeader* b, size_t size)
{
    if (CanSplit(b, size))
    {
        TlsfBlockHeader* rest = Split(b, size);
        rest->size &= ~kPrevFreeBit;
        rest = MergeNext(c, rest);
        Insert(c, rest);
    }
}

// 0 stands for a request that cannot be served. With 8-byte words, 1 becomes 24 and 100 becomes
// 104.
size_t AdjustRequest(size_t size)
{
    if (size == 0 || size >= kBlockSizeMax)
        return 0;
    const size_t aligned = AlignUp(size, kTlsfAlignment);
    return aligned < kBlockSizeMin ? kBlockSizeMin : aligned;
}

void PrintBlock(void* ptr, size_t size, int used, void*)
{
    printf("\t%p %s size: %zx (%p)\n", ptr, used ? "used" : "free", size, (void*)FromPayload(ptr));
}
} // namespace

size_t tlsf_block_size_min()
{
    return kBlockSizeMin;
}
size_t tlsf_block_size_max()
{
    return kBlockSizeMax;
}
size_t tlsf_pool_overhead()
{
    return kPoolOverhead;
}
size_t tlsf_pool_bytes_min()
{
    return kPoolOverhead + kBlockSizeMin;
}
// The usable block must stay below 2^30 so that its size class exists.
size_t tlsf_pool_bytes_max()
{
    return kPoolOverhead + kBlockSizeMax - 1;
}

tlsf_t tlsf_create(void* mem, size_t bytes)
{
    if (bytes < tlsf_pool_bytes_min() || bytes > tlsf_pool_bytes_max())
    {
        printf("tlsf_create: Pool size must be between %zu and %zu bytes.\n", tlsf_pool_bytes_min(),
               tlsf_pool_bytes_max());
        return nullptr;
    }
    if ((uintptr_t)mem % kTlsfAlignment != 0)
        return nullptr;

    TlsfControl* c = (TlsfControl*)mem;
    c->nullBlock.prevPhys = nullptr;
    c->nullBlock.size = 0;
    c->nullBlock.nextFree = &c->nullBlock;
    c->nullBlock.prevFree = &c->nullBlock;
    c->flBitmap = 0;
    for (int i = 0; i < kFlCount; ++i)
    {
        c->slBitmap[i] = 0;
        for (int j = 0; j < kSlCount; ++j)
            c->blocks[i][j] = &c->nullBlock;
    }

    // Rounded down to whole words, which keeps the low bits of the size clear for the flags.
    const size_t usable = AlignDown(bytes - kPoolOverhead, kTlsfAlignment);
    TlsfBlockHeader* b = FirstBlock(c);
    b->prevPhys = nullptr;
    b->size = usable | kFreeBit;
    Insert(c, b);
    TlsfBlockHeader* sentinel = LinkNext(b);
    // Size 0 ends every walk by address. The block before it starts out free, hence the flag.
    sentinel->size = kPrevFreeBit;
    return c;
}

void* tlsf_malloc(tlsf_t c, size_t bytes)
{
    const size_t adjust = AdjustRequest(bytes);
    if (!adjust)
        return nullptr;
    int fl, sl;
    MappingSearch(adjust, fl, sl);
    TlsfBlockHeader* b = SearchSuitable(c, fl, sl);
    if (!b)
        return nullptr;
    RemoveFree(c, b, fl, sl);
    TrimFree(c, b, adjust);
    MarkAsUsed(b);
    return Payload(b);
}

void tlsf_free(tlsf_t c, void* ptr)
{
    if (!ptr)
        return;
    TlsfBlockHeader* b = FromPayload(ptr);
    // Comes before the merges because it sets the next block's previous-free flag, which Absorb
    // leaves as it is.
    MarkAsFree(b);
    b = MergePrev(c, b);
    b = MergeNext(c, b);
    Insert(c, b);
}

void* tlsf_realloc(tlsf_t c, void* ptr, size_t bytes)
{
    if (ptr && bytes == 0)
    {
        tlsf_free(c, ptr);
        return nullptr;
    }
    if (!ptr)
        return tlsf_malloc(c, bytes);

    TlsfBlockHeader* b = FromPayload(ptr);
    TlsfBlockHeader* next = Next(b);
    const size_t current = BlockSize(b);
    const size_t combined = current + BlockSize(next) + kBlockHeaderOverhead;
    const size_t adjust = AdjustRequest(bytes);
    if (!adjust)
        return nullptr;

    // Growing in place gains the next block's payload and its size word: with 8-byte words, 104
    // beside a free 64 can grow to 176.
    if (adjust > current && (!IsFree(next) || adjust > combined))
    {
        void* moved = tlsf_malloc(c, bytes);
        if (moved)
        {
            memcpy(moved, ptr, current < bytes ? current : bytes);
            tlsf_free(c, ptr);
        }
        return moved;
    }
    if (adjust > current)
    {
        MergeNext(c, b);
        // The block after the absorbed one still has its previous-free flag set, and this clears
        // it.
        MarkAsUsed(b);
    }
    TrimUsed(c, b, adjust);
    return ptr;
}

// Checks the lists against the bitmaps and the blocks in them, then the whole chain in address
// order.
int tlsf_check(tlsf_t c)
{
    int faults = 0;
    for (int i = 0; i < kFlCount; ++i)
    {
        for (int j = 0; j < kSlCount; ++j)
        {
            const bool flSet = (c->flBitmap & (1u << i)) != 0;
            const bool slSet = (c->slBitmap[i] & (1u << j)) != 0;
            const TlsfBlockHeader* b = c->blocks[i][j];
            if (!flSet && c->slBitmap[i])
                ++faults;
            if (!slSet)
            {
                if (b != &c->nullBlock)
                    ++faults;
                continue;
            }
            if (!flSet || b == &c->nullBlock)
                ++faults;
            for (; b != &c->nullBlock; b = b->nextFree)
            {
                int fl, sl;
                MappingInsert(BlockSize(b), fl, sl);
                const TlsfBlockHeader* next = Next(b);
                if (!IsFree(b) || IsPrevFree(b) || IsFree(next) || !IsPrevFree(next) ||
                    BlockSize(b) < kBlockSizeMin || fl != i || sl != j)
                {
                    ++faults;
                    // The links of a faulty block are not followed, so the rest of its list goes
                    // unchecked.
                    break;
                }
            }
        }
    }

    bool prevFree = false;
    for (TlsfBlockHeader* b = FirstBlock(c);; b = Next(b))
    {
        // Each previous-free flag must match the block before it, and two free blocks in a row
        // mean a missed merge.
        if (IsPrevFree(b) != prevFree || (prevFree && IsFree(b)))
            ++faults;
        if (IsLast(b))
            break;
        prevFree = IsFree(b);
    }
    return -faults;
}

void tlsf_walk_pool(tlsf_t c, tlsf_walker walker, void* user)
{
    if (!walker)
        walker = PrintBlock;
    // The block's size is read again after the walker returns, so the walker must not free or
    // resize blocks of this pool.
    for (TlsfBlockHeader* b = FirstBlock(c); !IsLast(b); b = Next(b))
        walker(Payload(b), BlockSize(b), !IsFree(b), user);
}
