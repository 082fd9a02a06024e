#pragma once

#include <string>
#include <string_view>

// Path strings. Paths are byte strings with "/" as the only separator; none of these touch
// the file system.

// Leaves the path as it is: "/" is already this platform's separator.
std::string ToPlatformPathSeparators(std::string_view path);

// b when a is empty, a when b is empty, otherwise a and b with exactly one "/" between them
// (a run of slashes at the end of a and at the start of b becomes one).
std::string JoinPaths(std::string_view a, std::string_view b);

// path + "." + extension, or the path alone when the extension is empty.
std::string AddPathExtension(std::string_view path, std::string_view extension);

// The text after the last "." of the last component; empty when that component has none.
std::string GetPathExtension(std::string_view path);

// The path without its last component's extension ("." included); unchanged when the last
// component has no ".".
std::string StripPathExtension(std::string_view path);

// Everything before the last "/", or an empty string when there is none.
std::string GetParentPath(std::string_view path);

// Everything after the last "/", or the whole path.
std::string GetPathLastComponent(std::string_view path);
