#include "Runtime/Core/Memory/SystemHeapRetention.h"

#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{
// Free heap top kept before it is returned.
constexpr int kRetainedTopBytes = 32 << 20;
// Blocks from this size on are mapped on their own. Fixing the thresholds also stops the C
// library's own raising of them, so a freed large block never changes where later ones come from.
constexpr int kMappedBlockBytes = 4 << 20;
} // namespace

void RetainSystemHeapPages()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kRetainedTopBytes);
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
#endif
}
