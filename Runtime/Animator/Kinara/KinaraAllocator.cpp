/*
 * Passes allocation and release to the memory manager with the same label, so a block is freed
 * under its own.
 */
#include "Runtime/Animator/Kinara/KinaraAllocator.h"

#include "Runtime/Core/Memory/MemoryManager.h"

namespace kinara
{
namespace memory
{
void* KinaraAllocator::Allocate(size_t size, size_t alignment)
{
    return AllocateWithLabel(size, static_cast<int>(alignment), m_Label);
}

void KinaraAllocator::Deallocate(void* pointer)
{
    FreeWithLabel(pointer, m_Label);
}
} // namespace memory
} // namespace kinara
