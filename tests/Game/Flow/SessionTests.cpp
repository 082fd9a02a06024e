// The game's scripted sessions (Samples/Game/Timelines/) in the built player, with the options their
// timelines carry (480 x 320, 10 frames a second, seeded). small-world.timeline, on the game level
// built on the small world of twelve nations: the splash, the title, the help pages, the main
// menu, the alliance picked on the globe screen, the war started, and the human's fire orders and
// builds through the radial menu until the level manager finds no opponent nation left and the
// results are counted up; four stops match their golden frames under Goldens/, the menu's sounds
// are heard as it opens and collapses, and a second run from the same home (with the first run's
// result and help flags in it) writes the same event log hash. arms-spent.timeline, on the small
// world too: the human dismantles its rockets, the computer players follow in disarmament, and
// once none of them is armed the war ends in the third ending.
#include "tests/Support/AudioTestSignals.h"
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace
{
ProcessResult RunSession(const TempFolder& home, const char* timeline, const std::vector<std::string>& extra)
{
    std::vector<std::string> arguments = {"--bundle",   VORNA_GAME_SMALL_WORLD_BUNDLE,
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
// The seconds (from the capture's start) at which sounds begin and end: 50 ms windows of the
// left channel above a faint level, gaps under 0.1 s joined.
std::vector<std::pair<double, double>> SoundSpans(const AudioTestSignals::WavFile& wav)
{
    std::vector<std::pair<double, double>> spans;
    const size_t window = (size_t)wav.rate / 20, frames = wav.samples.size() / (size_t)wav.channels;
    for (size_t first = 0; window > 0 && first + window <= frames; first += window)
    {
        if (AudioTestSignals::ChannelRms(wav.samples, wav.channels, 0, first, window) < 0.005)
            continue;
        const double from = (double)first / wav.rate, to = (double)(first + window) / wav.rate;
        if (!spans.empty() && from - spans.back().second < 0.1)
            spans.back().second = to;
        else
            spans.emplace_back(from, to);
    }
    return spans;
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
    // on its way to N008; the results, counted up.
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000428.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-radial-menu.png");
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000432.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-defence-ring.png");
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-000440.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-strike.png");
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-quit.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-results.png");

    // The level's only sounds are the radial menu's, short ones: it first opens round N000 (tapped
    // in frame 418, 41.8 s into the capture), then as each order opens and collapses it.
    AudioTestSignals::WavFile wav;
    ASSERT_TRUE(AudioTestSignals::ReadWavFile(home.Join("session.wav"), wav));
    const std::vector<std::pair<double, double>> spans = SoundSpans(wav);
    ASSERT_EQ(spans.size(), 18u);
    EXPECT_NEAR(spans[0].first, 41.8, 0.2) << "the menu's opening";
    for (const std::pair<double, double>& span : spans)
        EXPECT_LT(span.second - span.first, 0.4) << span.first;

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
    ProcessResult run = RunSession(home, "arms-spent.timeline", {"--frames-out", home.Join("Frames")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    ExpectInOrder(run.output, {"GameController: game started as Alliance1 against 2 opponents",
                               "tap N000 state 1", "N000 dismantle class 0", "N002 dismantle class 0",
                               "N003 dismantle class 0", "N011 dismantle class 0", "N009 dismantle class 0",
                               "N006 dismantle class 0", "N001 dismantle class 0", "N008 dismantle class 0",
                               "N004 dismantle class 0", "end=exhausted"});
    EXPECT_EQ(run.output.find("end=won"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("the results are shown"), std::string::npos) << run.output;
    ExpectPlayerFrameMatchesGolden(home.Join("Frames/frame-quit.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-third-ending.png");
}
