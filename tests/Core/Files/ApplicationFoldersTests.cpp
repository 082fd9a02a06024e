/*
 * Checks how the folder getters build their paths from two shared settings, the bundle path and
 * the user's home path. A test sets one or both and compares the strings that come back; the
 * fixture then sets both to the empty string, so the next test starts without them. Where getters
 * create folders, the home is a temporary folder, so the new folders land there.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Files/ApplicationFolders.h"
#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "tests/Support/TempFolder.h"

#include <unistd.h>

class ApplicationFoldersTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_FALSE(m_Home.Path().empty()); }
    void TearDown() override
    {
        SetApplicationBundlePath("");
        SetUserHomePath("");
    }

    TempFolder m_Home;
    LogCapture m_Log;
};

TEST_F(ApplicationFoldersTest, FoldersFollowTheBundleAndHomeSettings)
{
    SetApplicationBundlePath("/opt/game");
    SetUserHomePath(m_Home.Path());
    EXPECT_EQ("/opt/game", GetApplicationBundlePath());
    EXPECT_EQ("/opt/game/Data", GetDataPath());
    EXPECT_EQ("/opt/game/Data/Raw", GetStreamingAssetsPath());
    // These three getters just name folders. They must not create them, or the check below that
    // Library is still missing would fail.
    EXPECT_EQ(m_Home.Join("Documents"), GetDocumentsDirectory());
    EXPECT_EQ(m_Home.Join("Library"), GetLibraryDirectory());
    EXPECT_EQ(m_Home.Join("Library/Caches"), GetCachesDirectory());

    // The persistent and cache folders are made on first use, parents included.
    EXPECT_FALSE(DirectoryExists(m_Home.Join("Library")));
    EXPECT_EQ(m_Home.Join("Documents"), GetPersistentDataPath());
    EXPECT_EQ(m_Home.Join("Library/Caches"), GetTemporaryCachePath());
    EXPECT_TRUE(DirectoryExists(m_Home.Join("Documents")));
    EXPECT_TRUE(DirectoryExists(m_Home.Join("Library/Caches")));
    EXPECT_TRUE(m_Log.Entries().empty());
}

TEST_F(ApplicationFoldersTest, NoHomeOrAnUnusableOneGivesEmptyFolders)
{
    // No home is set here, so this depends on TearDown having emptied the setting after an earlier
    // test.
    EXPECT_EQ("", GetDocumentsDirectory());
    EXPECT_EQ("", GetCachesDirectory());
    EXPECT_EQ("", GetPersistentDataPath());
    EXPECT_EQ("", GetTemporaryCachePath());

    // A file where the documents folder should be.
    m_Home.WriteFile("Documents", "not a folder");
    SetUserHomePath(m_Home.Path());
    EXPECT_EQ("", GetPersistentDataPath());
    EXPECT_TRUE(m_Log.Entries().empty());
    EXPECT_EQ("not a folder", m_Home.ReadFile("Documents"));
}

TEST_F(ApplicationFoldersTest, RelativeSettingsAreTakenAgainstTheWorkingDirectory)
{
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
    SetApplicationBundlePath("game");
    // The trailing slash must not be doubled: with a working directory of /work, the documents
    // folder is /work/home/Documents.
    SetUserHomePath("home/");
    EXPECT_EQ(std::string(cwd) + "/game", GetApplicationBundlePath());
    EXPECT_EQ(std::string(cwd) + "/home/Documents", GetDocumentsDirectory());
}
