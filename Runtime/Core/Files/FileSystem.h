#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

// File-system queries and changes. Relative paths are resolved against the data folder.
// Failures are answered, not logged: the caller knows what the path was for. Only the lock
// probe reports a file it cannot open.

// stat succeeds and the entry is a regular file.
bool FileExists(std::string_view path);
// stat succeeds and the entry is a directory.
bool DirectoryExists(std::string_view path);

// False when a file has that name; true when the directory exists or was made (mode 0755).
// Parents are not created.
bool CreateDirectoryAtPath(std::string_view path);
// Creates the directory and any missing parents; true when the directory exists afterwards.
bool CreateDirectoryRecursive(std::string_view path);

// Deletes a file, or a directory with everything below it. Symbolic links are removed, not
// followed. Stops at the first failure.
bool DeletePathRecursive(std::string_view path);

// Inserts JoinPaths(path, name) for every entry that is not ignored; true when the directory
// could be opened.
bool ListDirectory(std::string_view path, std::set<std::string>& entries);

// Names a listing leaves out: empty, hidden ("."), "cvs" in any case, backups ("~") and
// ".tmp" files in any case.
bool IsIgnoredFileName(const char* name, size_t length);

// A file is locked when an exclusive non-blocking lock on it cannot be taken (or it cannot be
// opened); a directory when some entry below it is locked.
bool IsPathLocked(std::string_view path);

bool RenamePath(std::string_view from, std::string_view to);
