/*
 * Checks the helpers that read or write a whole file in one call. The fixture makes a temporary
 * folder the data folder, so relative names resolve there, and captures the log. The tests cover
 * bytes coming back unchanged, then failures, where the return value tells the caller and a write
 * that cannot open its file also logs one message. The last test covers a reader that takes a size
 * bound and gives its reason as text instead.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "tests/Support/TempFolder.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

class WholeFileTest : public ::testing::Test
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

TEST_F(WholeFileTest, RoundTripsBytesIncludingZeros)
{
    // The length is given because the literal contains a zero byte; without it the string would
    // end after "a".
    const std::string bytes("a\0b\xff\n", 5);
    EXPECT_TRUE(WriteBufferToFile(bytes.data(), bytes.size(), "out.bin"));
    // Old content shows that a read replaces the string and does not append to it.
    std::string read = "stale";
    EXPECT_TRUE(ReadFileToString("out.bin", read));
    EXPECT_EQ(bytes, read);
    EXPECT_EQ(5, GetFileSize("out.bin"));
    // An absolute path is used as given.
    EXPECT_EQ(5, GetFileSize(m_Folder.Join("out.bin")));

    char buffer[3];
    // Reading fewer bytes than the file holds is allowed and gives its beginning. Asking for more
    // than it holds fails, as the next test shows.
    EXPECT_TRUE(ReadFileToBuffer("out.bin", buffer, 3));
    EXPECT_EQ(0, std::memcmp(buffer, bytes.data(), 3));

    // A null pointer is accepted when the size is zero, and an empty file is made.
    EXPECT_TRUE(WriteBufferToFile(nullptr, 0, "empty.bin"));
    EXPECT_TRUE(ReadFileToString("empty.bin", read));
    EXPECT_EQ("", read);
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(WholeFileTest, FailuresReturnFalseAndOnlyTheFileOpenOfAWriteIsReported)
{
    m_Folder.WriteFile("short.bin", "abc");
    m_Folder.WriteFile("folder/inside", "x");
    ASSERT_EQ(mkfifo(m_Folder.Join("fifo").c_str(), 0600), 0);

    struct Row
    {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and reach their files by
        // relative name through the data folder. Each returns false when the call failed as
        // expected; for the sizes that means a size of 0.
        bool (*call)();
        const char* message; // null: nothing logged
    };
    const Row rows[] = {
        {"read a missing file",
         []
         {
             std::string s;
             return ReadFileToString("missing", s);
         },
         nullptr},
        {"read a folder",
         []
         {
             std::string s;
             return ReadFileToString("folder", s);
         },
         nullptr},
        // Refused at once instead of waiting for a writer that never comes.
        {"read a FIFO",
         []
         {
             std::string s;
             return ReadFileToString("fifo", s);
         },
         nullptr},
        {"buffer longer than the file",
         []
         {
             char b[8];
             return ReadFileToBuffer("short.bin", b, 8);
         },
         nullptr},
        {"size of a missing file", [] { return GetFileSize("missing") != 0; }, nullptr},
        {"size of a folder", [] { return GetFileSize("folder") != 0; }, nullptr},
        // The write opens through the file object, which names the path and nothing more.
        {"write into a missing folder", [] { return WriteBufferToFile("x", 1, "nowhere/out.bin"); },
         "Failed to open file at path: nowhere/out.bin"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Cleared for each row, so the single entry expected below belongs to this call.
        m_Log.Clear();
        EXPECT_FALSE(row.call());
        const auto entries = m_Log.Entries();
        if (row.message == nullptr)
        {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        ASSERT_EQ(1u, entries.size());
        EXPECT_EQ(row.message, entries[0].message);
        EXPECT_EQ(kLogTypeError, entries[0].type);
    }

    std::string out = "kept?";
    // A failed read empties the string, so a caller that ignores the result does not go on with
    // old content.
    EXPECT_FALSE(ReadFileToString("missing", out));
    EXPECT_EQ("", out);
    // The file exists, so it is the second argument that makes this return null.
    EXPECT_EQ(nullptr, OpenFileStream("short.bin", 7));
}

TEST_F(WholeFileTest, ReadRegularFileTakesOnlyABoundedRegularFile)
{
    m_Folder.WriteFile("timeline.txt", "1 quit\n");
    m_Folder.WriteFile("folder/inside", "x");
    ASSERT_EQ(mkfifo(m_Folder.Join("fifo").c_str(), 0600), 0);
    // Sparse: large without taking the disk.
    m_Folder.WriteFile("large", "");
    // Grows the file to 1048576 bytes, well over the bound of 4096 used below.
    ASSERT_EQ(truncate(m_Folder.Join("large").c_str(), 1 << 20), 0);
    struct Row
    {
        const char* name;
        // Holds its own copy of the joined path, while the other fields point to literals.
        std::string path;
        const char* error; // null: read
    } rows[] = {
        {"a regular file", m_Folder.Join("timeline.txt"), nullptr},
        {"missing", m_Folder.Join("missing"), "cannot be read (No such file or directory)"},
        {"a folder", m_Folder.Join("folder"), "is not a regular file"},
        // Refused at once instead of waiting for a writer that never comes.
        {"a FIFO", m_Folder.Join("fifo"), "is not a regular file"},
        // A device that never ends.
        {"/dev/zero", "/dev/zero", "is not a regular file"},
        {"larger than the bound", m_Folder.Join("large"), "is larger than 4096 bytes"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Old text shows both results: it must be gone after a failure and replaced, not extended,
        // after a successful read.
        std::string text = "left over";
        std::string error;
        // Success is expected exactly for the rows without an error. The bound passed here also
        // appears in the message of the last row, so the two must change together.
        EXPECT_EQ(ReadRegularFile(row.path, 4096, text, error), row.error == nullptr) << error;
        if (row.error != nullptr)
        {
            EXPECT_EQ(error, row.error);
            EXPECT_TRUE(text.empty());
        }
        else
            EXPECT_EQ(text, "1 quit\n");
    }
}
