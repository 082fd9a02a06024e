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

// count default-constructed records of T in one block (null for 0 or when it has none).
template <class T> T* ConstructArray(Allocator& allocator, size_t count)
{
    if (count == 0)
        return nullptr;
    void* storage = allocator.Allocate(sizeof(T) * count, alignof(T));
    if (storage == nullptr)
        return nullptr;
    T* elements = static_cast<T*>(storage);
    for (size_t i = 0; i < count; ++i)
        new (elements + i) T();
    return elements;
}
// Gives back a block of Allocate; null does nothing.
template <class T> void Free(Allocator& allocator, T* pointer)
{
    if (pointer != nullptr)
        allocator.Deallocate(const_cast<void*>(static_cast<const void*>(pointer)));
}
} // namespace memory
} // namespace kinara
