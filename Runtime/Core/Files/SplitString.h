#pragma once

#include <string>
#include <string_view>
#include <vector>

// The pieces of text between separators, in order; empty pieces are dropped.
std::vector<std::string> SplitString(std::string_view text, char separator);
