#pragma once
// Writes web-stream files: a header with its level table, then a payload of a directory and the
// files, LZMA-packed (.lzma format with the real size in its header) or plain. For tests, the
// fuzzer's corpus, benchmarks and vorna-webpack.
#include <cstdint>
#include <string>
#include <vector>

struct WebStreamFile
{
    std::string name;
    std::string data;
};

struct WebStreamWriteOptions
{
    bool compressed = true;
    uint32_t streamVersion = 3;
    std::string playerVersion = "1";
    std::string engineVersion;
    // Payload end of each level; empty: one level ending at the payload's end.
    std::vector<uint32_t> levelEnds;
    uint32_t levelsToLoadFirst = 1;
    uint32_t dictionaryBytes = 1u << 20;
    // LZMA preset 0..9.
    uint32_t preset = 6;
};

// The directory (u32 count, then per file its name, u32 offset and u32 size, big-endian) followed
// by the files in order.
std::string BuildWebStreamPayload(const std::vector<WebStreamFile>& files);
// The payload in .lzma form: 5 property bytes, the size as a little-endian u64, the packed data.
std::string CompressWebStreamPayload(const std::string& payload, uint32_t dictionaryBytes, uint32_t preset);
// The header for a payload of the given stored size (packed or plain).
std::string BuildWebStreamHeader(const WebStreamWriteOptions& options, uint32_t payloadSize,
                                 uint32_t storedSize);
// A whole stream file.
std::string BuildWebStream(const std::vector<WebStreamFile>& files, const WebStreamWriteOptions& options);
// The CRC-32 a download checks: the files' bytes in directory order.
uint32_t ComputeWebStreamFilesCRC(const std::vector<WebStreamFile>& files);
// Where the payload starts in a stream file (its header size).
uint32_t GetWebStreamHeaderSize(const std::string& stream);
