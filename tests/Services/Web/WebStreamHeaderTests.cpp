#include "Runtime/Services/Web/WebStreamHeader.h"
#include "Tools/WebStreamPack/WebStreamWriter.h"

#include <gtest/gtest.h>

namespace
{
int ParseWebStreamHeaderText(const std::string& bytes, WebStreamHeader& header)
{
    const uint8_t* begin = reinterpret_cast<const uint8_t*>(bytes.data());
    return ParseWebStreamHeader(header, begin, begin + bytes.size());
}

std::string WebStreamHeaderOf(uint32_t version, uint32_t levels, uint32_t first)
{
    WebStreamWriteOptions options;
    options.compressed = false;
    options.streamVersion = version;
    options.levelsToLoadFirst = first;
    for (uint32_t i = 1; i <= levels; ++i)
        options.levelEnds.push_back(i * 100);
    return BuildWebStreamHeader(options, levels * 100, levels * 100);
}
} // namespace

TEST(WebStreamHeader, VersionsAddTheFileSizeAndOneSkippedValue)
{
    struct Row
    {
        const char* name;
        uint32_t version;
        size_t extraBytes;
        uint32_t completeFileSize;
    };
    const std::string v1 = WebStreamHeaderOf(1, 2, 1);
    const Row rows[] = {{"version 1", 1, 0, 0}, {"version 2", 2, 4, 0}, {"version 3", 3, 8, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string bytes = WebStreamHeaderOf(row.version, 2, 1);
        EXPECT_EQ(bytes.size(), v1.size() + row.extraBytes);
        WebStreamHeader header;
        ASSERT_EQ(ParseWebStreamHeaderText(bytes, header), kWebStreamHeaderParsed);
        EXPECT_TRUE(header.parsed);
        EXPECT_FALSE(header.compressed);
        EXPECT_EQ(header.streamVersion, row.version);
        EXPECT_EQ(header.headerSize, bytes.size());
        EXPECT_EQ(header.levelsToLoadFirst, 1u);
        ASSERT_EQ(header.levels.size(), 2u);
        EXPECT_EQ(header.levels[1].uncompressedEnd, 200u);
        EXPECT_EQ(header.completeFileSize, row.version >= 2 ? bytes.size() + 200 : 0u);
    }
}

TEST(WebStreamHeader, EveryCutBeforeTheEndAsksForMoreBytes)
{
    const std::string bytes = WebStreamHeaderOf(3, 2, 2);
    for (size_t length = 1; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        WebStreamHeader header;
        EXPECT_EQ(ParseWebStreamHeaderText(bytes.substr(0, length), header), kWebStreamHeaderNeedsMoreBytes);
        EXPECT_FALSE(header.parsed);
    }
}

TEST(WebStreamHeader, InputsThatCanNeverBeAStream)
{
    std::string noLevels = WebStreamHeaderOf(3, 1, 1);
    // The level count follows the levels-to-load-first value.
    const size_t countAt = 9 + 4 + 2 + 8 + 4 + 4 + 4 + 4;
    noLevels[countAt - 1] = 0;
    std::string firstAboveCount = WebStreamHeaderOf(3, 1, 2);
    struct Row
    {
        const char* name;
        std::string bytes;
    };
    const Row rows[] = {
        {"another signature", std::string("PK\x03\x04", 4) + std::string(64, 'x')},
        {"a text response", "<html><body>not a stream</body></html>"},
        {"levels to load first above the level count", firstAboveCount},
        {"no levels", noLevels},
        {"a text field longer than the first block",
         std::string("VornaRaw\0\0\0\0\3", 13) + std::string(140000, 'v')},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        WebStreamHeader header;
        EXPECT_EQ(ParseWebStreamHeaderText(row.bytes, header), kWebStreamHeaderNotAStream);
    }
}

TEST(WebStreamHeader, ASignatureWithoutItsZeroByteWaits)
{
    WebStreamHeader header;
    EXPECT_EQ(ParseWebStreamHeaderText("VornaWeb", header), kWebStreamHeaderNeedsMoreBytes);
    EXPECT_EQ(ParseWebStreamHeaderText("Vorna", header), kWebStreamHeaderNeedsMoreBytes);
    EXPECT_EQ(ParseWebStreamHeaderText(std::string("VornaWeb\0", 9), header), kWebStreamHeaderNeedsMoreBytes);
}

TEST(WebStreamHeader, AHugeLevelCountIsNotAllocatedBeforeItsPairsArrive)
{
    std::string bytes = WebStreamHeaderOf(3, 1, 1);
    const size_t countAt = 9 + 4 + 2 + 8 + 4 + 4 + 4 + 4;
    bytes[countAt - 4] = 0x10; // 0x10000001 levels
    WebStreamHeader header;
    EXPECT_EQ(ParseWebStreamHeaderText(bytes, header), kWebStreamHeaderNeedsMoreBytes);
    EXPECT_TRUE(header.levels.empty());
}
