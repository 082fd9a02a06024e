#pragma once
// The standard CRC-32 (reflected, polynomial 0x04C11DB7: the one of zlib and PNG), in three
// steps so that it can run over a file block by block:
//   crc = CRC32Begin(); crc = CRC32Update(crc, bytes, n) ...; value = CRC32End(crc);
#include <cstddef>
#include <cstdint>

inline uint32_t CRC32Begin()
{
    return 0xFFFFFFFFu;
}
uint32_t CRC32Update(uint32_t crc, const void* bytes, size_t length);
inline uint32_t CRC32End(uint32_t crc)
{
    return ~crc;
}
