#pragma once

#include <cstddef>
#include <cstdint>

// Block header shared by the default allocator and the dynamic heap.
//
//   raw                                      p (aligned)
//   | padding ...... [padding word]  [size<<1 | padded] | data ...
//                     p - 2W (only when padded)  p - W
//
// A request takes size + alignment + W - 1 bytes from below; raw must be word aligned so the
// padding is 0 or at least one word.
namespace AllocationHeader
{
constexpr size_t kWord = sizeof(size_t);
// Counted as overhead for every live block.
constexpr size_t kOverhead = 16 + kWord - 1;
// Larger requests fail at once, so no size arithmetic below can wrap.
constexpr size_t kMaxRequest = SIZE_MAX >> 2;

inline size_t RawSize(size_t size, size_t alignment)
{
    return size + alignment + kWord - 1;
}

inline size_t PaddingFor(const void* raw, size_t alignment)
{
    return (size_t)(-(intptr_t)((uintptr_t)raw + kWord)) & (alignment - 1);
}

inline size_t DataOffset(size_t padding)
{
    return padding + kWord;
}

inline void* Write(void* raw, size_t size, size_t alignment)
{
    const size_t padding = PaddingFor(raw, alignment);
    size_t* words = (size_t*)((char*)raw + DataOffset(padding));
    // Without a branch on the block's address: unpadded, the padding goes to the size word's
    // place and is overwritten next.
    const size_t padded = padding != 0 ? 1 : 0;
    *(words - 1 - padded) = padding;
    words[-1] = (size << 1) | padded;
    return words;
}

// Write at alignment 16. With 8-byte words the padding is 0 or one word, so the padding word's
// place is raw itself either way (unpadded, the size word's, written next): no branch, no select.
inline void* Write16(void* raw, size_t size)
{
    if constexpr (kWord != 8)
        return Write(raw, size, 16);
    const size_t padding = ((uintptr_t)raw & 8) ^ 8;
    *(size_t*)raw = padding;
    size_t* words = (size_t*)((char*)raw + DataOffset(padding));
    words[-1] = (size << 1) | (padding >> 3);
    return words;
}

inline size_t Size(const void* p)
{
    return ((const size_t*)p)[-1] >> 1;
}

inline size_t Padding(const void* p)
{
    const size_t* words = (const size_t*)p;
    return (words[-1] & 1) ? words[-2] : 0;
}

// Padding for a p whose word below the size word is readable memory even when unpadded (the
// heap's blocks: there it is the pool block's own size word): no branch on the padded bit.
inline size_t PaddingBelowReadable(const void* p)
{
    const size_t* words = (const size_t*)p;
    return __atomic_load_n(words - 2, __ATOMIC_RELAXED) & (0 - (words[-1] & 1));
}

inline void* Raw(const void* p)
{
    return (char*)p - DataOffset(Padding(p));
}
} // namespace AllocationHeader
