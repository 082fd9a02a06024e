#pragma once

#include <cstddef>
#include <cstdint>

// MurmurHash2A (the incremental variant): tail and length are mixed in as blocks.
uint32_t ComputeMurmurHash2(const void* bytes, size_t length, uint32_t seed);
// MurmurHash64A.
uint64_t ComputeMurmurHash64A(const void* bytes, size_t length, uint64_t seed);
