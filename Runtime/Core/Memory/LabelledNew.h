#pragma once
// Objects allocated under a memory label: one object at a time (NewWithLabel, DeleteWithLabel,
// LabelledPtr), or every object of a class through its own operator new (VORNA_LABELLED_NEW).
#include "Runtime/Core/Memory/MemoryManager.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

// Never null: the allocation throws std::bad_alloc after the out-of-memory report.
template <class T, class... Args> T* NewWithLabel(MemoryLabel label, Args&&... args)
{
    void* storage = LabelledNew(sizeof(T), label, alignof(T) > 16 ? static_cast<int>(alignof(T)) : 16);
    return new (storage) T(std::forward<Args>(args)...);
}

// Null is ignored. The label must be the one the object was made with.
template <class T> void DeleteWithLabel(T* object, MemoryLabel label)
{
    if (object == nullptr)
        return;
    object->~T();
    FreeWithLabel(object, label);
}

template <class T, MemoryLabel Label> struct LabelledDelete
{
    void operator()(T* object) const { DeleteWithLabel(object, Label); }
};

template <class T, MemoryLabel Label> using LabelledPtr = std::unique_ptr<T, LabelledDelete<T, Label>>;

// Class-level operator new and delete that allocate under a memory label, so every
// std::make_unique of the class is labelled.
#define VORNA_LABELLED_NEW(LABEL)                                                                            \
    static void* operator new(size_t size)                                                                   \
    {                                                                                                        \
        return LabelledNew(size, LABEL, 16);                                                                 \
    }                                                                                                        \
    static void operator delete(void* pointer) noexcept                                                      \
    {                                                                                                        \
        FreeWithLabel(pointer, LABEL);                                                                       \
    }
