// The player's preferences file: where it lies, that it is written and read back across a
// restart, and that the built player opens it at start-up.
#include "Classes/Vorna/PlayerPreferences.h"
#include "Platform/Store/FilePlayerPrefsStore.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Services/PlayerPrefs.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Each fixture test gets a temporary home folder and a PlayerSettings object with a known bundle
// identifier, the two things the preferences path is made from. Installing through m_Preferences
// puts the file-backed store behind PlayerPrefs and Uninstall brings the in-memory one back, so an
// uninstall followed by an install acts as a restart. The path stays empty until a preference is
// used. The last test leaves the fixture aside, seeds a file directly, runs the built player on it
// and reads it again.
class PlayerPreferencesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        SetUserHomePath(m_Home.Path());
        m_Settings = CreateObjectFromCode<PlayerSettings>();
        m_Settings->iPhoneBundleIdentifier = "com.test.prefs";
        SetManagerInTable(kPlayerSettingsSlot, m_Settings);
    }
    void TearDown() override
    {
        // The store is taken out first. The slot is then emptied before the object is deleted, so
        // the table does not point at freed memory, and the home path is cleared for the tests
        // that follow.
        m_Preferences.Uninstall();
        SetManagerInTable(kPlayerSettingsSlot, nullptr);
        DeleteObjectAndUnpersist(m_Settings);
        SetUserHomePath("");
    }
    // The identifier itself ends in .prefs and the extension is added to it, hence the doubled
    // ending.
    std::string ExpectedPath() const { return m_Home.Join("Library/Preferences/com.test.prefs.prefs"); }

    TempFolder m_Home;
    PlayerSettings* m_Settings = nullptr;
    ModuleInstaller m_Preferences;
};
} // namespace

TEST_F(PlayerPreferencesTest, ValuesSyncedBeforeARestartAreReadAfterIt)
{
    InstallPlayerPreferences(m_Preferences);
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetString("name@player", "Ada");
    EXPECT_EQ(GetPlayerPreferencesPath(), ExpectedPath());
    ASSERT_TRUE(SyncPlayerPreferences());
    // Set after the sync and lost with the uninstall, which shows that uninstalling does not write
    // pending values.
    PlayerPrefs::SetInt("unsaved", 1);
    m_Preferences.Uninstall();
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1); // back to the in-memory store

    InstallPlayerPreferences(m_Preferences);
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), 7);
    // The value was set under name@player and is found under name_player: the @ ends up as an
    // underscore.
    EXPECT_EQ(PlayerPrefs::GetString("name_player"), "Ada");
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(PlayerPreferencesTest, NothingIsWrittenBeforePreferencesAreUsed)
{
    InstallPlayerPreferences(m_Preferences);
    // With no key touched there is nothing to write, and that counts as success.
    EXPECT_TRUE(SyncPlayerPreferences());
    EXPECT_EQ(GetPlayerPreferencesPath(), "");
    EXPECT_FALSE(std::filesystem::exists(m_Home.Join("Library/Preferences")));
}

TEST_F(PlayerPreferencesTest, WithoutAHomeFolderPreferencesStayInMemory)
{
    SetUserHomePath("");
    // Capturing starts before the install, so the message is caught whether installing or the
    // first use logs it.
    LogCapture capture;
    InstallPlayerPreferences(m_Preferences);
    PlayerPrefs::SetInt("level", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_TRUE(SyncPlayerPreferences());
    EXPECT_TRUE(capture.Contains("No home folder"));
    EXPECT_EQ(GetPlayerPreferencesPath(), "");
}

// The minimal bundle keeps the player settings' default bundle identifier.
TEST(PlayerProgramPreferences, ThePlayerOpensTheBundlesFileAndKeepsItWhole)
{
    TempFolder folder;
    BuildBundle(folder, kMinimalBundle);
    const std::string path =
        FilePlayerPrefsStore::DefaultPath(folder.Join("Home/Library"), "com.Company.ProductName");
    {
        // The enclosing block ends this store before the player opens the same file.
        FilePlayerPrefsStore seeded(path);
        seeded.SetInt("VornaGraphicsQuality", 1);
        seeded.SetString("name", "kept");
        ASSERT_TRUE(seeded.Sync());
    }
    folder.WriteFile("timeline.txt", "5 resign\n6 active\n10 quit\n");
    ProcessResult run = RunPlayer({"--bundle", folder.Path(), "--home", folder.Join("Home"), "--null-gfx",
                                   "--timeline", folder.Join("timeline.txt")});
    EXPECT_EQ(run.status, 0) << run.output;
    // A file that opens well is not mentioned in the log, so this word turning up would mean a
    // complaint.
    EXPECT_EQ(run.output.find("Preferences"), std::string::npos) << run.output;
    FilePlayerPrefsStore after(path);
    int quality = -1;
    std::string name;
    EXPECT_TRUE(after.TryGetInt("VornaGraphicsQuality", quality));
    EXPECT_EQ(quality, 1);
    EXPECT_TRUE(after.TryGetString("name", name));
    EXPECT_EQ(name, "kept");

    // A damaged file is reported at start-up and kept aside; the run goes on.
    folder.WriteFile("Home/Library/Preferences/" + std::filesystem::path(path).filename().string(),
                     "garbage");
    run =
        RunPlayer({"--bundle", folder.Path(), "--home", folder.Join("Home"), "--null-gfx", "--frames", "5"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("is corrupt"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(path + ".corrupt"));
}
