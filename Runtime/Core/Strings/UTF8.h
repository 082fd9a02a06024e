#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>
#include <string>
#include <string_view>

// Lenient reference conversion: an input that ends inside a sequence succeeds with the units
// produced so far; an illegal sequence fails (false, outLength 0). Surrogate code points and
// values past U+10FFFF become U+FFFD. output has room for byteLength units.
bool ConvertUTF8ToUTF16(const char* utf8, int byteLength, uint16_t* output, int* outLength);

// Resizes utf16 to the units produced; empty when the text is illegal.
void UTF8ToUTF16(const std::string& utf8, dynamic_array<uint16_t>& utf16);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
