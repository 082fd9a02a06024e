#pragma once
// An allocator that frees one by one and knows what is still out, so a destroy can be shown to
// give back everything its create took.

#include "Runtime/Animator/Kinara/Allocator.h"

#include <cstdlib>
#include <set>

class CountingAllocator final : public kinara::memory::Allocator
{
  public:
    ~CountingAllocator()
    {
        for (void* block : m_Live)
            std::free(block);
    }

    void* Allocate(size_t size, size_t alignment) override
    {
        if (alignment < sizeof(void*))
            alignment = sizeof(void*);
        void* block = nullptr;
        if (posix_memalign(&block, alignment, size == 0 ? 1 : size) != 0)
            return nullptr;
        m_Live.insert(block);
        ++m_Allocations;
        return block;
    }
    void Deallocate(void* pointer) override
    {
        if (m_Live.erase(pointer) == 1)
            std::free(pointer);
        else
            ++m_BadFrees;
    }

    size_t Live() const { return m_Live.size(); }
    size_t Allocations() const { return m_Allocations; }
    size_t BadFrees() const { return m_BadFrees; }

  private:
    std::set<void*> m_Live;
    size_t m_Allocations = 0;
    size_t m_BadFrees = 0;
};
