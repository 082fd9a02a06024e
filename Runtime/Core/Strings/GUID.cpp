/*
 * Produces random 128-bit identifiers and their 32-character text form. The byte-array generator
 * does the work, and the GUID overload copies its result into words.
 */
#include "Runtime/Core/Strings/GUID.h"

#include <cerrno>
#include <cstring>
#include <sys/random.h>

bool GenerateGUID(unsigned char out[16])
{
    size_t filled = 0;
    while (filled < 16)
    {
        // getrandom may deliver fewer bytes than asked for, so the loop continues from what is
        // already filled.
        const ssize_t got = getrandom(out + filled, 16 - filled, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            std::memset(out, 0, 16);
            return false;
        }
        filled += size_t(got);
    }
    // A random (version 4, variant 1) identifier, like the platform's own UUIDs.
    out[6] = static_cast<unsigned char>((out[6] & 0x0F) | 0x40);
    out[8] = static_cast<unsigned char>((out[8] & 0x3F) | 0x80);
    return true;
}

GUID GenerateGUID()
{
    unsigned char bytes[16];
    // On failure the bytes are zeroed, so the returned GUID answers false to IsValid.
    GenerateGUID(bytes);
    GUID guid;
    std::memcpy(guid.data, bytes, sizeof(bytes));
    return guid;
}

std::string GUIDToString(const GUID& guid)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int word = 0; word < 4; ++word)
    {
        // Word 0x12345678 is written as "87654321".
        for (int nibble = 0; nibble < 8; ++nibble)
            text[word * 8 + nibble] = kDigits[(guid.data[word] >> (4 * nibble)) & 0xF];
    }
    return text;
}
