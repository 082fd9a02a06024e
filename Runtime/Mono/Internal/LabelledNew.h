/*
 * Allocates and constructs an object under a memory label, and destroys and frees it under the
 * label the caller names again; LabelledPtr fixes that label in its type.
 */
#pragma once
// Objects of the scripting host allocated under a memory label.
#include "Runtime/Core/Memory/MemoryManager.h"

#include <memory>
#include <new>
#include <utility>

template <class T, class... Args> T* NewWithLabel(MemoryLabel label, Args&&... args)
{
    // Alignment is at least 16, so only over-aligned types ask for more.
    void* storage = LabelledNew(sizeof(T), label, alignof(T) > 16 ? static_cast<int>(alignof(T)) : 16);
    return new (storage) T(std::forward<Args>(args)...);
}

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
