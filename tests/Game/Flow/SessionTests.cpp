// The game's scripted sessions (Samples/Game/Timelines/) in the built player on the Game bundle, at
// 480 x 320 and 10 frames a second. session.timeline: the splash, the title, the main menu, the
// alliance picked on the globe screen, the war started, an own nation's radial menu with a build, a fire
// order at an enemy beside another own nation and a salvo, and the war's end on the results
// screen; four stops match their golden frames under Goldens/, the menu's sounds are heard as it
// opens and collapses, and a second run without graphics writes the same event log hash.
// arms-spent.timeline: a dismantling turns the computer players to disarmament, and once their
// rockets are spent the war ends in the third ending.
#include "tests/Support/AudioTestSignals.h"
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A fresh store whose help pages are all seen, so no page waits at the war's start.
void WriteStore(const TempFolder& home)
{
    std::string text = "{";
    for (int page = 0; page < 19; ++page)
        text += "\"HelpPage" + std::to_string(page) + "Unseen\": 0, ";
    text += "\"Letters\": \"\"}";
    std::filesystem::create_directories(home.Join("Home/Library/Cloud"));
    std::ofstream(home.Join("Home/Library/Cloud/KeyValueStore.json")) << text;
}

ProcessResult RunSession(const TempFolder& home, const char* timeline, const std::vector<std::string>& extra)
{
    WriteStore(home);
    std::vector<std::string> arguments = {"--bundle",       VORNA_GAME_FLOW_BUNDLE,
                                          "--home",         home.Join("Home"),
                                          "--screen",       "480x320",
                                          "--refresh-rate", "10",
                                          "--random-seed",  "81",
                                          "--timeline",     std::string(VORNA_GAME_TIMELINES "/") + timeline,
                                          "seed=81"};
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

TEST(GameSessionTest, PlaysFromTheTitleToTheResultsTheSameEveryRun)
{
    TempFolder drawn;
    ProcessResult run = RunSession(drawn, "session.timeline",
                                   {"--frames-out", drawn.Join("Frames"), "--frames-every", "2",
                                    "--audio-capture", drawn.Join("session.wav")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("is not defined"), std::string::npos) << run.output;
    ExpectInOrder(run.output,
                  {"GameController: game started as Alliance1 against 2 opponents", "tap N020 state 1",
                   "N020 build class 0", "tap N049 state 1", "N049 launch class 0 at N036", "N036 destroyed",
                   "N028 launch class 0 at N036", "hook: 33 opponent nations fall", "end=won",
                   "GameController: the results are shown."});

    // The radial menu round N020 with its labels; the defence ring of N049's fire order; the
    // rocket from N049 on its way to N036; the results.
    ExpectPlayerFrameMatchesGolden(drawn.Join("Frames/frame-000298.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-radial-menu.png");
    ExpectPlayerFrameMatchesGolden(drawn.Join("Frames/frame-000332.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-defence-ring.png");
    ExpectPlayerFrameMatchesGolden(drawn.Join("Frames/frame-000340.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-strike.png");
    ExpectPlayerFrameMatchesGolden(drawn.Join("Frames/frame-quit.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-results.png");

    // The level's only sounds are the radial menu's, short ones: it opens round N020 (tapped in
    // frame 290, 29 s into the capture) and N049 and collapses after the build and the fire order.
    AudioTestSignals::WavFile wav;
    ASSERT_TRUE(AudioTestSignals::ReadWavFile(drawn.Join("session.wav"), wav));
    const std::vector<std::pair<double, double>> spans = SoundSpans(wav);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_NEAR(spans[0].first, 29.0, 0.2) << "the menu's opening";
    for (const std::pair<double, double>& span : spans)
        EXPECT_LT(span.second - span.first, 0.4) << span.first;

    TempFolder headless;
    ProcessResult again = RunSession(headless, "session.timeline", {"--null-gfx"});
    ASSERT_EQ(again.status, 0) << again.output;
    std::string first = EventLogLine(run.output);
    ASSERT_FALSE(first.empty()) << run.output;
    EXPECT_EQ(EventLogLine(again.output), first);
}

TEST(GameSessionTest, SpentArmsEndTheWarInTheThirdEnding)
{
    TempFolder drawn;
    ProcessResult run = RunSession(drawn, "arms-spent.timeline", {"--frames-out", drawn.Join("Frames")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    ExpectInOrder(run.output, {"GameController: game started as Alliance1 against 2 opponents",
                               "tap N020 state 1", "N020 dismantle class 0",
                               "hook: 34 opponent nations spend their rockets", "end=exhausted"});
    EXPECT_EQ(run.output.find("end=won"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("the results are shown"), std::string::npos) << run.output;
    ExpectPlayerFrameMatchesGolden(drawn.Join("Frames/frame-quit.png"), VORNA_GAME_FLOW_TESTS "/Goldens",
                                   "session-third-ending.png");
}
