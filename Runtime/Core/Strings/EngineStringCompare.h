#pragma once

// How engine strings compare: by their bytes, with the length deciding a tie.

#include <string_view>

// Same length, and no difference before the first zero byte both hold at the same place (the
// bytes after it are not compared).
bool EngineStringsEqual(std::string_view a, std::string_view b);

// memcmp over the shorter length; a difference is returned as it is; on a tie 1 when a is
// longer, -1 when it is shorter, 0 when both lengths are equal. Ordered maps and sets keyed by
// engine strings test the sign.
int CompareEngineStrings(std::string_view a, std::string_view b);

struct EngineStringLess
{
    bool operator()(std::string_view a, std::string_view b) const { return CompareEngineStrings(a, b) < 0; }
};
