#pragma once

// The image encoders' output: each chunk the library hands over goes on the end of the array.

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>
#include <cstring>

inline void AppendToByteArray(dynamic_array<uint8_t>& array, const uint8_t* first, const uint8_t* last)
{
    const size_t count = (size_t)(last - first);
    if (count == 0)
        return;
    const size_t at = array.size();
    array.resize_uninitialized(at + count);
    std::memcpy(array.data() + at, first, count);
}
