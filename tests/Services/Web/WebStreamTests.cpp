#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Services/Web/FileStream.h"
#include "Runtime/Services/Web/Internal/WebStreamLzmaAllocator.h"
#include "Runtime/Services/Web/WebStreamSettings.h"
#include "Tools/WebStreamPack/WebStreamWriter.h"
#include "tests/Services/Web/WebStreamTestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace
{
std::vector<WebStreamFile> WebStreamSampleFiles()
{
    std::string big(250000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 2654435761u) >> 13);
    return {{"mainData", std::string(5000, 'm')}, {"level0", big}, {"sharedassets0.assets", "shared"}};
}

WebStreamWriteOptions WebStreamOptions(bool compressed)
{
    WebStreamWriteOptions options;
    options.compressed = compressed;
    return options;
}

std::string BytesHex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes)
    {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

std::string CrcHex(uint32_t crc)
{
    char text[16];
    snprintf(text, sizeof(text), "%x", crc);
    return text;
}

// Replaces the big-endian u32 at a position.
void PatchWebStreamU32(std::string& bytes, size_t at, uint32_t value)
{
    bytes[at] = static_cast<char>(value >> 24);
    bytes[at + 1] = static_cast<char>(value >> 16);
    bytes[at + 2] = static_cast<char>(value >> 8);
    bytes[at + 3] = static_cast<char>(value);
}

void ExpectStoredFiles(WebStream& stream, const std::vector<WebStreamFile>& files)
{
    ASSERT_NE(stream.GetFileStream(), nullptr);
    const std::vector<FileEntry> directory = stream.GetFileStream()->GetDirectory();
    ASSERT_EQ(directory.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i)
    {
        SCOPED_TRACE(files[i].name);
        EXPECT_EQ(directory[i].name, files[i].name);
        std::string contents;
        ASSERT_TRUE(FileStream::ReadEntry(directory[i], contents));
        EXPECT_EQ(contents, files[i].data);
    }
}
} // namespace

TEST(WebStream, CompressedAndPlainStreamsKeepTheirFilesInMemory)
{
    const std::vector<WebStreamFile> files = WebStreamSampleFiles();
    for (bool compressed : {true, false})
    {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        const uint32_t crc = ComputeWebStreamFilesCRC(files);
        WebStreamRun run(nullptr, 0, crc);
        run.Feed(BuildWebStream(files, WebStreamOptions(compressed)), true);
        ASSERT_TRUE(run.WaitUntilEnded());
        EXPECT_FALSE(run->HasError()) << run->GetErrorText();
        EXPECT_TRUE(run->IsDone());
        EXPECT_EQ(run->GetLevelsComplete(), 1);
        EXPECT_FALSE(run->IsInStreamList());
        EXPECT_EQ(run->GetFileStream()->GetType(),
                  compressed ? kCompressedFileStreamMemory : kUncompressedFileStream);
        ExpectStoredFiles(*run, files);
    }
}

TEST(WebStream, ReadyOnceTheFirstLevelsAreCompleteUnlessACrcIsChecked)
{
    const std::vector<WebStreamFile> files = WebStreamSampleFiles();
    WebStreamWriteOptions options = WebStreamOptions(false);
    const uint32_t payloadSize = static_cast<uint32_t>(BuildWebStreamPayload(files).size());
    // The first level ends with mainData, long before the rest.
    options.levelEnds = {5100, payloadSize};
    options.levelsToLoadFirst = 1;
    const std::string bytes = BuildWebStream(files, options);
    const size_t firstPart = GetWebStreamHeaderSize(bytes) + 140000;
    for (uint32_t crc : {0u, ComputeWebStreamFilesCRC(files)})
    {
        SCOPED_TRACE(crc == 0 ? "without a CRC" : "with a CRC");
        WebStreamRun run(nullptr, 0, crc);
        run.Feed(bytes.substr(0, firstPart), false);
        // The first block is full and goes to the thread; the rest waits for more data.
        for (int step = 0; step < 2000 && run->GetLevelsComplete() == 0; ++step)
        {
            UpdateWebStreams();
            Thread::SleepSeconds(0.005);
        }
        EXPECT_EQ(run->GetLevelsComplete(), 1);
        EXPECT_TRUE(run->IsReady());
        EXPECT_EQ(run->IsDone(), crc == 0);
        EXPECT_FALSE(run->IsFinished());
        run.Feed(bytes.substr(firstPart), true);
        ASSERT_TRUE(run.WaitUntilEnded());
        EXPECT_FALSE(run->HasError()) << run->GetErrorText();
        EXPECT_EQ(run->GetLevelsComplete(), 2);
        ExpectStoredFiles(*run, files);
    }
}

TEST(WebStream, CorruptStreamsEndWithTheirErrorText)
{
    const std::vector<WebStreamFile> files = WebStreamSampleFiles();
    const std::string packed = BuildWebStream(files, WebStreamOptions(true));
    const std::string plain = BuildWebStream(files, WebStreamOptions(false));
    const size_t packedHeader = GetWebStreamHeaderSize(packed);
    const size_t plainHeader = GetWebStreamHeaderSize(plain);

    std::string badProperties = packed;
    badProperties[packedHeader] = static_cast<char>(0xFF);
    std::string bigDictionary = packed;
    bigDictionary[packedHeader + 4] = 0x7F; // dictionary size 2 GiB
    std::string corruptData = packed;
    for (size_t i = packed.size() / 2; i < packed.size() / 2 + 64; ++i)
        corruptData[i] = static_cast<char>(~corruptData[i]);
    std::string unknownSize = packed;
    for (int i = 5; i < 13; ++i)
        unknownSize[packedHeader + i] = static_cast<char>(0xFF);
    std::string tooManyFiles = plain;
    PatchWebStreamU32(tooManyFiles, plainHeader, 100000);
    std::string fileOutside = plain;
    // The first file's size, after the count, its name and its offset.
    PatchWebStreamU32(fileOutside, plainHeader + 4 + 9 + 4, 0x7FFFFFFF);
    std::string overlapping = plain;
    // The second file starts where the first does.
    const size_t secondOffsetAt = plainHeader + 4 + 9 + 8 + 7;
    PatchWebStreamU32(overlapping, secondOffsetAt, 4 + 9 + 8 + 7 + 8 + 21 + 8);
    WebStreamWriteOptions version1 = WebStreamOptions(false);
    version1.streamVersion = 1;
    WebStreamWriteOptions longPlayer = WebStreamOptions(false);
    longPlayer.playerVersion = std::string(135000, 'p');

    struct Row
    {
        const char* name;
        std::string bytes;
        uint32_t crc;
        std::string error;
    };
    const Row rows[] = {
        {"a header longer than the first block", BuildWebStream(files, longPlayer), 0,
         "Invalid Vorna Web File (Can't parse header)."},
        {"an LZMA header cut short", packed.substr(0, packedHeader + 5), 0,
         "Invalid Vorna Web File (LZMA header to short, got 5, needed 13)."},
        {"LZMA properties out of range", badProperties, 0,
         "Invalid Vorna Web File (Couldn't Decode LZMA Header, Error 8, props: ff" +
             BytesHex(packed.substr(packedHeader + 1, 4)) + ")"},
        {"a dictionary above the limit", bigDictionary, 0,
         "Invalid Vorna Web File (Couldn't Decode LZMA Header, Error 6, props: " +
             BytesHex(bigDictionary.substr(packedHeader, 5)) + ")"},
        {"an unknown payload size", unknownSize, 0,
         "Invalid Vorna Web File (payload of 18446744073709551615 bytes above the limit of 536870912)."},
        {"corrupt LZMA data", corruptData, 0, "Invalid Vorna Web File (Decompression Failure)."},
        {"a packed stream cut short", packed.substr(0, packed.size() - 100), 0, "Bad file length."},
        {"a plain stream cut short", plain.substr(0, plain.size() - 100), 0, "Bad file length."},
        {"a plain stream longer than announced", plain + "tail", 0, "Bad file length."},
        {"more files than the directory holds", tooManyFiles, 0,
         "Invalid Vorna Web File (Can't read Directory)."},
        {"a file outside the payload", fileOutside, 0, "Invalid Vorna Web File (Can't read Directory)."},
        {"overlapping files", overlapping, 0, "Invalid Vorna Web File (Can't read Directory)."},
        {"a plain stream without a file size", BuildWebStream(files, version1), 0,
         "Invalid Vorna Web File (Can't parse header)."},
        {"a wrong CRC", packed, 0x1234abcd,
         "CRC Mismatch. Provided 1234abcd, calculated " + CrcHex(ComputeWebStreamFilesCRC(files)) +
             " from downloaded data. Will not load AssetBundle"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture capture;
        EXPECT_EQ(RunWebStreamToEnd(row.bytes, row.crc), row.error);
    }
}

TEST(WebStream, APlainStreamLongerThanAnnouncedLogsTheExcess)
{
    const std::string plain = BuildWebStream(WebStreamSampleFiles(), WebStreamOptions(false));
    LogCapture capture;
    EXPECT_EQ(RunWebStreamToEnd(plain + "tail"), "Bad file length.");
    const uint32_t total = static_cast<uint32_t>(plain.size() - GetWebStreamHeaderSize(plain));
    EXPECT_TRUE(capture.Contains("Processing more than expected, " + std::to_string(total + 4) + " < " +
                                 std::to_string(total)));
}

TEST(WebStream, AnEightMegabyteDictionaryIsKeptForTheNextStream)
{
    ReleaseWebStreamLzmaBuffer();
    WebStreamWriteOptions options = WebStreamOptions(true);
    options.dictionaryBytes = 8u << 20;
    options.preset = 1;
    const std::vector<WebStreamFile> files = WebStreamSampleFiles();
    const std::string bytes = BuildWebStream(files, options);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        EXPECT_EQ(RunWebStreamToEnd(bytes), "");
        EXPECT_TRUE(HasKeptWebStreamLzmaBuffer());
        EXPECT_FALSE(IsKeptWebStreamLzmaBufferInUse());
    }
    ReleaseWebStreamLzmaBuffer();
    EXPECT_FALSE(HasKeptWebStreamLzmaBuffer());
}

TEST(WebStream, StreamsLeaveTheListWhenAllTheirLevelsAreComplete)
{
    const int before = GetWebStreamListCount();
    {
        WebStreamRun run(nullptr, 0, 0);
        EXPECT_EQ(GetWebStreamListCount(), before + 1);
        run.Feed(BuildWebStream(WebStreamSampleFiles(), WebStreamOptions(true)), true);
        ASSERT_TRUE(run.WaitUntilEnded());
        EXPECT_EQ(GetWebStreamListCount(), before);
    }
    {
        // A stream released before its end is stopped, joined and unlinked.
        WebStreamRun run(nullptr, 0, 0);
        run.Feed(BuildWebStream(WebStreamSampleFiles(), WebStreamOptions(true)).substr(0, 1000), false);
    }
    EXPECT_EQ(GetWebStreamListCount(), before);
}
