// The services level of the game in the built player: the layout by device profile, progress
// kept through the preferences and the cloud's key-value store across runs, the shipped database
// installed once, the sharing and review calls with the plug-ins' answers, and the music states
// played into the audio capture at the game's pause speed.
#include "tests/Game/Flow/MusicChanges.h"
#include "tests/Support/AudioTestSignals.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& part)
{
    std::vector<std::string> found;
    for (const std::string& line : SplitLines(text))
        if (line.find(part) != std::string::npos)
            found.push_back(line);
    return found;
}

// The environment of the runs: fake secrets that must never show, the stand-in plug-ins'
// answers, and a cloud folder inside the test's home.
class ServicesRun
{
  public:
    explicit ServicesRun(const TempFolder& folder) : m_Folder(folder)
    {
        Set("VORNA_GAME_ANALYTICS_KEY", kAnalyticsKey);
        Set("VORNA_GAME_MICROBLOG_KEY", kMicroblogKey);
        Set("VORNA_GAME_MICROBLOG_SECRET", kMicroblogSecret);
        Set("VORNA_MICROBLOG_SESSION", "login");
        Set("VORNA_SOCIAL_SESSION", "open");
        Set("VORNA_PLUGIN_ALERT_BUTTON", "1");
        Set("VORNA_INTERNET_REACHABILITY", "0");
    }
    ~ServicesRun()
    {
        for (const auto& [name, value] : m_Saved)
        {
            if (value.first)
                setenv(name.c_str(), value.second.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    ProcessResult Run(const std::string& device, const std::vector<std::string>& more = {}) const
    {
        std::vector<std::string> arguments = {"--bundle",   VORNA_GAME_SERVICES_BUNDLE,
                                              "--home",     Home(),
                                              "--null-gfx", "--frames",
                                              "4000",       "--device",
                                              device};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return RunPlayer(arguments);
    }

    std::string Home() const { return m_Folder.Join("Home"); }
    std::string Prefs() const { return ReadAll(Home() + "/Library/Preferences/com.vorna.game.prefs"); }
    std::string Cloud() const { return ReadAll(Home() + "/Library/Cloud/KeyValueStore.json"); }
    std::string Database() const { return Home() + "/Documents/Raw/GameData.db"; }
    std::string Journal() const { return ReadAll(Home() + "/Library/PluginJournal.jsonl"); }

    static constexpr const char* kAnalyticsKey = "fake-analytics-key-4411";
    static constexpr const char* kMicroblogKey = "fake-microblog-key-9123";
    static constexpr const char* kMicroblogSecret = "fake-microblog-secret-7754";

  private:
    void Set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        m_Saved[name] = {old != nullptr, old ? old : ""};
        setenv(name, value, 1);
    }

    const TempFolder& m_Folder;
    std::map<std::string, std::pair<bool, std::string>> m_Saved;
};

void ExpectNoSecret(const std::string& text, const char* where)
{
    for (const char* secret :
         {ServicesRun::kAnalyticsKey, ServicesRun::kMicroblogKey, ServicesRun::kMicroblogSecret})
        EXPECT_EQ(text.find(secret), std::string::npos) << where << " shows a secret";
}

} // namespace

TEST(ServicesLevel, KeepsProgressInBothStoresInstallsTheDatabaseOnceAndPlaysTheMusicStates)
{
    TempFolder folder;
    ServicesRun services(folder);
    const std::string capture = folder.Join("music.wav");

    // First run, an iPhone: layout A; a win as alliance 4 fills slot 3 in both stores.
    ProcessResult first = services.Run("iphone", {"--audio-capture", capture});
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(LinesWith(first.output, "SceneBootstrap: iPhoneModel6, layout A kept").size(), 1u)
        << first.output;
    EXPECT_EQ(LinesWith(first.output, "Services: won as alliance 4, slot 3 played 1, completion 5.0").size(),
              1u)
        << first.output;
    EXPECT_EQ(LinesWith(first.output, "Services: database installed").size(), 1u) << first.output;
    // Layout A takes the second dialog prefab, under its controller root. Shown twice, the first
    // dialog goes before the second comes; hidden twice, the second finds none and says nothing.
    const std::vector<std::string> dialog = LinesWith(first.output, "Services: message dialog ");
    const std::vector<std::string> expectedDialog = {
        "Services: message dialog shown", "Services: message dialog hidden", "Services: message dialog shown",
        "Services: message dialog MessageDialogCompact(Clone) under ControllerRootA",
        "Services: message dialog hidden"};
    ASSERT_EQ(dialog.size(), expectedDialog.size()) << first.output;
    for (size_t i = 0; i < dialog.size(); ++i)
        EXPECT_NE(dialog[i].find(expectedDialog[i]), std::string::npos) << dialog[i];
    EXPECT_EQ(LinesWith(first.output, "Services: music tour done").size(), 1u) << first.output;
    for (const std::string key : {"Played3", "Won3", "DatabaseCopied"})
    {
        EXPECT_NE(services.Prefs().find(key), std::string::npos) << key << " not in the preferences";
        EXPECT_NE(services.Cloud().find("\"" + key + "\""), std::string::npos) << key << " not in the cloud";
    }
    ASSERT_TRUE(std::filesystem::exists(services.Database()));
    EXPECT_EQ(ReadAll(services.Database()).rfind("SQLite format 3", 0), 0u);

    // The music: 0 -> 1 -> 2 -> 3 -> 4 -> 5 -> 2, each wait its real length at time scale 0.01.
    const std::vector<MusicChange> changes = MusicChanges(first.output);
    ASSERT_EQ(changes.size(), 6u) << first.output;
    const int expected[6][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 2}};
    for (size_t i = 0; i < changes.size(); ++i)
    {
        EXPECT_EQ(changes[i].from, expected[i][0]) << i;
        EXPECT_EQ(changes[i].to, expected[i][1]) << i;
    }
    // Real time is the frames' time: 7 s of alert on the clock, and the other waits in the
    // frames' proportion to it (the clock stands still while the level starts); the battle ends
    // on its tenth frame, as no rocket is in flight.
    EXPECT_NEAR(changes[3].at - changes[2].at, 7.0, 0.05) << "alert";
    const double alertFrames = changes[3].frame - changes[2].frame;
    EXPECT_NEAR((changes[1].frame - changes[0].frame) / alertFrames, 6.0 / 7.0, 2.0 / alertFrames) << "intro";
    EXPECT_NEAR((changes[5].frame - changes[4].frame) / alertFrames, 22.0 / 7.0, 2.0 / alertFrames)
        << "aftermath";
    EXPECT_NEAR(changes[4].frame - changes[3].frame, 10, 1) << "a battle with no rocket in flight";

    // Ducking scales the music by 0.1; a volume raised from 0 is the base volume times the new
    // setting, not 0 / 0.
    EXPECT_EQ(LinesWith(first.output, "Services: music ducked 0.10, muted 0.00, raised 0.60").size(), 1u)
        << first.output;
    // The circle is traced a point a frame at the pause speed too, 66 points in all (2 pi / 0.1
    // rounded, plus 3).
    int points[2] = {0, 0}, vertices = 0;
    for (int i = 0; i < 2; ++i)
    {
        const std::string when = i == 0 ? "frame 40: " : "frame 50: ";
        const std::vector<std::string> circle =
            LinesWith(first.output, "Services: circle outline at " + when);
        ASSERT_EQ(circle.size(), 1u) << first.output;
        ASSERT_EQ(std::sscanf(circle[0].c_str() + circle[0].find(when) + when.size(), "%d of %d points",
                              &points[i], &vertices),
                  2);
    }
    EXPECT_EQ(vertices, 66);
    EXPECT_EQ(points[1] - points[0], 10);
    EXPECT_EQ(LinesWith(first.output, "Services: circle outline at the end: 66 of 66 points").size(), 1u)
        << first.output;

    // In the capture: after the aftermath the music is silent, then the main music fades in
    // over 2 s.
    AudioTestSignals::WavFile wav;
    ASSERT_TRUE(AudioTestSignals::ReadWavFile(capture, wav));
    const auto rms = [&](double from, double to)
    {
        return AudioTestSignals::ChannelRms(wav.samples, wav.channels, 0,
                                            static_cast<size_t>(from * wav.rate),
                                            static_cast<size_t>((to - from) * wav.rate));
    };
    const double mainAt = changes[5].at;
    EXPECT_LT(rms(mainAt - 3.0, mainAt - 0.5), 1e-4) << "the aftermath faded the battle music out";
    const double early = rms(mainAt + 0.1, mainAt + 0.4);
    const double late = rms(mainAt + 1.6, mainAt + 1.9);
    EXPECT_GT(early, 1e-4);
    EXPECT_GT(late, 2.0 * early) << "the main music fades in";

    // Sharing and the review go to the plug-ins: the microblog share logs in, shares again, and
    // the confirmed alert posts the picture; secrets are never shown.
    const std::string journal = services.Journal();
    EXPECT_NE(journal.find(R"({"call":"_ombrelAskForReview","arguments":[5,72,)"), std::string::npos)
        << journal;
    EXPECT_NE(journal.find(R"({"call":"_twitterShowOauthLoginDialog")"), std::string::npos) << journal;
    EXPECT_NE(journal.find("_twitterPostStatusUpdateWithImage"), std::string::npos) << journal;
    EXPECT_NE(journal.find("Raw/ShareImage.png"), std::string::npos) << journal;
    EXPECT_NE(journal.find(R"({"call":"_facebookShowDialog","arguments":["feed",)"), std::string::npos)
        << journal;
    EXPECT_TRUE(
        std::filesystem::exists(std::string(VORNA_GAME_SERVICES_BUNDLE) + "/Data/Raw/ShareImage.png"));
    ExpectNoSecret(first.output, "the output");
    ExpectNoSecret(journal, "the plug-in journal");
    ExpectNoSecret(services.Prefs(), "the preferences");

    // Second run, an iPad, after the cloud's copy went away: layout B; the device's own copy
    // keeps the progress and the database flag, so the writable database is not replaced.
    std::filesystem::remove_all(services.Home() + "/Library/Cloud");
    {
        std::ofstream changed(services.Database(), std::ios::binary | std::ios::app);
        changed << "kept";
    }
    const std::string changedDatabase = ReadAll(services.Database());
    folder.WriteFile("timeline.txt", "20 plugin-message TwitterManager loginFailed refused\n");
    ProcessResult second = services.Run("ipad", {"music=0", "--timeline", folder.Join("timeline.txt")});
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(LinesWith(second.output, "SceneBootstrap: iPadModel3Late, layout B kept").size(), 1u)
        << second.output;
    EXPECT_EQ(LinesWith(second.output, "slot 3 played 2").size(), 1u) << second.output;
    EXPECT_EQ(LinesWith(second.output, "Services: message dialog MessageDialog(Clone) under ControllerRootB")
                  .size(),
              1u)
        << second.output;
    EXPECT_TRUE(ReadAll(services.Database()) == changedDatabase) << "the writable database was replaced";
    EXPECT_EQ(LinesWith(second.output, "The Twitter login failed.").size(), 1u) << second.output;

    // Third run without the device's preferences: the cloud's copy, written again by the second
    // run's save, keeps the progress.
    std::filesystem::remove_all(services.Home() + "/Library/Preferences");
    ProcessResult third = services.Run("iphone", {"music=0", "win=2"});
    ASSERT_EQ(third.status, 0) << third.output;
    EXPECT_EQ(LinesWith(third.output, "Services: won as alliance 2, slot 1 played 1").size(), 1u)
        << third.output;
    EXPECT_NE(services.Prefs().find("Played3"), std::string::npos);
    // Neither store held the database's flag any more: the device counts as new and gets the
    // shipped database again.
    EXPECT_TRUE(ReadAll(services.Database()) ==
                ReadAll(std::string(VORNA_GAME_SERVICES_BUNDLE) + "/Data/Raw/GameData.db"));
}

// A full disk while the shipped database is copied: files written past a few kilobytes fail, as
// on a disk that fills up. The game says so, reports the database missing, leaves no copy cut
// short where it opens the database, and the next run copies it whole whatever the stored flag
// says. A copy cut short by an older install is recognised and copied again.
TEST(ServicesLevel, AFullDiskDuringTheInstallLeavesNoDatabaseCutShort)
{
    TempFolder folder;
    ServicesRun services(folder);
    const std::string shipped = ReadAll(std::string(VORNA_GAME_SERVICES_BUNDLE) + "/Data/Raw/GameData.db");
    ASSERT_GT(shipped.size(), 8192u) << "the limit must cut the copy short";
    const std::vector<std::string> arguments = {"--bundle",   VORNA_GAME_SERVICES_BUNDLE,
                                                "--home",     services.Home(),
                                                "--null-gfx", "--frames",
                                                "30",         "--device",
                                                "iphone"};

    // The limit is inherited by the player, and with the signal ignored a write past it fails.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    auto* const savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    const ProcessResult full = RunPlayer(arguments);
    std::signal(SIGXFSZ, savedHandler);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);

    EXPECT_EQ(full.status, 0) << full.output;
    EXPECT_EQ(LinesWith(full.output, "LocalDatabase: the shipped database could not be installed: ").size(),
              1u)
        << full.output;
    EXPECT_EQ(LinesWith(full.output, "Services: database missing").size(), 1u) << full.output;
    EXPECT_FALSE(std::filesystem::exists(services.Database()));
    EXPECT_FALSE(std::filesystem::exists(services.Database() + ".part"));
    EXPECT_NE(services.Prefs().find("DatabaseCopied"), std::string::npos) << "the flag is stored";

    const ProcessResult next = RunPlayer(arguments);
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(LinesWith(next.output, "Services: database installed").size(), 1u) << next.output;
    EXPECT_TRUE(ReadAll(services.Database()) == shipped) << "the database is copied whole";

    // What an install that wrote in place left on a full disk: the first 4096 bytes.
    {
        std::ofstream cut(services.Database(), std::ios::binary | std::ios::trunc);
        cut.write(shipped.data(), 4096);
    }
    const ProcessResult repaired = RunPlayer(arguments);
    EXPECT_EQ(repaired.status, 0) << repaired.output;
    EXPECT_EQ(LinesWith(repaired.output, "LocalDatabase: the database held 4096 of the shipped " +
                                             std::to_string(shipped.size()) + " bytes; it is copied again")
                  .size(),
              1u)
        << repaired.output;
    EXPECT_TRUE(ReadAll(services.Database()) == shipped);
}

TEST(ServicesLevel, DeviceProfilesOtherThanMachineNamesAreRefused)
{
    for (const char* name : {"android", "iPad", "iPad3,", "iPhone,1", "iPad3,4x", ""})
    {
        ProcessResult run = RunPlayer({"--device", name, "--null-gfx", "--frames", "1"});
        EXPECT_EQ(run.status, 2) << name << ": " << run.output;
        EXPECT_NE(run.output.find("--device needs"), std::string::npos) << name << ": " << run.output;
    }
}
