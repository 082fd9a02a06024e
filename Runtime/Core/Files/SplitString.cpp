/*
 * Cuts a string at a separator character and returns copies of the pieces.
 */
#include "Runtime/Core/Files/SplitString.h"

std::vector<std::string> SplitString(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        // "a,,b" gives "a" (0 to 1), nothing (2 to 2) and "b" (3 to 4); start is then 5, which
        // ends the loop.
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}
