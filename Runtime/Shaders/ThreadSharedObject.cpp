/*
 * Drops one reference; the caller that takes the count from 1 to 0 runs the destructor and then
 * frees the storage under the given label.
 */
#include "Runtime/Shaders/ThreadSharedObject.h"

#include "Runtime/Core/Memory/MemoryManager.h"

void ThreadSharedObject::Release(MemoryLabel label) const
{
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    ThreadSharedObject* self = const_cast<ThreadSharedObject*>(this);
    self->~ThreadSharedObject();
    FreeWithLabel(self, label);
}
