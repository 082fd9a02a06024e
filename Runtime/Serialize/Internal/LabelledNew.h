#pragma once

#include "Runtime/Core/Memory/MemoryManager.h"

#include <cstddef>
#include <new>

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
