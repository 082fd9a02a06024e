#pragma once
// A bump allocator over a buffer the caller owns and measured beforehand: copying a memory into
// one block. Null once the buffer is full (a size mismatch); Deallocate does nothing.

#include "Runtime/Animator/Kinara/Allocator.h"

#include <cstdint>

namespace kinara
{
namespace memory
{
class InPlaceAllocator final : public Allocator
{
  public:
    InPlaceAllocator(void* buffer, size_t size)
        : m_Cursor(static_cast<uint8_t*>(buffer)), m_Start(static_cast<uint8_t*>(buffer)), m_Size(size)
    {
    }
    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void*) override {}

    size_t GetUsed() const { return static_cast<size_t>(m_Cursor - m_Start); }

  private:
    uint8_t* m_Cursor;
    uint8_t* m_Start;
    size_t m_Size;
};
} // namespace memory
} // namespace kinara
