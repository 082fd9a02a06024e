#pragma once
// Digests the web layer names: SHA-1 for the download cache's folder and file names, MD5 for
// the hardware-statistics report's check value. Both written as lower-case hexadecimal.
#include <cstddef>
#include <string>

// 40 characters, "%02x" per byte.
std::string ComputeSHA1Hex(const void* bytes, size_t length);
// 32 characters.
std::string ComputeMD5Hex(const void* bytes, size_t length);
