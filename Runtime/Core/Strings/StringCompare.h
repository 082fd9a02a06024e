#pragma once

#include <string>

// Byte-wise comparisons; only the ASCII capitals A-Z are folded, no locale is consulted,
// so UTF-8 sequences compare by their bytes. Results are the signed difference of the
// first differing (folded) bytes, 0 when equal.
int CompareStringNoCase(const char* a, const char* b);
int CompareString(const char* a, const char* b);
inline int CompareStringNoCase(const std::string& a, const std::string& b)
{
    return CompareStringNoCase(a.c_str(), b.c_str());
}

bool BeginsWith(const char* text, const char* prefix);

// A copy in which A-Z become a-z; every other byte is copied unchanged.
std::string ToLower(const std::string& text);
