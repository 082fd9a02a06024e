// The game level's sound in the built player on the Game bundle, captured headless at 10 frames a
// second (a frame is 0.1 s of the capture): the settings' music and sound steps scale what is
// heard, and with the music off the effects sound where the game plays them and nowhere else.
#include "tests/Support/AudioTestSignals.h"
#include "tests/Support/ProgramTestSupport.h"

#include <gtest/gtest.h>

#include <string>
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
