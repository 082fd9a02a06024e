#pragma once

#include "Runtime/Core/Memory/Internal/AddressSanitizer.h"

#include <cstddef>
#include <cstdint>
#include <malloc.h>

// System-heap blocks that no allocator owns any more, kept by the thread that freed them for
// the next request of that thread they fit, so a small block freed and asked for again soon (a
// string body, a list node) skips the system heap both ways. A thread touches only its own
// lists; they hold at most kBlocksPerClass blocks of each size class up to kLargestRequest
// bytes, and go back to the system heap when the thread ends.
//
// Callers own a block again (or free it) as soon as they take it, and disown it before keeping
// it: a block in the cache belongs to no allocator.
class SystemBlockCache
{
  public:
    static constexpr size_t kLargestRequest = 248;
    static constexpr int kBlocksPerClass = 8;
    // Keeping blocks hides a use after free from AddressSanitizer (the block is reused before its
    // quarantine ends), so sanitized builds of the engine do not keep any.
    static constexpr bool kSuitsThisBuild = !kAddressSanitizer;

    // A kept block with at least size usable bytes, or null.
    static void* Take(size_t size)
    {
        Lists* lists = t_Lists;
        if (!lists || size > kLargestRequest)
            return nullptr;
        const size_t k = (size + 23) >> 4; // ceil((size + 8) / 16)
        Block* block = lists->heads[k];
        if (block)
        {
            lists->heads[k] = block->next;
            --lists->counts[k];
        }
        return block;
    }
    // Keeps p, a live block of the system heap that no one owns now; false when it is not kept
    // (too large, its list full, the thread ending), and the caller frees it.
    static bool Keep(void* p)
    {
        // A block of class k has at least 16k - 8 usable bytes, so it serves every request that
        // Take files under k.
        const size_t usable = malloc_usable_size(p);
        const size_t k = (usable + 8) >> 4;
        if (usable < sizeof(Block) || k >= kClassCount)
            return false;
        Lists* lists = t_Lists;
        if ((!lists && !(lists = MakeLists())) || lists->counts[k] >= kBlocksPerClass)
            return false;
        Block* block = (Block*)p;
        block->next = lists->heads[k];
        lists->heads[k] = block;
        ++lists->counts[k];
        return true;
    }
    // Blocks the calling thread holds now (tests).
    static int GetKeptCount();

  private:
    static constexpr size_t kClassCount = (kLargestRequest + 23) / 16 + 1;

    struct Block
    {
        Block* next;
    };
    struct Lists
    {
        Block* heads[kClassCount];
        uint8_t counts[kClassCount];
    };

    // The thread's lists, made on its first kept block, which also arranges for them to go back
    // when the thread ends; null without memory or once the thread is ending.
    static Lists* MakeLists();
    struct ThreadEnd;

    // Null until the thread keeps a block, and again once it ends.
    static constinit thread_local Lists* t_Lists;
};
