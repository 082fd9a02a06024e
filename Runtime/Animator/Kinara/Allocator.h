#pragma once
// The one way kinara records get memory: every create takes the allocator to use, so an owner
// decides where its constants, memories and workspaces live. No data, no virtual destructor:
// implementations are plain members of their owners.

#include <cstddef>
#include <new>

namespace kinara
{
namespace memory
{
class Allocator
{
  public:
    // size bytes aligned to alignment (a power of two), or null.
    virtual void* Allocate(size_t size, size_t alignment) = 0;
    // Gives back one block of Allocate; some allocators free only all at once.
    virtual void Deallocate(void* pointer) = 0;

  protected:
    ~Allocator() = default;
};

// A record of T, default-constructed in storage from the allocator (null when it has none).
template <class T> T* Construct(Allocator& allocator)
{
    void* storage = allocator.Allocate(sizeof(T), alignof(T));
    return storage != nullptr ? new (storage) T() : nullptr;
}
} // namespace memory
} // namespace kinara
