#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Whole-file helpers: each opens and closes the file itself. Relative paths are resolved
// against the data folder. They answer failures without a message of their own: the caller
// knows what the file was for (WriteBufferToFile's open and write go through PlatformFile,
// which reports them).

// Opens with one of the modes of FileOpenMode; null for an unknown mode or when the file
// cannot be opened (no message: callers report).
FILE* OpenFileStream(std::string_view path, int mode);

// The whole file; on failure the string is empty and the result false.
bool ReadFileToString(std::string_view path, std::string& out);

// True only when the file has at least size bytes and size bytes were read.
bool ReadFileToBuffer(std::string_view path, void* buffer, size_t size);

// Replaces the file with the bytes.
bool WriteBufferToFile(const void* data, size_t size, std::string_view path);

// The size in bytes, 0 when the file cannot be opened or is not a regular file.
int64_t GetFileSize(std::string_view path);

// A file named on a command line, read as its path is given (not against the data folder): only
// a regular file, opened without blocking so a FIFO or a device in its place is refused instead
// of waited on or read without end, and at most maxBytes. On failure out is empty and the error
// says why, to follow the path in a message: "is not a regular file", "is larger than N bytes",
// "cannot be read (<the system's reason>)".
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);
