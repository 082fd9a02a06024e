/*
 * Checks the file object that opens, reads, writes and tracks its position. The fixture makes a
 * temporary folder the data folder, so relative names given to Open land there, and the content is
 * compared through the folder helper after closing. The tests follow the position through reads,
 * writes and a failed seek, after which it is -1 until a call seeks successfully. The captured log
 * separates the failures that write a message from those told by the return value alone.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/PlatformFile.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "tests/Support/TempFolder.h"

#include <cstring>

class PlatformFileTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_Folder.Path().empty());
        SetDataFolderPath(m_Folder.Path());
    }
    void TearDown() override { ClearDataFolderPath(); }

    TempFolder m_Folder;
    LogCapture m_Log;
};

TEST_F(PlatformFileTest, WritesAndReadsAtPositions)
{
    PlatformFile file;
    ASSERT_TRUE(file.Open("data.bin", kFileOpenWrite));
    EXPECT_TRUE(file.Write("hello ", 6));
    EXPECT_TRUE(file.Write("world", 5));
    // 6 + 5 bytes written so far.
    EXPECT_EQ(11, file.GetPosition());
    // Overwrites one byte in place; the rest of the file stays, so "hello" becomes "Jello".
    EXPECT_TRUE(file.WriteAt(0, "J", 1));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ("Jello world", m_Folder.ReadFile("data.bin"));

    ASSERT_TRUE(file.Open("data.bin", kFileOpenReadWrite));
    // Zero-filled so that the bytes read end in a terminator for the string comparison.
    char buffer[16] = {};
    EXPECT_EQ(5u, file.ReadAt(6, buffer, 5));
    EXPECT_STREQ("world", buffer);
    // At the end of the file a read returns what there is.
    std::memset(buffer, 0, sizeof(buffer));
    // The file has 11 bytes, so from offset 8 just three of the ten asked for exist. A short count
    // is the answer, not a failure.
    EXPECT_EQ(3u, file.ReadAt(8, buffer, 10));
    EXPECT_STREQ("rld", buffer);
    EXPECT_EQ(11, file.GetPosition());

    // A write right after a read, and a read right after a write, at the current position.
    ASSERT_EQ(1u, file.ReadAt(0, buffer, 1));
    EXPECT_TRUE(file.WriteAt(1, "E", 1));
    std::memset(buffer, 0, sizeof(buffer));
    EXPECT_EQ(3u, file.ReadAt(2, buffer, 3));
    EXPECT_STREQ("llo", buffer);
    file.Close();
    EXPECT_EQ("JEllo world", m_Folder.ReadFile("data.bin"));

    ASSERT_TRUE(file.Open("data.bin", kFileOpenAppend));
    // Appending starts at the end of the existing content, not at 0.
    EXPECT_EQ(11, file.GetPosition());
    EXPECT_TRUE(file.Write("!", 1));
    EXPECT_EQ(12, file.GetPosition());
    file.Close();
    EXPECT_EQ("JEllo world!", m_Folder.ReadFile("data.bin"));
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(PlatformFileTest, FailedSeekMakesTheNextCallSeekAgain)
{
    m_Folder.WriteFile("data.bin", "0123456789");
    PlatformFile file;
    ASSERT_TRUE(file.Open("data.bin", kFileOpenRead));
    char buffer[4] = {};
    ASSERT_EQ(2u, file.ReadAt(3, buffer, 2));
    EXPECT_EQ(5, file.GetPosition());

    // A negative offset cannot be reached. The position becomes -1, meaning unknown, instead of
    // keeping the old 5.
    EXPECT_EQ(0u, file.ReadAt(-4, buffer, 2));
    EXPECT_EQ(-1, file.GetPosition());
    EXPECT_TRUE(m_Log.Entries().empty()) << "only the return value tells";

    // The old position again: this must seek, not trust the stream.
    std::memset(buffer, 0, sizeof(buffer));
    // 5 is where the first read ended, so an object that still remembered it would skip the seek
    // here.
    ASSERT_EQ(2u, file.ReadAt(5, buffer, 2));
    EXPECT_STREQ("56", buffer);
    EXPECT_FALSE(file.WriteAt(-1, "x", 1));
    EXPECT_EQ(-1, file.GetPosition());
    file.Close();
}

TEST_F(PlatformFileTest, AFailedOpenLogsThePathAndNothingMore)
{
    struct Row
    {
        const char* name;
        const char* path;
        // A plain int, so that rows can hold 4 and -1, which are not accepted as modes.
        int mode;
        uint32_t options;
        const char* message; // null: nothing logged
    };
    m_Folder.WriteFile("sub/file", "x");
    const Row rows[] = {
        {"missing file", "missing.bin", kFileOpenRead, 0, "Failed to open file at path: missing.bin"},
        {"missing file, silent", "missing.bin", kFileOpenRead, kFileOpenSilent, nullptr},
        {"missing folder for writing", "no/such/folder/out.bin", kFileOpenWrite, 0,
         "Failed to open file at path: no/such/folder/out.bin"},
        {"unknown mode", "sub/file", 4, 0, "Failed to open file at path: sub/file"},
        {"negative mode", "sub/file", -1, 0, "Failed to open file at path: sub/file"},
        {"folder opened for writing", "sub", kFileOpenWrite, 0, "Failed to open file at path: sub"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The rows share one log; without this the count of one message would include earlier
        // rows.
        m_Log.Clear();
        PlatformFile file;
        EXPECT_FALSE(file.Open(row.path, row.mode, row.options));
        EXPECT_FALSE(file.IsOpen());
        const auto entries = m_Log.Entries();
        if (row.message == nullptr)
        {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        ASSERT_EQ(1u, entries.size());
        // The message holds the path as the caller gave it, not the one resolved against the data
        // folder.
        EXPECT_EQ(row.message, entries[0].message);
        EXPECT_EQ(kLogTypeError, entries[0].type);
        file.Close();
    }
}

TEST_F(PlatformFileTest, RetriedOpenOfAMissingFileFailsOnceWithOneMessage)
{
    PlatformFile file;
    EXPECT_FALSE(file.Open("missing.bin", kFileOpenRead, kFileOpenRetry));
    // However often the open is tried, one failure gives one message.
    EXPECT_EQ(1u, m_Log.Entries().size());
}

TEST_F(PlatformFileTest, CallsOnAFileThatIsNotOpenFailWithoutCrashing)
{
    PlatformFile file;
    char buffer[4];
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_EQ(0u, file.ReadAt(0, buffer, 4));
    EXPECT_FALSE(file.WriteAt(0, "x", 1));
    // Closing a file that was never opened counts as success.
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(m_Log.Contains("Writing failed because the file was not opened"));
    EXPECT_TRUE(m_Log.Contains("Reading failed because the file was not opened"));

    // Null buffers are refused, not dereferenced.
    m_Folder.WriteFile("data.bin", "abc");
    ASSERT_TRUE(file.Open("data.bin", kFileOpenReadWrite));
    // A null buffer with a length reads nothing, and the file must still hold "abc" at the end.
    EXPECT_EQ(0u, file.ReadAt(0, nullptr, 3));
    EXPECT_FALSE(file.Write(nullptr, 3));
    EXPECT_FALSE(file.WriteAt(0, nullptr, 3));
    file.Close();
    EXPECT_EQ("abc", m_Folder.ReadFile("data.bin"));
}

TEST_F(PlatformFileTest, WriteToAFileOpenedForReadingFailsSilently)
{
    m_Folder.WriteFile("data.bin", "abc");
    PlatformFile file;
    ASSERT_TRUE(file.Open("data.bin", kFileOpenRead));
    // The open succeeded, so the failure has to come from the write itself. It leaves the position
    // unknown, and the plain Write after it fails too.
    EXPECT_FALSE(file.WriteAt(0, "x", 1));
    EXPECT_EQ(-1, file.GetPosition());
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_TRUE(m_Log.Entries().empty());
    file.Close();
    EXPECT_EQ("abc", m_Folder.ReadFile("data.bin"));
}
