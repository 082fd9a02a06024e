#pragma once

// Two-level segregated-fit heap over one caller-provided pool of memory.
//
// Free blocks are kept in size-class lists indexed by a first level (the power of two of the
// size) and a second level (32 linear steps inside that power of two); two bitmaps find the
// first non-empty suitable list in constant time. Every function is O(1) except check and walk.
//
// Not thread-safe: the owner locks around every call.

#include <cstddef>
#include <cstdint>

struct TlsfControl;
typedef TlsfControl* tlsf_t;

// Block payloads are aligned to one machine word.
constexpr size_t kTlsfAlignment = sizeof(void*);
// Smallest and largest payload a block can have.
size_t tlsf_block_size_min();
size_t tlsf_block_size_max();
// Bytes of a pool taken by the control structure and the block headers around the usable block.
size_t tlsf_pool_overhead();
// Smallest and largest byte count tlsf_create accepts.
size_t tlsf_pool_bytes_min();
size_t tlsf_pool_bytes_max();

// Builds a heap in [mem, mem + bytes); mem must be word aligned. Prints
// "tlsf_create: Pool size must be between %u and %u bytes.\n" and returns null when the usable
// block would be too small or too large.
tlsf_t tlsf_create(void* mem, size_t bytes);

// Null for 0 bytes, for requests the pool cannot hold, and when no free block is large enough.
void* tlsf_malloc(tlsf_t tlsf, size_t bytes);
// Null is ignored.
void tlsf_free(tlsf_t tlsf, void* ptr);
// Grows in place into a free next block when that suffices, else moves; on failure returns
// null and leaves the block as it was. A null pointer allocates; 0 bytes frees and returns null.
void* tlsf_realloc(tlsf_t tlsf, void* ptr, size_t bytes);

// Usable bytes of a live block (at least what was asked for); 0 for null. Inline for the heap's
// free path: the block's size word is the word right below its payload, with two flag bits.
// Read as one word: a neighbour being freed under the pool's lock may set the flag bits of a
// used block's size word while its owner asks for the size without that lock.
inline size_t tlsf_block_size(const void* ptr)
{
    return ptr ? __atomic_load_n((const size_t*)ptr - 1, __ATOMIC_RELAXED) & ~size_t(3) : 0;
}

// 0 when the lists, bitmaps and physical chain agree; otherwise minus the number of faults.
int tlsf_check(tlsf_t tlsf);

// Calls walker for every block in address order. Without a walker each block is printed as
// "\t%p %s size: %x (%p)\n" (payload, "used" or "free", size in hex, header address).
typedef void (*tlsf_walker)(void* ptr, size_t size, int used, void* user);
void tlsf_walk_pool(tlsf_t tlsf, tlsf_walker walker, void* user);
