/*
 * Byte-wise comparison and lower-casing of zero-terminated text, with one ASCII fold shared by the
 * case-blind comparison and ToLower. Bytes are read as unsigned, so those from 0x80 up sort after
 * ASCII.
 */
#include "Runtime/Core/Strings/StringCompare.h"

#include <cstring>

namespace
{
inline unsigned char FoldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c | 0x20) : c;
}
} // namespace

int CompareStringNoCase(const char* a, const char* b)
{
    const unsigned char* left = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* right = reinterpret_cast<const unsigned char*>(b);
    for (;; ++left, ++right)
    {
        const int difference = int(FoldAscii(*left)) - int(FoldAscii(*right));
        // Equal zero bytes mean both strings ended together. A shorter string differs at its
        // terminator: "ab" against "abc" gives 0 - 99 = -99.
        if (difference != 0 || *left == 0)
            return difference;
    }
}

int CompareString(const char* a, const char* b)
{
    const unsigned char* left = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* right = reinterpret_cast<const unsigned char*>(b);
    for (;; ++left, ++right)
    {
        const int difference = int(*left) - int(*right);
        if (difference != 0 || *left == 0)
            return difference;
    }
}

bool BeginsWith(const char* text, const char* prefix)
{
    // An empty prefix compares zero characters and so matches any text.
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

std::string ToLower(const std::string& text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(FoldAscii(static_cast<unsigned char>(c)));
    return result;
}
