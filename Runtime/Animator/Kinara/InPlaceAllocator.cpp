/*
 * Hands out aligned pieces of one buffer by moving a cursor forward.
 */
#include "Runtime/Animator/Kinara/InPlaceAllocator.h"

namespace kinara
{
namespace memory
{
void* InPlaceAllocator::Allocate(size_t size, size_t alignment)
{
    if (alignment == 0)
        alignment = 1;
    const uintptr_t start = reinterpret_cast<uintptr_t>(m_Start);
    // Needs a power of two: address 13 at alignment 8 becomes 20 & ~7 = 16.
    const uintptr_t aligned =
        (reinterpret_cast<uintptr_t>(m_Cursor) + alignment - 1) & ~static_cast<uintptr_t>(alignment - 1);
    if (aligned < start || aligned - start > m_Size || size > m_Size - (aligned - start))
        return nullptr;
    m_Cursor = reinterpret_cast<uint8_t*>(aligned + size);
    return reinterpret_cast<void*>(aligned);
}
} // namespace memory
} // namespace kinara
