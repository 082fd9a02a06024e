#pragma once
// Counts what a constant takes from its asset's allocator, as a reader lays it out, so the
// asset's stored size reserves one block for it.

#include "Runtime/Animator/Kinara/Allocator.h"

#include <cstddef>

class SizingAllocator final : public kinara::memory::Allocator
{
  public:
    explicit SizingAllocator(kinara::memory::Allocator& target) : m_Target(target) {}
    void* Allocate(size_t size, size_t alignment) override
    {
        m_Bytes = (m_Bytes + alignment - 1) / alignment * alignment + size;
        return m_Target.Allocate(size, alignment);
    }
    void Deallocate(void* pointer) override { m_Target.Deallocate(pointer); }
    size_t GetBytes() const { return m_Bytes; }

  private:
    kinara::memory::Allocator& m_Target;
    size_t m_Bytes = 0;
};
