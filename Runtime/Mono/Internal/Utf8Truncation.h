#pragma once
#include <cstddef>

// The length to keep of text cut at `length` bytes so that it does not end inside a UTF-8
// character: a trailing incomplete sequence is dropped.
inline size_t TrimPartialUtf8Tail(const char* text, size_t length)
{
    size_t start = length;
    int continuation = 0;
    while (start > 0 && continuation < 3 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
    {
        --start;
        ++continuation;
    }
    if (start == 0)
        return length;
    const unsigned char lead = static_cast<unsigned char>(text[start - 1]);
    const int needed = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    return (lead >= 0xC0 && needed > continuation) ? start - 1 : length;
}
