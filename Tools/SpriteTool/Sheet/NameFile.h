#pragma once

// The fixed names of a C# file (`const string Name = "text";`), so that a sheet can be checked
// against the names the code uses: every sprite, clip and shader a sheet makes must be one.

#include <set>
#include <string>

// The texts of the file's string constants; false with the reason when it cannot be read.
bool ReadNameFile(const std::string& path, std::set<std::string>& names, std::string& error);
