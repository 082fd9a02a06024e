#pragma once
// Whole-file replacement that a crash cannot tear: a temporary file beside the target, fsync,
// rename over the target, fsync of the folder.
#include <string>

// False with a description of the failing step; the previous file is then untouched.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error);
// Moves a file that could not be read aside as "<path>.corrupt" (".corrupt.2" and so on), never
// over an earlier copy. False when it could not be moved.
bool KeepFileAside(const std::string& path, std::string& kept);
