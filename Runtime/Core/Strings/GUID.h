#pragma once

#include <cstdint>
#include <string>

// 16 bytes seen as four 32-bit words in memory order.
struct GUID
{
    uint32_t data[4];

    bool operator==(const GUID& other) const = default;
    bool IsValid() const { return (data[0] | data[1] | data[2] | data[3]) != 0; }
};
static_assert(sizeof(GUID) == 16, "a GUID is 16 bytes");

// Fills 16 bytes with a new random (version 4) identifier from the kernel's generator.
// Returns false and leaves the bytes zero when no randomness could be had.
bool GenerateGUID(unsigned char out[16]);
GUID GenerateGUID();

// 32 lowercase hexadecimal characters; characters 8i..8i+7 encode word i, lowest nibble first.
std::string GUIDToString(const GUID& guid);
