#pragma once
// Records freed one by one, from the engine heap under one memory label (an animator's
// memories and workspaces). Allocation cannot fail: exhaustion is the memory manager's report.

#include "Runtime/Animator/Kinara/Allocator.h"
#include "Runtime/Core/Memory/MemoryLabel.h"

namespace kinara
{
namespace memory
{
class KinaraAllocator final : public Allocator
{
  public:
    explicit KinaraAllocator(MemoryLabel label) : m_Label(label) {}
    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    MemoryLabel GetLabel() const { return m_Label; }

  private:
    MemoryLabel m_Label;
};
} // namespace memory
} // namespace kinara
