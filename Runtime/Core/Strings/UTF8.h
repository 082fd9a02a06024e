#pragma once

#include <cstdint>

// Lenient reference conversion: an input that ends inside a sequence succeeds with the units
// produced so far; an illegal sequence fails (false, outLength 0). Surrogate code points and
// values past U+10FFFF become U+FFFD. output has room for byteLength units.
bool ConvertUTF8ToUTF16(const char* utf8, int byteLength, uint16_t* output, int* outLength);
