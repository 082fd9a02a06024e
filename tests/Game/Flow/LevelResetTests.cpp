// A war on the whole globe and what the next war finds of it, in the built player at 480 x 320 and
// 10 frames a second: the opening of globe-opening.timeline (the player's first volley, whose
// strikes hit three sites), then either the in-game restart, or the won war's results, the main
// menu, the briefing and a second war. The nations report lists every site that is hit or shows its hit
// marker: each reset leaves none; the main menu after the results has the alliances' names round
// its globe again (golden frames of the menu and of the second war's globe).
#include "tests/Game/Flow/ReportedSites.h"
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The opening's events up to the first volley's strikes.
constexpr int kOpeningLastFrame = 630;

// The opening of globe-opening.timeline followed by the given events, in the folder.
std::string WriteTimeline(const TempFolder& folder, const std::string& tail)
{
    std::ifstream opening(VORNA_GAME_TIMELINES "/globe-opening.timeline");
    std::string text, line;
    while (std::getline(opening, line))
    {
        if (line.rfind("#options", 0) == 0)
            text += line + "\n";
        else if (!line.empty() && line[0] != '#' && std::stoi(line) <= kOpeningLastFrame)
            text += line + "\n";
    }
    text += tail;
    folder.WriteFile("resets.timeline", text);
    return folder.Join("resets.timeline");
}

ProcessResult Play(const TempFolder& folder, const std::string& tail, const std::vector<std::string>& extra)
{
    std::vector<std::string> arguments = {"--bundle",   VORNA_GAME_FLOW_BUNDLE,
                                          "--home",     folder.Join("Home"),
                                          "--timeline", WriteTimeline(folder, tail)};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunPlayer(arguments);
}

void ExpectClean(const ProcessResult& run)
{
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("does not have receiver"), std::string::npos) << run.output;
}
} // namespace

// The in-game menu's restart, confirmed: the restarted war's sites are all armed again.
TEST(GameLevelResetTest, TheInGameRestartArmsEverySiteAgain)
{
    TempFolder folder;
    ProcessResult run = Play(folder,
                             "640 touch-began 1 455 25\n641 touch-ended 1 455 25\n"
                             "660 touch-began 1 240 230\n661 touch-ended 1 240 230\n"
                             "670 touch-began 1 165 185\n671 touch-ended 1 165 185\n",
                             {"--frames", "682", "--frames-out", folder.Join("Frames"), "--frames-every",
                              "665", "nations-report=630,680"});
    ExpectClean(run);
    ExpectInOrder(run.output, {"GameController: game started as Alliance1 against 2 opponents",
                               "NationsReport: frame 630",
                               "GameController: game started as Alliance1 against 2 "
                               "opponents (restart)",
                               "NationsReport: frame 680"});
    const std::vector<std::string> hit = SitesAt(run.output, 630);
    EXPECT_EQ(hit.size(), 3u) << run.output;
    for (const std::string& site : hit)
        EXPECT_NE(site.find(" hit marker SiteHit"), std::string::npos) << site;
    EXPECT_TRUE(SitesAt(run.output, 680).empty()) << run.output;
    // The confirmation over its veil: the in-game menu behind it shaded, its buttons dim.
    ExpectPlayerFrameMatchesGolden(folder.Join("Frames/frame-000665.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "restart-confirmation.png");
}

// The war won (the level manager told so), the results left for the main menu, whose ring of
// names is typed again, and a second war started from it: no site of the first war is hit or
// marked in it.
TEST(GameLevelResetTest, TheNextWarAfterTheResultsFindsEverySiteArmed)
{
    TempFolder folder;
    ProcessResult run = Play(folder,
                             "635 plugin-message LevelManager FinishWon\n"
                             "710 touch-began 1 240 290\n711 touch-ended 1 240 290\n"
                             "780 touch-began 1 85 100\n781 touch-ended 1 85 100\n"
                             "820 touch-began 1 400 300\n821 touch-ended 1 400 300\n"
                             "890 touch-began 1 400 300\n891 touch-ended 1 400 300\n",
                             {"--frames", "945", "--frames-out", folder.Join("Frames"), "--frames-every",
                              "10", "nations-report=700,770,935"});
    ExpectClean(run);
    ExpectInOrder(run.output, {"GameController: game started as Alliance1 against 2 opponents",
                               "GameController: the results are shown.", "NationsReport: frame 700",
                               "NationsReport: frame 770",
                               "GameController: game started as Alliance1 against 4 opponents",
                               "NationsReport: frame 935"});
    EXPECT_EQ(SitesAt(run.output, 700).size(), 3u) << run.output;
    EXPECT_TRUE(SitesAt(run.output, 770).empty()) << run.output;
    EXPECT_TRUE(SitesAt(run.output, 935).empty()) << run.output;
    // The main menu with the alliances' names round its globe; the second war's globe a few
    // seconds in, with no hit marker.
    ExpectPlayerFrameMatchesGolden(folder.Join("Frames/frame-000770.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "second-war-menu.png");
    ExpectPlayerFrameMatchesGolden(folder.Join("Frames/frame-000940.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "second-war-globe.png");
}
