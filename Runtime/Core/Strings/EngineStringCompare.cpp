/*
 * Compares string views by bytes, for equality and for ordering.
 */
#include "Runtime/Core/Strings/EngineStringCompare.h"

#include <cstring>

bool EngineStringsEqual(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::strncmp(a.data(), b.data(), a.size()) == 0;
}

int CompareEngineStrings(std::string_view a, std::string_view b)
{
    const size_t shorter = a.size() < b.size() ? a.size() : b.size();
    // An empty view may hold a null pointer, which memcmp must not be given.
    if (shorter > 0)
        if (const int difference = std::memcmp(a.data(), b.data(), shorter))
            return difference;
    if (a.size() == b.size())
        return 0;
    // "ab" against "abc" gives -1.
    return a.size() > b.size() ? 1 : -1;
}
