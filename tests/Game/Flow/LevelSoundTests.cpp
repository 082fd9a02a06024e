// The game level's sound in the built player on the Game bundle, captured at 10 frames a second
// (headless but for the tour; a frame is 0.1 s of the capture): the settings' music and sound
// steps scale what is heard, and with the music off the effects sound where the game plays them
// and nowhere else; a war's start counts its four beats while the intro holds the music back; the
// README's session, salvoes and all, never reaches full scale and has no silent second from the
// war's start to its results; globe-alert.timeline's salvo of six rockets plays the alert, battle
// and aftermath music; and globe-tour.timeline, the second session, plays them again through a
// restart, a lost war, its results and a second war, with golden frames of its panels, its second
// briefing and the second war's globe.
#include "tests/Game/Flow/MusicChanges.h"
#include "tests/Game/Flow/ReportedSites.h"
#include "tests/Support/AudioTestSignals.h"
#include "tests/Support/PlayerFrameGolden.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct Tap
{
    int frame, x, y;
};

// The splash skipped, the title's start button, the main menu's settings button.
const std::vector<Tap> kToSettings = {{12, 240, 160}, {15, 240, 160}, {192, 240, 292}, {220, 85, 140}};

// The capture of a run of these taps, at the timeline's options, in a home of its own.
AudioTestSignals::WavFile Capture(const TempFolder& folder, const std::string& name,
                                  const std::vector<Tap>& taps, int frames)
{
    std::string timeline = "#options --screen 480x320 --refresh-rate 10 --random-seed 81 seed=81\n";
    for (const Tap& tap : taps)
        timeline += std::to_string(tap.frame) + " touch-began 1 " + std::to_string(tap.x) + " " +
                    std::to_string(tap.y) + "\n" + std::to_string(tap.frame + 1) + " touch-ended 1 " +
                    std::to_string(tap.x) + " " + std::to_string(tap.y) + "\n";
    folder.WriteFile(name + ".timeline", timeline);
    ProcessResult run =
        RunPlayer({"--bundle", VORNA_GAME_FLOW_BUNDLE, "--home", folder.Join(name + "-home"), "--null-gfx",
                   "--frames", std::to_string(frames), "--timeline", folder.Join(name + ".timeline"),
                   "--audio-capture", folder.Join(name + ".wav")});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    AudioTestSignals::WavFile wav;
    EXPECT_TRUE(AudioTestSignals::ReadWavFile(folder.Join(name + ".wav"), wav));
    return wav;
}

double Rms(const AudioTestSignals::WavFile& wav, double from, double to)
{
    const size_t first = (size_t)(from * wav.rate), count = (size_t)((to - from) * wav.rate);
    return AudioTestSignals::ChannelRms(wav.samples, wav.channels, 0, first, count);
}

std::vector<Tap> With(std::vector<Tap> taps, const std::vector<Tap>& more)
{
    taps.insert(taps.end(), more.begin(), more.end());
    return taps;
}

double Peak(const AudioTestSignals::WavFile& wav)
{
    double peak = 0.0;
    for (float sample : wav.samples)
        peak = std::max(peak, std::fabs(static_cast<double>(sample)));
    return peak;
}

// A session timeline of the game's, played into a capture (headless unless the extra options
// ask for frames).
ProcessResult PlaySession(const TempFolder& folder, const char* timeline, AudioTestSignals::WavFile& wav,
                          const std::vector<std::string>& extra = {"--null-gfx"})
{
    std::vector<std::string> arguments = {"--bundle",        VORNA_GAME_FLOW_BUNDLE,
                                          "--home",          folder.Join("home"),
                                          "--timeline",      std::string(VORNA_GAME_TIMELINES "/") + timeline,
                                          "--audio-capture", folder.Join("session.wav")};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    ProcessResult run = RunPlayer(arguments);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_TRUE(AudioTestSignals::ReadWavFile(folder.Join("session.wav"), wav));
    return run;
}

// The quietest whole second of the capture from the given time to its end, and where it starts.
std::pair<double, double> QuietestSecond(const AudioTestSignals::WavFile& wav, double from)
{
    const double seconds = static_cast<double>(wav.samples.size() / wav.channels) / wav.rate;
    std::pair<double, double> quietest(1.0, from);
    for (double at = from; at + 1.0 <= seconds; at += 1.0)
        quietest = std::min(quietest, std::make_pair(Rms(wav, at, at + 1.0), at));
    return quietest;
}

// The screens and game events the controller reported to analytics, in order: the plug-in's
// journal in the home folder holds each event name it was given.
std::vector<std::string> ReportedEvents(const TempFolder& folder)
{
    std::ifstream journal(folder.Join("home/Library/PluginJournal.jsonl"));
    std::vector<std::string> events;
    static const std::regex event(R"re("call":"_flurryLogEvent","arguments":\["([^"]*)")re");
    std::smatch found;
    for (std::string line; std::getline(journal, line);)
        if (std::regex_search(line, found, event))
            events.push_back(found[1].str());
    return events;
}

void ExpectMusicChanges(const std::vector<MusicChange>& changes,
                        const std::vector<std::pair<int, int>>& expected)
{
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i < changes.size(); ++i)
    {
        EXPECT_EQ(changes[i].from, expected[i].first) << i;
        EXPECT_EQ(changes[i].to, expected[i].second) << i;
    }
}
} // namespace

// The settings open on the main menu: two music steps down (of five), then two sound steps. The
// music alone plays between the taps, so the loudness, against the same run without the steps,
// is 3/5 after the music's steps and 3/5 of that after the listener's.
TEST(GameSoundTest, TheVolumeStepsScaleWhatIsHeard)
{
    TempFolder folder;
    const AudioTestSignals::WavFile base = Capture(folder, "base", kToSettings, 340);
    const AudioTestSignals::WavFile stepped =
        Capture(folder, "stepped",
                With(kToSettings, {{260, 195, 175}, {262, 195, 175}, {300, 195, 220}, {302, 195, 220}}), 340);
    ASSERT_GT(Rms(base, 27.0, 29.5), 0.02) << "the menu's music";
    EXPECT_NEAR(Rms(stepped, 23.0, 25.5) / Rms(base, 23.0, 25.5), 1.0, 0.001);
    EXPECT_NEAR(Rms(stepped, 27.0, 29.5) / Rms(base, 27.0, 29.5), 0.6, 0.005);
    EXPECT_NEAR(Rms(stepped, 31.0, 33.5) / Rms(base, 31.0, 33.5), 0.36, 0.005);
}

// With the music stepped down to nothing, each button's click and the typing of the screen it
// opens are heard right after its tap, and between the taps there is silence.
TEST(GameSoundTest, WithoutMusicTheEffectsSoundAtTheirTaps)
{
    TempFolder folder;
    const std::vector<Tap> later = {{300, 372, 75}, {330, 85, 100}, {370, 455, 185}, {410, 25, 185}};
    const std::vector<Tap> taps = With(
        kToSettings,
        With({{240, 195, 175}, {243, 195, 175}, {246, 195, 175}, {249, 195, 175}, {252, 195, 175}}, later));
    const AudioTestSignals::WavFile wav = Capture(folder, "effects", taps, 450);
    for (const Tap& tap : later)
    {
        // The capture is a few hundredths of a second ahead of the frame count.
        const double at = tap.frame / 10.0;
        SCOPED_TRACE(tap.frame);
        EXPECT_LT(Rms(wav, at - 1.6, at - 0.3), 0.0001) << "silence before the tap";
        EXPECT_GT(Rms(wav, at - 0.3, at + 0.4), 0.005) << "the button's sounds";
    }
}

// Through the briefing into the war with every help page seen first (as the README's session does, so no hint
// stops the game), then nothing: the intro fades the music out and holds it back for 6 s, and the countdown's
// four beats, a second apart, are all that sounds in it.
TEST(GameSoundTest, TheWarsIntroCountsItsFourBeats)
{
    TempFolder folder;
    std::vector<Tap> taps = {{12, 240, 160}, {15, 240, 160}, {192, 240, 292}, {225, 85, 180}};
    for (int page = 0; page < 19; page++)
        taps.push_back({238 + 4 * page, 240, 265});
    taps.push_back({325, 85, 100});
    taps.push_back({400, 400, 300});
    taps.push_back({470, 400, 300});
    std::string timeline = "#options --screen 480x320 --refresh-rate 10 --random-seed 81 seed=81\n";
    for (const Tap& tap : taps)
        timeline += std::to_string(tap.frame) + " touch-began 1 " + std::to_string(tap.x) + " " +
                    std::to_string(tap.y) + "\n" + std::to_string(tap.frame + 1) + " touch-ended 1 " +
                    std::to_string(tap.x) + " " + std::to_string(tap.y) + "\n";
    folder.WriteFile("intro.timeline", timeline);
    ProcessResult run = RunPlayer(
        {"--bundle", VORNA_GAME_FLOW_BUNDLE, "--home", folder.Join("home"), "--null-gfx", "--frames", "550",
         "--timeline", folder.Join("intro.timeline"), "--audio-capture", folder.Join("intro.wav")});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<MusicChange> changes = MusicChanges(run.output);
    ASSERT_EQ(changes.size(), 2u) << run.output;
    EXPECT_EQ(changes[0].to, 1);
    EXPECT_EQ(changes[1].to, 2);
    EXPECT_NEAR(changes[1].at - changes[0].at, 6.0, 0.15) << "the intro's real length";
    AudioTestSignals::WavFile wav;
    ASSERT_TRUE(AudioTestSignals::ReadWavFile(folder.Join("intro.wav"), wav));

    // A beat starts where a tenth of a second sounds after one that hardly did.
    std::vector<double> beats;
    double before = 1.0;
    for (double at = changes[0].at + 1.0; at < changes[1].at; at += 0.1)
    {
        const double now = Rms(wav, at, at + 0.1);
        if (now > 0.05 && before < 0.02)
            beats.push_back(at);
        before = now;
    }
    ASSERT_EQ(beats.size(), 4u) << "the countdown's beats";
    for (size_t i = 1; i < beats.size(); ++i)
        EXPECT_NEAR(beats[i] - beats[i - 1], 1.0, 0.15) << "beat " << i;
    EXPECT_LT(Rms(wav, beats[1] - 0.5, beats[1] - 0.1), 0.002) << "the music held back between the beats";
}

// The README's session: a war on the whole globe with the player's salvoes, the results and the
// ending's music. Its loudest moments, launches that start together and add up, stay below full
// scale; from the war's start to the end no second is silent; and once the ending's tune is over
// the results keep its soft loop, a low chord with no hiss in it.
TEST(GameSoundTest, TheWholeGlobeWarNeverReachesFullScaleAndNoSecondIsSilent)
{
    TempFolder folder;
    AudioTestSignals::WavFile wav;
    ProcessResult run = PlaySession(folder, "globe-war.timeline", wav);
    EXPECT_NE(run.output.find("end=won"), std::string::npos) << run.output;
    const std::vector<MusicChange> changes = MusicChanges(run.output);
    ExpectMusicChanges(changes, {{0, 1}, {1, 2}, {2, 6}, {6, 7}});
    ASSERT_EQ(changes.size(), 4u) << run.output;
    // The player's first taps slow the game while the intro runs; it keeps its 6 real seconds.
    EXPECT_NEAR(changes[1].at - changes[0].at, 6.0, 0.15) << "the intro's real length";

    const double seconds = static_cast<double>(wav.samples.size() / wav.channels) / wav.rate;
    // The ending's tune is 18 s; the last 8 s come after it.
    ASSERT_GT(seconds, changes[3].at + 26.0);
    EXPECT_LT(Peak(wav), 0.9) << "below full scale, with headroom";
    const std::pair<double, double> quietest = QuietestSecond(wav, changes[0].at);
    EXPECT_GT(quietest.first, 0.01) << "silent from " << quietest.second << " s";

    // The last 8 s: the ending's loop alone, soft, and tonal: from one sample to the next it
    // changes by a small part of its level (noise would change by a large one).
    const size_t frames = wav.samples.size() / wav.channels, last = frames - 8 * (size_t)wav.rate;
    const double level = AudioTestSignals::ChannelRms(wav.samples, wav.channels, 0, last, frames - last);
    double change = 0.0;
    for (size_t frame = last + 1; frame < frames; ++frame)
    {
        const double step = wav.samples[frame * wav.channels] - wav.samples[(frame - 1) * wav.channels];
        change += step * step;
    }
    change = std::sqrt(change / (frames - last - 1));
    EXPECT_GT(level, 0.01);
    EXPECT_LT(level, 0.06);
    EXPECT_LT(change / level, 0.05) << "a hiss";
}

// globe-alert.timeline: the player's salvo of six rockets at once, which starts the alert: its
// jingle for 7 s, the battle music (over on its tenth frame,
// the rockets having landed), the aftermath's 22 s and the main music again, all in real time.
// The strike, the loudest moment a war has, stays below full scale, and from the main music on
// no second is silent (the intro's beats follow the game's time, which the player's first
// orders slow down).
TEST(GameSoundTest, FiveRocketsInFlightPlayTheAlertTheBattleAndTheAftermath)
{
    TempFolder folder;
    AudioTestSignals::WavFile wav;
    ProcessResult run = PlaySession(folder, "globe-alert.timeline", wav);
    ExpectInOrder(run.output, {"GameController: game started as Alliance1 against 2 opponents",
                               "N000 launch class 0 at N036", "N061 launch class 1 at N036"});
    const std::vector<MusicChange> changes = MusicChanges(run.output);
    ExpectMusicChanges(changes, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 2}});
    ASSERT_EQ(changes.size(), 6u) << run.output;
    EXPECT_NEAR(changes[3].at - changes[2].at, 7.0, 0.15) << "the alert";
    EXPECT_NEAR(changes[5].at - changes[4].at, 22.0, 0.15) << "the aftermath";

    // The strike: five launches at one moment of the war.
    size_t most = 0, together = 0;
    std::string last;
    for (const std::string& line : SplitLines(run.output))
    {
        if (line.find(" launch class ") == std::string::npos)
            continue;
        const std::string time = line.substr(0, line.find(' '));
        together = time == last ? together + 1 : 1;
        last = time;
        most = std::max(most, together);
    }
    EXPECT_GE(most, 5u);

    EXPECT_LT(Peak(wav), 0.9) << "below full scale, with headroom";
    const std::pair<double, double> quietest = QuietestSecond(wav, changes[1].at);
    EXPECT_GT(quietest.first, 0.01) << "silent from " << quietest.second << " s";
    // The battle music sounds between the alert's jingle and the aftermath's.
    EXPECT_GT(Rms(wav, changes[3].at, changes[4].at), 0.02) << "the battle music";
}

// globe-tour.timeline, the second session: the briefing; the war whose panels show the builds and
// launches; the salvo from six nations and its alert, battle and aftermath music; the in-game
// menu's restart, confirmed; the restarted war, armed and fired again, then lost at triple speed,
// and its results; the results' way to the main menu; and a second war started through the
// selection and the briefing. Both resets leave no hit site of the war before. The capture stays
// below full scale, and once the main music plays no second of it is silent (the first war's
// intro holds the music back, and the player's first orders stretch its beats apart).
TEST(GameSoundTest, TheTourRestartsAWarLosesItAndStartsAnotherWithMusicThroughout)
{
    TempFolder folder;
    AudioTestSignals::WavFile wav;
    // The frames are the timeline's: the first war after its salvo, the restarted war, the
    // restarted war's results, the second war a few seconds in.
    ProcessResult run = PlaySession(
        folder, "globe-tour.timeline", wav,
        {"--frames-out", folder.Join("Frames"), "--frames-every", "10", "nations-report=950,1000,2300,2640"});
    ExpectInOrder(run.output, {"GameController: game started as Alliance1 against 2 opponents,",
                               "GameSoundManager: music 2 -> 3 ", "GameSoundManager: music 3 -> 4 ",
                               "GameSoundManager: music 4 -> 5 ", "NationsReport: frame 950",
                               "GameController: game started as Alliance1 against 2 opponents (restart)",
                               "NationsReport: frame 1000", "end=lost",
                               "GameController: the results are shown.", "NationsReport: frame 2300",
                               "GameController: game started as Alliance1 against 4 opponents,",
                               "NationsReport: frame 2640"});
    const std::vector<std::string> screens = {"Title shown",
                                              "Main menu shown",
                                              "Help pages shown",
                                              "Alliance selection shown",
                                              "Briefing shown",
                                              "War shown",
                                              "Game menu shown",
                                              "Game menu opened",
                                              "Game restarted",
                                              "War shown",
                                              "Game lost",
                                              "Results shown",
                                              "Quit to main menu",
                                              "Main menu shown",
                                              "Alliance selection shown",
                                              "Briefing shown",
                                              "War shown"};
    EXPECT_EQ(ReportedEvents(folder), screens);
    EXPECT_FALSE(SitesAt(run.output, 950).empty()) << "the salvo's strike hit sites";
    EXPECT_TRUE(SitesAt(run.output, 1000).empty()) << run.output;
    EXPECT_FALSE(SitesAt(run.output, 2300).empty()) << "the restarted war's strikes hit sites";
    EXPECT_TRUE(SitesAt(run.output, 2640).empty()) << run.output;

    const std::vector<MusicChange> changes = MusicChanges(run.output);
    ExpectMusicChanges(changes, {{0, 1},
                                 {1, 2},
                                 {2, 3},
                                 {3, 4},
                                 {4, 5},
                                 {5, 2},
                                 {2, 3},
                                 {3, 4},
                                 {4, 5},
                                 {5, 2},
                                 {2, 6},
                                 {6, 7},
                                 {7, 0},
                                 {0, 1},
                                 {1, 2}});
    ASSERT_EQ(changes.size(), 15u) << run.output;
    EXPECT_LT(Peak(wav), 0.9) << "below full scale, with headroom";
    const std::pair<double, double> quietest = QuietestSecond(wav, changes[1].at);
    EXPECT_GT(quietest.first, 0.01) << "silent from " << quietest.second << " s";

    // The first war's panels: N000 and N061 building (the build icon, the coming rocket's slot,
    // the bar), the others holding their short-range rockets; the second briefing (four enemy
    // alliances now), its intro over Alliance1's nations; the second war's globe with no hit
    // marker left.
    const std::vector<std::pair<const char*, const char*>> stops = {
        {"frame-000560.png", "tour-panels.png"},
        {"frame-002540.png", "tour-briefing.png"},
        {"frame-002640.png", "tour-second-war.png"}};
    for (const auto& [frame, golden] : stops)
        ExpectPlayerFrameMatchesGolden(folder.Join(std::string("Frames/") + frame),
                                       VORNA_GAME_FLOW_TESTS "/Goldens", golden);
}
