/*
 * Parses the start of a web stream from whatever bytes have arrived so far. No position is kept
 * between calls: the signature is matched first, then a cursor walks the fields in file order from
 * the beginning, so after kWebStreamHeaderNeedsMoreBytes the caller tries again with the same
 * start and more bytes. Fields are written as they are read, so the header is complete only once
 * the result is kWebStreamHeaderParsed.
 */
#include "Runtime/Services/Web/WebStreamHeader.h"

#include <cstddef>
#include <cstring>

namespace
{
constexpr char kWebStreamCompressedSignature[] = "VornaWeb";
constexpr char kWebStreamRawSignature[] = "VornaRaw";

// A cursor over the received bytes; text fields are looked for only inside the first block.
struct WebStreamHeaderCursor
{
    const uint8_t* begin;
    const uint8_t* at;
    const uint8_t* end;

    // Big-endian: the bytes 00 00 01 02 give 258. With fewer than four bytes left it returns false
    // and moves nothing.
    bool ReadU32(uint32_t& value)
    {
        if (end - at < 4)
            return false;
        value = (uint32_t(at[0]) << 24) | (uint32_t(at[1]) << 16) | (uint32_t(at[2]) << 8) | uint32_t(at[3]);
        at += 4;
        return true;
    }

    // kWebStreamHeaderParsed with the text, or why not.
    int ReadString(std::string& text)
    {
        const uint8_t* limit = end;
        if (limit - begin > static_cast<ptrdiff_t>(kWebStreamBlockSize))
            limit = begin + kWebStreamBlockSize;
        const void* zero = at < limit ? memchr(at, 0, static_cast<size_t>(limit - at)) : nullptr;
        // No zero byte up to the limit. Once a whole block has arrived, more bytes cannot help and
        // the answer is final; before that the text may just be cut off.
        if (zero == nullptr)
            return end - begin >= static_cast<ptrdiff_t>(kWebStreamBlockSize)
                       ? kWebStreamHeaderNotAStream
                       : kWebStreamHeaderNeedsMoreBytes;
        const uint8_t* stop = static_cast<const uint8_t*>(zero);
        text.assign(reinterpret_cast<const char*>(at), static_cast<size_t>(stop - at));
        at = stop + 1;
        return kWebStreamHeaderParsed;
    }
};

// How the received start of the signature compares: a stream, possibly one, or none.
int MatchWebStreamSignature(const uint8_t* begin, const uint8_t* end, bool& compressed)
{
    const size_t available = static_cast<size_t>(end - begin);
    const size_t length = sizeof(kWebStreamCompressedSignature); // with its zero byte
    // Compares only what has arrived. The five bytes "Vorna" match both signatures and ask for
    // more; the sixth, 'W' or 'R', decides.
    const size_t compared = available < length ? available : length;
    const bool web = memcmp(begin, kWebStreamCompressedSignature, compared) == 0;
    const bool raw = memcmp(begin, kWebStreamRawSignature, compared) == 0;
    if (!web && !raw)
        return kWebStreamHeaderNotAStream;
    if (available < length)
        return kWebStreamHeaderNeedsMoreBytes;
    compressed = web;
    return kWebStreamHeaderParsed;
}
} // namespace

int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end)
{
    if (begin == nullptr || end <= begin)
        return kWebStreamHeaderNeedsMoreBytes;
    bool compressed = false;
    int result = MatchWebStreamSignature(begin, end, compressed);
    if (result != kWebStreamHeaderParsed)
        return result;
    header.compressed = compressed;
    WebStreamHeaderCursor cursor{begin, begin + sizeof(kWebStreamCompressedSignature), end};

    if (!cursor.ReadU32(header.streamVersion))
        return kWebStreamHeaderNeedsMoreBytes;
    if ((result = cursor.ReadString(header.playerVersion)) != kWebStreamHeaderParsed)
        return result;
    if ((result = cursor.ReadString(header.engineVersion)) != kWebStreamHeaderParsed)
        return result;
    if (!cursor.ReadU32(header.reservedValue) || !cursor.ReadU32(header.headerSize))
        return kWebStreamHeaderNeedsMoreBytes;
    // The payload starts headerSize bytes after begin, so that many bytes must be there before
    // parsing can succeed.
    if (header.headerSize > static_cast<uint64_t>(end - begin))
        return kWebStreamHeaderNeedsMoreBytes;

    uint32_t levelCount = 0;
    if (!cursor.ReadU32(header.levelsToLoadFirst) || !cursor.ReadU32(levelCount))
        return kWebStreamHeaderNeedsMoreBytes;
    // Without levels a stream never becomes ready, so its download would never end.
    if (levelCount == 0 || header.levelsToLoadFirst > levelCount)
        return kWebStreamHeaderNotAStream;
    // The product is taken in 64 bits: in 32 bits a count of 0x20000000 times 8 would wrap to 0,
    // pass this test and let resize allocate for pairs that never came.
    if (static_cast<uint64_t>(cursor.end - cursor.at) < uint64_t(levelCount) * 8)
        return kWebStreamHeaderNeedsMoreBytes;
    header.levels.resize(levelCount);
    for (WebStreamLevel& level : header.levels)
    {
        // The results can be ignored, because the check above proved that all pairs are present.
        cursor.ReadU32(level.compressedEnd);
        cursor.ReadU32(level.uncompressedEnd);
    }

    header.completeFileSize = 0;
    // A version 1 header ends after the level table and leaves the file size 0.
    if (header.streamVersion >= 2)
    {
        if (!cursor.ReadU32(header.completeFileSize))
            return kWebStreamHeaderNeedsMoreBytes;
        uint32_t skipped = 0;
        if (header.streamVersion >= 3 && !cursor.ReadU32(skipped))
            return kWebStreamHeaderNeedsMoreBytes;
    }
    header.parsed = true;
    return kWebStreamHeaderParsed;
}
