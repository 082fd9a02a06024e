/*
 * Two non-cryptographic hashes over a byte range, one 32-bit and one 64-bit. Both consume whole
 * little-endian blocks, then the leftover bytes, then scramble the state so that the last input
 * bytes affect the whole result. They keep no state between calls, and the same bytes, length and
 * seed give the same hash.
 */
#include "Runtime/Core/Strings/MurmurHash.h"

#include <cstring>

namespace
{
// Assembling the value from single bytes accepts unaligned data and gives the same hash on any
// byte order.
inline uint32_t ReadLittleEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline uint64_t ReadLittleEndian64(const unsigned char* p)
{
    return uint64_t(ReadLittleEndian32(p)) | uint64_t(ReadLittleEndian32(p + 4)) << 32;
}

constexpr uint32_t kMurmur2Multiplier = 0x5bd1e995u;

inline void Mix(uint32_t& h, uint32_t k)
{
    k *= kMurmur2Multiplier;
    k ^= k >> 24;
    k *= kMurmur2Multiplier;
    h *= kMurmur2Multiplier;
    h ^= k;
}
} // namespace

uint32_t ComputeMurmurHash2(const void* bytes, size_t length, uint32_t seed)
{
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    uint32_t h = seed;
    size_t remaining = length;
    while (remaining >= 4)
    {
        Mix(h, ReadLittleEndian32(data));
        data += 4;
        remaining -= 4;
    }
    uint32_t tail = 0;
    switch (remaining)
    {
    case 3:
        tail ^= uint32_t(data[2]) << 16;
        [[fallthrough]];
    case 2:
        tail ^= uint32_t(data[1]) << 8;
        [[fallthrough]];
    case 1:
        tail ^= data[0];
    }
    // The tail is mixed in even when it is zero because no bytes were left. Seven bytes make one
    // block, a three-byte tail and then the length.
    Mix(h, tail);
    Mix(h, uint32_t(length));
    h ^= h >> 13;
    h *= kMurmur2Multiplier;
    h ^= h >> 15;
    return h;
}

uint64_t ComputeMurmurHash64A(const void* bytes, size_t length, uint64_t seed)
{
    constexpr uint64_t m = 0xc6a4a7935bd1e995ull;
    constexpr int r = 47;
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    // The length enters through the starting state here, not as a final block.
    uint64_t h = seed ^ (length * m);
    size_t remaining = length;
    while (remaining >= 8)
    {
        uint64_t k = ReadLittleEndian64(data);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
        data += 8;
        remaining -= 8;
    }
    switch (remaining)
    {
    // Leftover bytes keep their little-endian positions. Each case falls through to case 1, so the
    // multiplication runs once, and not at all when the length is a multiple of 8.
    case 7:
        h ^= uint64_t(data[6]) << 48;
        [[fallthrough]];
    case 6:
        h ^= uint64_t(data[5]) << 40;
        [[fallthrough]];
    case 5:
        h ^= uint64_t(data[4]) << 32;
        [[fallthrough]];
    case 4:
        h ^= uint64_t(data[3]) << 24;
        [[fallthrough]];
    case 3:
        h ^= uint64_t(data[2]) << 16;
        [[fallthrough]];
    case 2:
        h ^= uint64_t(data[1]) << 8;
        [[fallthrough]];
    case 1:
        h ^= uint64_t(data[0]);
        h *= m;
    }
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}
