#pragma once

#include <cstddef>
#include <string>

// Files the player and the tools write into a folder given from outside (frames, a bundle's
// Data folder, the plug-in journal in the home): no symbolic link planted there is followed, so
// nothing outside the folder is written through one, and a FIFO or a device in a file's place
// is refused instead of waited on. Paths are taken as given (not against the data folder).
// Errors say why, to follow the path in a message: "is a symbolic link, which is not followed",
// "is not a regular file", "cannot be written (<the system's reason>)".

// Replaces folder/name with the bytes; name may hold subfolders ("Resources/extra"), made as
// needed. The folder itself is opened as given (made when missing); below it no link is
// followed. The bytes go to a temporary file beside the target, which replaces it only once
// whole: a full disk leaves neither a cut file nor an empty one behind. False with the path of
// what is wrong (folder/part of name) and why.
bool WriteFileInFolder(const std::string& folder, const std::string& name, const void* data, size_t size,
                       std::string& where, std::string& error);

// Opens the file for appending (made when missing): not through a link at the path, and only a
// regular file, opened without blocking. The descriptor (close-on-exec, blocking again), or -1
// with the error.
int OpenRegularFileForAppending(const std::string& path, std::string& error);
