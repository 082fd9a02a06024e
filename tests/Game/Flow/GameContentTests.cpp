// The game level's in-game content in the built player on the small world, each part on a
// scripted run of its own at 480 x 320 and 10 frames a second: the command menu and the tech panel
// (Level/tech-panel.timeline), the results of a won war (Level/results.timeline) and the third
// ending (Level/ending.timeline); the nations' panels at 1136 x 640 (Level/panels.timeline). Stops match
// their golden frames under Goldens/; the log tells what the flow did.
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace
{
struct ContentRun
{
    TempFolder home;
    ProcessResult result;

    std::string FramePath(int frame) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06d.png", frame);
        return home.Join("Frames") + name;
    }
};

// The cloud store the player starts with: every help page seen (so no page waits at the war's
// start) and, when given, the puzzle's revealed letters.
void WriteStore(const TempFolder& home, const std::string& letters)
{
    std::string text = "{";
    for (int page = 0; page < 19; ++page)
        text += "\"HelpPage" + std::to_string(page) + "Unseen\": 0, ";
    text += "\"Letters\": \"" + letters + "\"}";
    std::filesystem::create_directories(home.Join("Home/Library/Cloud"));
    std::ofstream(home.Join("Home/Library/Cloud/KeyValueStore.json")) << text;
}

std::unique_ptr<ContentRun> RunContent(const char* timeline, int frames, const std::string& letters,
                                       const char* screen = "480x320")
{
    auto run = std::make_unique<ContentRun>();
    WriteStore(run->home, letters);
    // Seeded: the random events' and the strikes' draws would follow the calendar second.
    run->result =
        RunPlayer({"--bundle", VORNA_GAME_SMALL_WORLD_BUNDLE, "--home", run->home.Join("Home"), "--screen",
                   screen, "--refresh-rate", "10", "--random-seed", "81", "--frames", std::to_string(frames),
                   "--frames-out", run->home.Join("Frames"), "--frames-every", "5", "--timeline",
                   std::string(VORNA_GAME_FLOW_TESTS "/Level/") + timeline, "seed=81"});
    return run;
}

void ExpectCleanRun(const ProcessResult& result)
{
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("Exception"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("does not have receiver"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("is not among the resources"), std::string::npos) << result.output;
}

struct Stop
{
    int frame;
    const char* golden;
};

void ExpectStops(const ContentRun& run, std::initializer_list<Stop> stops)
{
    for (const Stop& stop : stops)
    {
        SCOPED_TRACE(stop.golden);
        ExpectPlayerFrameMatchesGolden(run.FramePath(stop.frame), VORNA_GAME_FLOW_TESTS "/Goldens",
                                       stop.golden);
    }
}
} // namespace

// The game's screen with the command menu opened for the player (its three buttons locked at the
// start of a war, the salvo's nine pips); the tech panel drawn from the player's tree with the next
// arms technology selected, typed and marked for buying; the heavy missile selected; the panel
// closed again.
TEST(GameContentTest, TheCommandMenuAndTheTechPanel)
{
    std::unique_ptr<ContentRun> run = RunContent("tech-panel.timeline", 510, "");
    ExpectCleanRun(run->result);
    ExpectInOrder(run->result.output, {"GameController: game started as Alliance1 against 4 opponents"});
    ExpectStops(*run, {{370, "command-menu.png"},
                       {430, "tech-panel.png"},
                       {490, "tech-weapon.png"},
                       {505, "tech-closed.png"}});
}

// The won war's results: the victory title, the alliance's picture and name, the four typed
// labels beside their counters and bars, the victory decorations with the puzzle's last letter
// and the whole phrase deciphered; its share buttons reach the social plug-ins (logged out of
// the second, its login dialog) and report to analytics; the main menu once the player leaves.
TEST(GameContentTest, TheResultsOfAWonWar)
{
    // All letters but the last: the one revealed is known.
    std::unique_ptr<ContentRun> run = RunContent("results.timeline", 495, "QXZJKVWYBFGHMPLDC");
    ExpectCleanRun(run->result);
    ExpectInOrder(run->result.output,
                  {"GameController: game started as Alliance1 against 4 opponents",
                   "GameController: the results are shown.", "GameController: the war is won.",
                   "GameController: a letter of the puzzle is revealed."});
    ExpectStops(*run, {{440, "results.png"}, {490, "results-left.png"}});
    std::ifstream journal(run->home.Join("Home/Library/PluginJournal.jsonl"));
    const std::string calls((std::istreambuf_iterator<char>(journal)), std::istreambuf_iterator<char>());
    ExpectInOrder(calls, {"\"call\":\"_facebook", "[\"Share button A\",false]",
                          "\"call\":\"_twitterShowOauthLoginDialog\"", "[\"Share button B\",false]"});
}

// Every side's arms spent: the ending screen types its two lines, then shows its button, which
// leads back to the main menu.
TEST(GameContentTest, TheThirdEnding)
{
    std::unique_ptr<ContentRun> run = RunContent("ending.timeline", 480, "");
    ExpectCleanRun(run->result);
    ExpectInOrder(run->result.output, {"GameController: game started as Alliance1 against 4 opponents"});
    ExpectStops(*run, {{445, "ending.png"}, {480, "ending-left.png"}});
}

// The player's nations' panels at 1136 x 640: after the first volley each of the three shows the
// launch icon with its badge and the reload's bar; later the two that build show the build icon,
// the slot marked for the coming rocket and the bar.
TEST(GameContentTest, TheNationsPanelsShowWhatTheyHoldAndDo)
{
    std::unique_ptr<ContentRun> run = RunContent("panels.timeline", 940, "", "1136x640");
    ExpectCleanRun(run->result);
    ExpectInOrder(run->result.output,
                  {"GameController: game started as Alliance1 against 2 opponents",
                   "N000 launch class 0 at N008", "N002 launch class 0 at N004",
                   "N003 launch class 0 at N011", "N003 build class 0", "N002 build class 0"});
    ExpectStops(*run, {{570, "panels-reloading-1136x640.png"}, {930, "panels-building-1136x640.png"}});
}
