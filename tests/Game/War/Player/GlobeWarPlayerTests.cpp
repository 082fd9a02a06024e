// The built player running the AI war on the generated globe headless: the level's own nations
// fire the crafts' rockets and missiles through their launchers, the launch pad fires heavy
// missiles, strikes take strength off the nations under the probes and hit the sites near them. With the
// scripts' Random seeded the same war gives the same log; the stored log of one war; no invariant breach.
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The event log of the globe war (48 nations in 4 alliances) with seed 42 over 15 minutes. Change it
// only knowingly, when the AI's rules, the nations, the flying objects or the globe change.
constexpr const char* kStoredGlobeHash = "5172ba8480a1ab5aab061cf03572f04db9c173f382d7b79e000b5a5c147979c3";

struct GlobeWar
{
    int status = -1;
    std::string output;
    std::string hashLine;
};

GlobeWar RunGlobeWar(const std::vector<std::string>& settings)
{
    TempFolder home;
    std::vector<std::string> arguments = {
        "--bundle", VORNA_GAME_GLOBE_WAR_BUNDLE, "--home", home.Path(), "--null-gfx", "--random-seed", "42"};
    arguments.insert(arguments.end(), settings.begin(), settings.end());
    ProcessResult run = RunPlayer(arguments);
    GlobeWar war{run.status, run.output, {}};
    for (const std::string& line : SplitLines(run.output))
    {
        if (line.rfind("eventlog sha256=", 0) == 0)
            war.hashLine = line;
    }
    return war;
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
} // namespace

TEST(GlobeWar, TheSameSeedFightsTheSameWarOnTheGlobeKeepingEveryInvariant)
{
    GlobeWar first = RunGlobeWar({"minutes=15", "check=1"});
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_FALSE(first.hashLine.empty()) << first.output;
    EXPECT_EQ(first.output.find("war failed"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("war seed=42 nations=48 alliances=4 script=escalate"), std::string::npos);
    // Real flights and strikes: missiles from the nations' launchers, heavy missiles from the
    // pad, strength lost under the probes and nations destroyed.
    EXPECT_GT(CountOf(first.output, " missile\n"), 10u) << first.output;
    EXPECT_GT(CountOf(first.output, " super weapon Missile->"), 0u);
    EXPECT_GT(CountOf(first.output, " heavy\n"), 0u);
    EXPECT_GT(CountOf(first.output, "->0"), 0u) << "a nation's strength reaches 0";
    EXPECT_GT(CountOf(first.output, " state 1->7"), 0u) << "a nation is destroyed";
    EXPECT_GT(CountOf(first.output, " hit value "), 0u) << "a strike within 5 units of a site hits it";
    // Every site has its sprite marker and every panel's sprite finds its look.
    EXPECT_NE(first.output.find("SiteMarkerBinder: 12 sites"), std::string::npos);
    EXPECT_EQ(first.output.find("its collection holds no sprites"), std::string::npos) << first.output;

    GlobeWar second = RunGlobeWar({"minutes=15", "check=1"});
    EXPECT_EQ(second.hashLine, first.hashLine);
    EXPECT_EQ(second.output.substr(second.output.find("t=0.")),
              first.output.substr(first.output.find("t=0.")));
}

TEST(GlobeWar, TheStoredWarOfSeed42IsUnchanged)
{
    GlobeWar war = RunGlobeWar({"seed=42", "minutes=15", "events=0"});
    ASSERT_EQ(war.status, 0) << war.output;
    EXPECT_EQ(war.hashLine.rfind(std::string("eventlog sha256=") + kStoredGlobeHash, 0), 0u) << war.hashLine;
}

TEST(GlobeWar, TheGlobeKeepsItsOwnWorld)
{
    GlobeWar war = RunGlobeWar({"nations=24"});
    EXPECT_EQ(war.status, 2) << war.output;
    EXPECT_NE(war.output.find("war: this level's globe has 48 nations in 4 alliances"), std::string::npos)
        << war.output;
    EXPECT_TRUE(war.hashLine.empty());
}
