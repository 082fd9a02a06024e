/*
 * Checks the path operations for existence, creation, deletion, listing, locking and renaming
 * against real files. The fixture makes a temporary folder the data folder, so the relative names
 * passed to these functions and the names given to the folder helper mean the same files. TearDown
 * clears that shared setting again. The log is captured because failures here are told by the
 * return value alone, with nothing logged.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "tests/Support/TempFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class FileSystemTest : public ::testing::Test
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

TEST_F(FileSystemTest, ExistenceQueriesTellFilesFromFolders)
{
    m_Folder.WriteFile("dir/file", "x");
    EXPECT_TRUE(FileExists("dir/file"));
    EXPECT_FALSE(DirectoryExists("dir/file"));
    EXPECT_TRUE(DirectoryExists("dir"));
    EXPECT_FALSE(FileExists("dir"));
    EXPECT_FALSE(FileExists("missing"));
    EXPECT_FALSE(DirectoryExists("missing"));
    // An absolute path finds the same file, so it is not joined to the data folder a second time.
    EXPECT_TRUE(FileExists(m_Folder.Join("dir/file")));
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(FileSystemTest, CreateDirectoryRefusesToReplaceAFile)
{
    m_Folder.WriteFile("taken", "keep me");
    EXPECT_FALSE(CreateDirectoryAtPath("taken"));
    EXPECT_EQ("keep me", m_Folder.ReadFile("taken"));

    EXPECT_TRUE(CreateDirectoryAtPath("new"));
    // A folder that already exists counts as success, so callers need not check first.
    EXPECT_TRUE(CreateDirectoryAtPath("new"));
    EXPECT_TRUE(DirectoryExists("new"));

    // Parents are not made by the plain form, only by the recursive one.
    EXPECT_FALSE(CreateDirectoryAtPath("a/b/c"));
    EXPECT_TRUE(CreateDirectoryRecursive("a/b/c"));
    EXPECT_TRUE(DirectoryExists("a/b/c"));
    // The recursive form fails as well when a file stands where a parent folder is needed, and the
    // file keeps its content.
    EXPECT_FALSE(CreateDirectoryRecursive("taken/below"));
    EXPECT_EQ("keep me", m_Folder.ReadFile("taken"));
    // Failures are answered; the caller says what the folder was for.
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(FileSystemTest, DeletePathRecursiveRemovesATreeButNotWhatLinksPointTo)
{
    TempFolder outside;
    outside.WriteFile("precious", "still here");
    m_Folder.WriteFile("tree/a/one", "1");
    m_Folder.WriteFile("tree/a/b/two", "2");
    m_Folder.WriteFile("tree/.hidden", "h");
    // The link leads to a folder outside the tree. Deletion has to remove the link itself;
    // descending through it would delete the file checked below.
    ASSERT_EQ(0, symlink(outside.Path().c_str(), (m_Folder.Join("tree/link")).c_str()));

    EXPECT_TRUE(DeletePathRecursive("tree"));
    EXPECT_FALSE(DirectoryExists("tree"));
    EXPECT_EQ("still here", outside.ReadFile("precious"));

    m_Folder.WriteFile("single", "x");
    EXPECT_TRUE(DeletePathRecursive("single"));
    EXPECT_FALSE(FileExists("single"));

    EXPECT_FALSE(DeletePathRecursive("missing"));
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(FileSystemTest, ListDirectoryLeavesOutIgnoredNames)
{
    // Near misses that must stay listed: "tmp" has no dot, "cvsroot" merely begins with an ignored
    // name, and ".tmpl" is longer than ".tmp".
    const char* kept[] = {"a.txt", "tmp", "cvsroot", "x.tmpl", "sub"};
    const char* ignored[] = {".hidden", "cvs", "CVS", "backup~", "junk.tmp", "JUNK.TMP"};
    for (const char* name : kept)
        m_Folder.WriteFile(std::string("list/") + name, "x");
    for (const char* name : ignored)
        m_Folder.WriteFile(std::string("list/") + name, "x");

    std::set<std::string> entries;
    EXPECT_TRUE(ListDirectory("list", entries));
    // Each entry carries the folder as it was passed in, so "list" gives "list/a.txt" and not an
    // absolute path.
    const std::set<std::string> expected = {"list/a.txt", "list/cvsroot", "list/sub", "list/tmp",
                                            "list/x.tmpl"};
    EXPECT_EQ(expected, entries);

    EXPECT_TRUE(IsIgnoredFileName("", 0));

    std::set<std::string> none;
    EXPECT_FALSE(ListDirectory("missing", none));
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(FileSystemTest, IsPathLockedSeesAnExclusiveLockHeldElsewhere)
{
    m_Folder.WriteFile("dir/free", "x");
    m_Folder.WriteFile("dir/deep/held", "x");
    EXPECT_FALSE(IsPathLocked("dir/free"));
    EXPECT_FALSE(IsPathLocked("dir"));

    const int descriptor = open((m_Folder.Join("dir/deep/held")).c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    // An flock lock belongs to the open file description. A second open of the file conflicts with
    // it even inside one process, so the test needs no child process. Closing the descriptor
    // releases the lock.
    ASSERT_EQ(0, flock(descriptor, LOCK_EX));
    EXPECT_TRUE(IsPathLocked("dir/deep/held"));
    // A folder counts as locked when a file below it is, here two levels down.
    EXPECT_TRUE(IsPathLocked("dir"));
    EXPECT_FALSE(IsPathLocked("dir/free"));
    close(descriptor);
    EXPECT_FALSE(IsPathLocked("dir"));

    // A link back to an ancestor does not make the probe run forever.
    ASSERT_EQ(0, symlink(m_Folder.Path().c_str(), (m_Folder.Join("dir/deep/loop")).c_str()));
    EXPECT_FALSE(IsPathLocked("dir"));
    EXPECT_FALSE(IsPathLocked("missing"));
}

TEST_F(FileSystemTest, RenamePathMovesAndAnswersFailure)
{
    m_Folder.WriteFile("from", "data");
    EXPECT_TRUE(RenamePath("from", "to"));
    EXPECT_EQ("data", m_Folder.ReadFile("to"));
    EXPECT_FALSE(FileExists("from"));

    // The source is gone after the first rename, so the second must fail and leave the existing
    // target alone.
    EXPECT_FALSE(RenamePath("from", "to"));
    EXPECT_TRUE(m_Log.Entries().empty());
    EXPECT_EQ("data", m_Folder.ReadFile("to"));
}
