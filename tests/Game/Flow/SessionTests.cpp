// The game's scripted sessions (Samples/Game/Timelines/) in the built player, with the options their
// timelines carry (480 x 320, 10 frames a second, seeded). small-world.timeline, on the game level
// built on the small world of twelve nations: the splash, the title, the help pages, the main
// menu, the alliance picked on the globe screen, the war started, and the human's fire orders and
// builds through the radial menu until the level manager finds no opponent nation left and the
// results are counted up; its stops (the nations' panels among them) match golden frames under
// Goldens/, the music follows
// the game's states with no silent second, and a second run from the same home (with the first
// run's result and help flags in it) writes the same event log hash. arms-spent.timeline, on the
// small world too: the human dismantles its rockets, the computer players follow in disarmament,
// and once none of them is armed the war ends in the third ending. weapons.timeline, on the whole
// globe: the player buys Intelligence, whose first level fades out the reveal overlay's veil over
// all but its own nations (two golden frames), and the missile, which strikes (Level/bomber.timeline: the
// bomber). globe-opening.timeline, on the whole globe: the alliance selection turned to the next region, two
// volleys of the player's fire orders with builds between them, against golden frames of the selection, the
// first launches and the war some minutes on, the same war on every run (the second run with the session
// writers' nations report, which names what the taps found). globe-war.timeline, the session run.sh plays: a
// war on the whole globe carried by the player's orders to the results, the same on every run from a new
// home.
#include "tests/Support/AudioTestSignals.h"
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace
{
ProcessResult RunSession(const TempFolder& home, const char* timeline, const std::vector<std::string>& extra,
                         const char* bundle = VORNA_GAME_SMALL_WORLD_BUNDLE)
{
    std::vector<std::string> arguments = {"--bundle",   bundle,
                                          "--home",     home.Join("Home"),
                                          "--timeline", std::string(VORNA_GAME_TIMELINES "/") + timeline};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunPlayer(arguments);
}

std::string EventLogLine(const std::string& output)
{
    std::smatch found;
    static const std::regex line("eventlog sha256=[0-9a-f]{64} events=[0-9]+ end=[a-z]+");
    return std::regex_search(output, found, line) ? found.str() : std::string();
}
// The war's timed event lines ("<seconds> <event>") in order.
std::vector<std::string> WarEventLines(const std::string& output)
{
    std::vector<std::string> lines;
    static const std::regex event("^[0-9]+\\.[0-9]+ .*$");
    for (const std::string& line : SplitLines(output))
        if (std::regex_match(line, event))
            lines.push_back(line);
    return lines;
}

// The music state changes the sound manager logs, as (from, to) pairs in order.
std::vector<std::pair<int, int>> SessionMusicChanges(const std::string& output)
{
    std::vector<std::pair<int, int>> changes;
    static const std::regex change("GameSoundManager: music ([0-7]) -> ([0-7]) at frame");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), change); it != std::sregex_iterator();
         ++it)
        changes.emplace_back(std::stoi((*it)[1].str()), std::stoi((*it)[2].str()));
    return changes;
}

// The quietest whole second of the left channel from the first second to the capture's end.
double SessionQuietestSecond(const AudioTestSignals::WavFile& wav)
{
    const size_t second = (size_t)wav.rate, frames = wav.samples.size() / (size_t)wav.channels;
    double quietest = 1.0;
    for (size_t first = second; first + second <= frames; first += second)
        quietest =
            std::min(quietest, AudioTestSignals::ChannelRms(wav.samples, wav.channels, 0, first, second));
    return quietest;
}
} // namespace

TEST(GameSessionTest, TheSmallWorldPlaysFromTheTitleToTheResultsTheSameEveryRun)
{
    TempFolder home;
    ProcessResult run = RunSession(home, "small-world.timeline",
                                   {"--frames-out", home.Join("Frames"), "--frames-every", "2",
                                    "--audio-capture", home.Join("session.wav")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("is not defined"), std::string::npos) << run.output;
    ExpectInOrder(run.output, {"GameController: game started as Alliance1 against 2 opponents",
                               "tap N000 state 1",
                               "N000 launch class 0 at N008",
                               "N002 launch class 0 at N004",
                               "N008 destroyed",
                               "N003 launch class 0 at N011",
                               "N004 destroyed",
                               "N011 destroyed",
                               "N003 build class 0",
                               "N002 build class 0",
                               "N003 launch class 0 at N006",
                               "N002 launch class 0 at N001",
                               "N006 destroyed",
                               "Alliance3 eliminated",
                               "N001 destroyed",
                               "N003 build class 1",
                               "N003 launch class 1 at N009",
                               "N009 destroyed",
                               "end=won",
                               "GameController: the results are shown.",
                               "GameController: the war is won."});

    // The radial menu round N000 with its labels; the defence ring of its fire order; N000's rocket
    // on its way to N008; the war-end glow; the results, counted up.
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000498.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-radial-menu.png");
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000502.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-defence-ring.png");
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000510.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-strike.png");
    // N003 and N002 build: their panels show the build icon, the slot of the coming rocket, the bar.
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000930.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-panels.png");
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-001550.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-war-end.png");
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-quit.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-results.png");

    // Music from the title on: the menu's theme, the war's intro and main music once the war
    // starts, the finale when the results show and the ending after it; no second of the capture
    // is silent.
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 2}, {2, 6}, {6, 7}};
    EXPECT_EQ(SessionMusicChanges(run.output), expected);
    AudioTestSignals::WavFile wav;
    ASSERT_TRUE(AudioTestSignals::ReadWavFile(home.Join("session.wav"), wav));
    EXPECT_GT(wav.samples.size() / (size_t)wav.channels, (size_t)wav.rate * 170);
    EXPECT_GT(SessionQuietestSecond(wav), 0.005);

    // The same home again: the won war is recorded and every help page seen, and the play is the same.
    ProcessResult again = RunSession(home, "small-world.timeline", {"--null-gfx"});
    ASSERT_EQ(again.status, 0) << again.output;
    std::string first = EventLogLine(run.output);
    ASSERT_FALSE(first.empty()) << run.output;
    EXPECT_EQ(EventLogLine(again.output), first);
    EXPECT_TRUE(std::filesystem::exists(home.Join("Home/Library/Cloud/KeyValueStore.json")));
}

TEST(GameSessionTest, SpentArmsEndTheWarInTheThirdEnding)
{
    TempFolder home;
    ProcessResult run = RunSession(home, "arms-spent.timeline",
                                   {"--frames-out", home.Join("Frames"), "--frames-every", "10"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    ExpectInOrder(run.output, {"GameController: game started as Alliance1 against 2 opponents",
                               "tap N000 state 1", "N000 dismantle class 0", "N002 dismantle class 0",
                               "N003 dismantle class 0", "N011 dismantle class 0", "N009 dismantle class 0",
                               "N006 dismantle class 0", "N001 dismantle class 0", "N008 dismantle class 0",
                               "N004 dismantle class 0", "end=exhausted"});
    EXPECT_EQ(run.output.find("end=won"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("the results are shown"), std::string::npos) << run.output;
    // The war-start effect's pieces lighting up one after another round the globe, then the ending.
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000810.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-war-start.png");
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-quit.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-third-ending.png");
}

TEST(GameSessionTest, TheWeaponsSessionBuysIntelligenceAndStrikesWithItsSuperWeapon)
{
    // Intelligence 2 highlights the computer players; the super weapon is built, armed and fired
    // from the launch pad, and it strikes the nation it was aimed at: the missile destroys it, the
    // bomber (the tests' variant with Defence and Intelligence complete) flies there and strikes,
    // and a computer player at war answers with its own missile.
    const struct
    {
        std::string timeline;
        std::vector<std::string> strikes;
    } weapons[] = {{std::string(VORNA_GAME_TIMELINES "/weapons.timeline"),
                    {"Alliance2 super weapon Missile at N010", "N010 destroyed"}},
                   {std::string(VORNA_GAME_FLOW_TESTS "/Level/bomber.timeline"),
                    {"Alliance2 super weapon Bomber at N010", "bomber strike at N010",
                     "Alliance3 super weapon Missile at N102", "N102 destroyed"}}};
    for (const auto& weapon : weapons)
    {
        SCOPED_TRACE(weapon.timeline);
        TempFolder home;
        ProcessResult run = RunPlayer({"--bundle", VORNA_GAME_FLOW_BUNDLE, "--home", home.Join("Home"),
                                       "--timeline", weapon.timeline, "--null-gfx"});
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("needs its alliance's home marker"), std::string::npos) << run.output;
        std::vector<std::string> expected = {"GameController: game started as Alliance2 against 2 opponents",
                                             "Tech tree: the AI sides are highlighted",
                                             "SuperWeaponLauncher: the stage is done.",
                                             "SuperWeaponLauncher: the stage is done."};
        expected.insert(expected.end(), weapon.strikes.begin(), weapon.strikes.end());
        ExpectInOrder(run.output, expected);
    }

    // The reveal overlay's veil over all but the player's nations, and gone once the first
    // Intelligence level is researched.
    TempFolder drawn;
    ProcessResult start =
        RunSession(drawn, "weapons.timeline",
                   {"--frames", "810", "--frames-out", drawn.Join("Frames"), "--frames-every", "10"},
                   VORNA_GAME_FLOW_BUNDLE);
    ASSERT_EQ(start.status, 0) << start.output;
    ExpectPlayerFrameMatchesGolden(drawn.Join("Frames/frame-000670.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "weapons-overlay.png");
    ExpectPlayerFrameMatchesGolden(drawn.Join("Frames/frame-000810.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "weapons-intelligence.png");
}

TEST(GameSessionTest, TheWholeGlobeOpensItsWarByThePlayersOrdersTheSameEveryRun)
{
    TempFolder home;
    ProcessResult run =
        RunSession(home, "globe-opening.timeline",
                   {"--frames-out", home.Join("Frames"), "--frames-every", "2"}, VORNA_GAME_FLOW_BUNDLE);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("could not be loaded"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("creating from code"), std::string::npos) << run.output;
    ExpectInOrder(run.output,
                  {"GameController: game started as Alliance1 against 2 opponents",
                   "N000 launch class 0 at N036", "N039 launch class 0 at N108",
                   "N061 launch class 0 at N032", "N108 destroyed", "N065 launch class 0 at N032",
                   "N032 destroyed", "N096 launch class 0 at N036", "N036 destroyed", "N039 build class 1",
                   "N061 build class 1", "N065 build class 1", "N039 launch class 1 at N016",
                   "N016 destroyed", "N061 launch class 1 at N077"});

    // The next alliance's region in the selection; Alliance1's briefing, typed, the globe's intro
    // over its home nations; the radial menu of N096 over the first volley's trails; the globe
    // some minutes on, the destroyed nations hatched.
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000350.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "globe-selection.png");
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000466.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "briefing.png");
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000522.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "globe-first-launches.png");
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-001060.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "globe-war.png");

    // The second run also writes the session writers' report while N000's radial menu is open:
    // the nation the first tap found and the fire item the next tap pressed.
    TempFolder again;
    ProcessResult second = RunSession(again, "globe-opening.timeline", {"--null-gfx", "nations-report=502"},
                                      VORNA_GAME_FLOW_BUNDLE);
    ASSERT_EQ(second.status, 0) << second.output;
    const std::vector<std::string> events = WarEventLines(run.output);
    EXPECT_GT(events.size(), 20u);
    EXPECT_EQ(WarEventLines(second.output), events);
    // Screen points are left out: their last digit is the projection's rounding.
    ExpectInOrder(second.output,
                  {"NationsReport: frame 502",
                   "nation N000 Alliance1 state 1 health 12 rockets 1/0/0 world -9.8,81.2,-61.0 screen ",
                   "capacity 3 arms 2 neighbours N061,N065,N088,N096,N100", "item OnEnterMode2_ screen "});
}

TEST(GameSessionTest, TheWholeGlobeWarIsWonByThePlayersOrdersTheSameEveryRun)
{
    // The first run without a device, the second drawn: the war's events do not depend on
    // drawing. The drawn run's frames show a conquest and the results.
    std::string first;
    for (int run = 0; run < 2; run++)
    {
        SCOPED_TRACE(run);
        TempFolder home;
        const std::vector<std::string> device =
            run == 0 ? std::vector<std::string>{"--null-gfx"}
                     : std::vector<std::string>{"--frames-out", home.Join("Frames"), "--frames-every", "190"};
        ProcessResult played = RunSession(home, "globe-war.timeline", device, VORNA_GAME_FLOW_BUNDLE);
        ASSERT_EQ(played.status, 0) << played.output;
        EXPECT_EQ(played.output.find("Exception"), std::string::npos) << played.output;
        EXPECT_EQ(played.output.find("SendMessage: object OmbrelManager not found!"), std::string::npos)
            << played.output;
        ExpectInOrder(played.output,
                      {"GameController: game started as Alliance2 against 2 opponents", "Alliance1 dissolved",
                       "Alliance3 dissolved", "end=won", "GameController: the results are shown.",
                       "GameController: the war is won."});
        // Every kind of order the session gives took effect.
        for (const char* order : {" launch class 2 at ", " build class 2", " invades ", " conquered by "})
            EXPECT_NE(played.output.find(order), std::string::npos) << order;
        std::string line = EventLogLine(played.output);
        ASSERT_FALSE(line.empty()) << played.output;
        if (run == 0)
        {
            first = line;
            continue;
        }
        EXPECT_EQ(line, first);
        // Alliance1' nations fallen and hatched, the player's grown over its conquests; then the
        // results of the won war.
        ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-002470.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                       "globe-conquest.png");
        ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-quit.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                       "globe-results.png");
    }
}
