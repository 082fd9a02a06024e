/*
 * Builds a web stream in memory as one byte string. BuildWebStream drives the steps in a fixed
 * order: the payload is laid out first, then packed if asked, and the header comes last because it
 * records both the plain and the stored size. Integers in the header and the directory go through
 * one big-endian helper and texts end with a zero byte, which is what lets GetWebStreamHeaderSize
 * walk back through a finished stream. The file checksum is computed from the input files alone,
 * without the stream.
 */
#include "Tools/WebStreamPack/WebStreamWriter.h"

#include "Runtime/Core/Strings/EngineVersion.h"

#include <lzma.h>
#include <stdexcept>
#include <zlib.h>

namespace
{
// Puts the high byte first on any machine; each cast keeps the low eight bits, so 0x00010203
// becomes 00 01 02 03.
void AppendWebStreamU32(std::string& out, uint32_t value)
{
    out += static_cast<char>(value >> 24);
    out += static_cast<char>(value >> 16);
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value);
}

// The text must hold no zero byte itself, since a reader takes the first one as its end.
void AppendWebStreamString(std::string& out, const std::string& text)
{
    out += text;
    out += '\0';
}

uint32_t ReadWebStreamU32(const std::string& bytes, size_t at)
{
    // Too few bytes left reads as 0, which callers can't tell from a stored 0.
    if (at + 4 > bytes.size())
        return 0;
    // Going through uint8_t stops sign extension: a plain signed char 0x80 would widen to
    // 0xFFFFFF80 and spoil the higher bytes.
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}
} // namespace

std::string BuildWebStreamPayload(const std::vector<WebStreamFile>& files)
{
    // The directory's length must be known before its first entry is written, because offsets
    // count from the payload's start. Files "a" (5 bytes) and "b" (3 bytes) give 4 + 10 + 10 = 24,
    // so their offsets are 24 and 29.
    size_t directorySize = 4;
    for (const WebStreamFile& file : files)
        directorySize += file.name.size() + 1 + 8;
    std::string out;
    AppendWebStreamU32(out, static_cast<uint32_t>(files.size()));
    uint32_t offset = static_cast<uint32_t>(directorySize);
    for (const WebStreamFile& file : files)
    {
        AppendWebStreamString(out, file.name);
        AppendWebStreamU32(out, offset);
        AppendWebStreamU32(out, static_cast<uint32_t>(file.data.size()));
        offset += static_cast<uint32_t>(file.data.size());
    }
    for (const WebStreamFile& file : files)
        out += file.data;
    return out;
}

std::string CompressWebStreamPayload(const std::string& payload, uint32_t dictionaryBytes, uint32_t preset)
{
    lzma_options_lzma options;
    // This call returns true on failure.
    if (lzma_lzma_preset(&options, preset))
        throw std::runtime_error("unknown LZMA preset");
    // Set after the preset, which fills in a dictionary size of its own.
    options.dict_size = dictionaryBytes;
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_alone_encoder(&stream, &options) != LZMA_OK)
        throw std::runtime_error("the LZMA encoder did not start");
    // A first guess that is never zero, so doubling it in the loop always adds room.
    std::string out(payload.size() + payload.size() / 2 + 1024, '\0');
    stream.next_in = reinterpret_cast<const uint8_t*>(payload.data());
    stream.avail_in = payload.size();
    lzma_ret result = LZMA_OK;
    while (result == LZMA_OK)
    {
        if (stream.total_out == out.size())
            out.resize(out.size() * 2);
        // Worked out anew each pass, as resize may have moved the buffer.
        stream.next_out = reinterpret_cast<uint8_t*>(&out[stream.total_out]);
        stream.avail_out = out.size() - stream.total_out;
        result = lzma_code(&stream, LZMA_FINISH);
    }
    out.resize(stream.total_out);
    // Runs before the result is checked, so a failed run frees the encoder too.
    lzma_end(&stream);
    if (result != LZMA_STREAM_END)
        throw std::runtime_error("LZMA packing failed");
    // The encoder writes an unknown size; the reader takes its payload size from here.
    const uint64_t size = payload.size();
    // The size follows one property byte and four dictionary bytes, low byte first: 300 is stored
    // as 2C 01 and six zeros.
    for (int i = 0; i < 8; ++i)
        out[5 + i] = static_cast<char>(size >> (8 * i));
    return out;
}

std::string BuildWebStreamHeader(const WebStreamWriteOptions& options, uint32_t payloadSize,
                                 uint32_t storedSize)
{
    std::vector<uint32_t> ends = options.levelEnds;
    if (ends.empty())
        ends.push_back(payloadSize);
    // The header contains its own size. Numbers have a fixed width, so a pass with 0 has the same
    // length as the final one, and the second pass can write the measured value.
    auto build = [&](uint32_t headerSize)
    {
        std::string out;
        AppendWebStreamString(out, options.compressed ? "VornaWeb" : "VornaRaw");
        AppendWebStreamU32(out, options.streamVersion);
        AppendWebStreamString(out, options.playerVersion);
        AppendWebStreamString(out,
                              options.engineVersion.empty() ? kEngineVersionString : options.engineVersion);
        AppendWebStreamU32(out, 0);
        AppendWebStreamU32(out, headerSize);
        AppendWebStreamU32(out, options.levelsToLoadFirst);
        AppendWebStreamU32(out, static_cast<uint32_t>(ends.size()));
        // Every level repeats the full stored size; only its end, counted in unpacked bytes,
        // differs.
        for (uint32_t end : ends)
        {
            AppendWebStreamU32(out, storedSize);
            AppendWebStreamU32(out, end);
        }
        if (options.streamVersion >= 2)
            AppendWebStreamU32(out, headerSize + storedSize);
        if (options.streamVersion >= 3)
            AppendWebStreamU32(out, 0);
        return out;
    };
    const uint32_t headerSize = static_cast<uint32_t>(build(0).size());
    return build(headerSize);
}

std::string BuildWebStream(const std::vector<WebStreamFile>& files, const WebStreamWriteOptions& options)
{
    const std::string payload = BuildWebStreamPayload(files);
    const std::string stored =
        options.compressed ? CompressWebStreamPayload(payload, options.dictionaryBytes, options.preset)
                           : payload;
    return BuildWebStreamHeader(options, static_cast<uint32_t>(payload.size()),
                                static_cast<uint32_t>(stored.size())) +
           stored;
}

uint32_t ComputeWebStreamFilesCRC(const std::vector<WebStreamFile>& files)
{
    // Chaining the running value gives the same result as one pass over the joined data; no files
    // give 0.
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const WebStreamFile& file : files)
        crc =
            crc32(crc, reinterpret_cast<const Bytef*>(file.data.data()), static_cast<uInt>(file.data.size()));
    return static_cast<uint32_t>(crc);
}

uint32_t GetWebStreamHeaderSize(const std::string& stream)
{
    // Signature, version, two texts, the reserved value, then the header size.
    size_t at = stream.find('\0');
    if (at == std::string::npos)
        return 0;
    // Steps over the terminator and the version, whose own zero bytes would otherwise be found as
    // text ends.
    at += 1 + 4;
    for (int text = 0; text < 2; ++text)
    {
        at = stream.find('\0', at);
        if (at == std::string::npos)
            return 0;
        ++at;
    }
    return ReadWebStreamU32(stream, at + 4);
}
