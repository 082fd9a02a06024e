#pragma once
// The header of a web-stream file: a signature ("VornaWeb" for an LZMA-compressed payload,
// "VornaRaw" for a plain one), versions, the header size, the level table and the file size.
// Every multi-byte integer is big-endian; strings end with a zero byte.
//
//   signature\0  u32 stream version  player version\0  engine version\0  u32 reserved
//   u32 header size  u32 levels to load first  u32 level count
//   level count x {u32 compressed end, u32 uncompressed end}
//   u32 complete file size (stream version >= 2)  u32 skipped (stream version >= 3)
//   ... payload from "header size" on
#include <cstdint>
#include <string>
#include <vector>

// Received bytes are queued in blocks of this size; the header must fit the first one.
constexpr uint32_t kWebStreamBlockSize = 131072;

struct WebStreamLevel
{
    uint32_t compressedEnd = 0;
    // End of the level's data in the payload; the only end the reader uses.
    uint32_t uncompressedEnd = 0;
};

struct WebStreamHeader
{
    uint32_t streamVersion = 0;
    std::string playerVersion;
    std::string engineVersion;
    uint32_t reservedValue = 0;
    uint32_t headerSize = 0;
    uint32_t completeFileSize = 0;
    uint32_t levelsToLoadFirst = 0;
    std::vector<WebStreamLevel> levels;
    bool parsed = false;
    bool compressed = false;
};

enum WebStreamHeaderResult : int
{
    kWebStreamHeaderParsed = 0,
    kWebStreamHeaderNeedsMoreBytes = 1,
    kWebStreamHeaderNotAStream = 2,
};

// Reads the header from the bytes [begin, end). Bytes that can never become a stream that the
// first block can hold (another signature, a text field without its end inside the first block,
// an empty level table, more levels to load first than levels) are not a stream; the level table
// is sized only once its pairs have arrived.
int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end);
