#pragma once

// Scratch of a count known only at run time, for one call: on the stack up to N elements, in
// temporary memory above. The elements hold whatever their default construction gives.

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstddef>

template <class T, size_t N> class ScratchArray
{
  public:
    explicit ScratchArray(size_t count) : m_Data(m_Stack)
    {
        if (count > N)
        {
            m_Heap.resize_uninitialized(count);
            m_Data = m_Heap.data();
        }
    }
    ScratchArray(const ScratchArray&) = delete;
    ScratchArray& operator=(const ScratchArray&) = delete;

    T* Data() { return m_Data; }
    T& operator[](size_t index) { return m_Data[index]; }

  private:
    alignas(16) T m_Stack[N];
    dynamic_array<T> m_Heap{MemoryLabel::TempAlloc};
    T* m_Data;
};
