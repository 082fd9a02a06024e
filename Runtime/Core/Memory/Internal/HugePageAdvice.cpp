#include "Runtime/Core/Memory/Internal/HugePageAdvice.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void AdviseHugePages(void* block, size_t bytes)
{
    if (block == nullptr || bytes < kHugePageAdviceMinBytes)
        return;
#if defined(MADV_HUGEPAGE)
    constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
    const uintptr_t first = ((uintptr_t)block + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = ((uintptr_t)block + bytes) & ~(kHugePage - 1);
    // A refusal (no huge pages configured) leaves ordinary pages, which serve as well.
    if (last > first)
        madvise((void*)first, last - first, MADV_HUGEPAGE);
#endif
}
