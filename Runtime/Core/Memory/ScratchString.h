#pragma once

#include "Runtime/Core/Memory/StlLabelledAllocator.h"

#include <string>

// A string for temporary text, its storage from the calling thread's temporary allocator
// (label TempAlloc). Keep it short-lived and freed in reverse order of creation.
typedef std::basic_string<char, std::char_traits<char>, StlLabelledAllocator<char, MemoryLabel::TempAlloc>>
    ScratchString;
