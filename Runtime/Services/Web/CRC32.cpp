#include "Runtime/Services/Web/CRC32.h"

#include <climits>
#include <zlib.h>

uint32_t CRC32Update(uint32_t crc, const void* bytes, size_t length)
{
    // zlib keeps the register complemented between calls.
    uLong value = ~crc & 0xFFFFFFFFu;
    const Bytef* at = static_cast<const Bytef*>(bytes);
    while (length > 0)
    {
        const uInt piece = length > UINT_MAX ? UINT_MAX : static_cast<uInt>(length);
        value = crc32(value, at, piece);
        at += piece;
        length -= piece;
    }
    return ~static_cast<uint32_t>(value);
}
