#pragma once

#include <string>
#include <string_view>

// A relative path joined to the working directory of the moment, so that it never shifts with
// the data folder; empty and absolute paths as given.
std::string MakeAbsoluteAgainstWorkingDirectory(std::string_view path);

// The data folder that relative paths are resolved against. Set once during player start-up,
// emptied at exit, read from any thread in between.
void SetDataFolderPath(std::string_view path);
void ClearDataFolderPath();
const std::string& GetCurrentDirectoryPath();

// The path itself when it begins with "/", otherwise the data folder joined with it.
std::string MakeAbsolutePath(std::string_view path);
