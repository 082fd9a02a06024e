// The kit's output stage: what the voices sum to leaves through a limiter that keeps it below full
// scale by turning it down (one gain for both sides, held, then let back), never by clipping.
#include "tests/AudioKit/KitRenderFixture.h"

#include "Platform/AudioKit/Internal/KitOutputLimiter.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using AudioTestSignals::EncodeWav;
using AudioTestSignals::Sine;

namespace
{
constexpr int kRate = KitRenderFixture::kRate;
// Captures are whole blocks of the fixture's 1024 frames.
constexpr uint32_t kBlock = 1024;

// The largest magnitude over [first, first + count) of one channel.
double KitPeak(const AudioTestSignals::WavFile& capture, int channel, size_t first, size_t count)
{
    double peak = 0.0;
    for (size_t frame = first; frame < first + count && frame * 2 + channel < capture.samples.size(); ++frame)
        peak = std::max(peak, std::fabs(static_cast<double>(capture.samples[frame * 2 + channel])));
    return peak;
}

AudioKit::Channel PlayTone(KitRenderFixture& render, const std::vector<float>& tone, float pan = 0.0f)
{
    AudioKit::Channel channel = render.Play(render.MakeSound(EncodeWav(tone, 1, kRate, 0)), true);
    channel.setPan(pan);
    channel.setPaused(false);
    return channel;
}

AudioKit::Result NotANumberRead(AudioKit::DSPState*, float*, float* out, uint32_t length, int,
                                int outChannels)
{
    for (uint32_t i = 0; i < length * static_cast<uint32_t>(outChannels); ++i)
        out[i] = std::nanf("");
    return AudioKit::kOK;
}
} // namespace

// Voices that stay below the ceiling pass unchanged, however many there are; voices whose sum
// goes past full scale come out as that sum times one gain, with the peak at the ceiling: the
// wave keeps its shape (a clamp would flatten its tops).
TEST(AudioKitOutputStage, ASumPastFullScaleIsTurnedDownNotClipped)
{
    struct Row
    {
        const char* name;
        int voices;
        float amplitude;
        bool limited;
    };
    const Row rows[] = {
        {"one voice below the ceiling", 1, 0.85f, false},
        {"three quiet voices", 3, 0.25f, false},
        {"three voices summing to 1.8", 3, 0.6f, true},
        {"nine voices summing to 4.5", 9, 0.5f, true},
    };
    const uint32_t length = 22 * kBlock;
    const std::vector<float> tone = Sine(220.0, length, kRate, 1, 1.0f);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        KitRenderFixture render(32, kBlock);
        std::vector<float> voice(tone);
        for (float& sample : voice)
            sample *= row.amplitude;
        for (int i = 0; i < row.voices; ++i)
            PlayTone(render, voice);
        render.MixTo(length);
        const AudioTestSignals::WavFile capture = render.Finish();
        const double sum = row.voices * static_cast<double>(row.amplitude);
        EXPECT_LE(KitPeak(capture, 0, 0, length), AudioKit::kKitOutputCeiling + 1e-6);
        if (!row.limited)
        {
            ExpectKitChannel(
                capture, 0, 0, length, [&](size_t n) { return tone[n] * sum; }, 1e-6);
            continue;
        }
        // Past the first peak's frames the gain holds: every later frame is the sum times it (to
        // within the frames' sampling of the peaks).
        const size_t settled = kRate / 220;
        const double gain = AudioKit::kKitOutputCeiling / sum;
        ExpectKitChannel(
            capture, 0, settled, length - settled, [&](size_t n) { return tone[n] * sum * gain; }, 5e-4);
        EXPECT_GT(KitPeak(capture, 0, settled, length - settled), AudioKit::kKitOutputCeiling - 1e-3);
    }
}

// One gain for both sides: a loud left turns the quiet right down with it, so the sound keeps its
// place between them. Once the loud voice has ended the gain comes back within half a second
// and a quiet tone passes unchanged again.
TEST(AudioKitOutputStage, BothSidesShareTheGainAndItComesBackAfterTheLoudPassage)
{
    const uint32_t loudFrames = 11 * kBlock, length = 88 * kBlock;
    KitRenderFixture render(32, kBlock);
    const std::vector<float> loud = Sine(330.0, loudFrames, kRate, 1, 1.5f);
    const std::vector<float> quiet = Sine(550.0, length, kRate, 1, 0.2f);
    PlayTone(render, loud, -1.0f);
    PlayTone(render, quiet, 1.0f);
    render.MixTo(length);
    const AudioTestSignals::WavFile capture = render.Finish();

    const double gain = AudioKit::kKitOutputCeiling / 1.5;
    const size_t settled = kRate / 100;
    ExpectKitChannel(
        capture, 0, settled, loudFrames - settled, [&](size_t n) { return loud[n] * gain; }, 1e-3);
    ExpectKitChannel(
        capture, 1, settled, loudFrames - settled, [&](size_t n) { return quiet[n] * gain; }, 1e-3);
    const size_t back = loudFrames + kRate / 2;
    ExpectKitChannel(
        capture, 1, back, length - back, [&](size_t n) { return quiet[n]; }, 1e-6);
    // On the way back the gain only rises: no frame of the quiet side jumps above its tone.
    for (size_t n = loudFrames; n < back; ++n)
        ASSERT_LE(std::fabs(capture.samples[n * 2 + 1]), std::fabs(quiet[n]) + 1e-6) << n;
}

// A DSP that writes what is not a number leaves silence, and the stage is not thrown off by it:
// once the DSP is gone a tone plays at its own level.
TEST(AudioKitOutputStage, NotANumberLeavesAsSilence)
{
    KitRenderFixture render(32, kBlock);
    AudioKit::DSPDescription description;
    description.read = &NotANumberRead;
    AudioKit::DSP* dsp = nullptr;
    ASSERT_EQ(render.system->createDSP(&description, &dsp), AudioKit::kOK);
    AudioKit::ChannelGroup* master = nullptr;
    ASSERT_EQ(render.system->getMasterChannelGroup(&master), AudioKit::kOK);
    ASSERT_EQ(master->addDSP(dsp), AudioKit::kOK);
    render.MixTo(2048);
    EXPECT_EQ(dsp->remove(), AudioKit::kOK);
    const std::vector<float> tone = Sine(440.0, 4096, kRate, 1, 0.5f);
    PlayTone(render, tone);
    render.MixTo(2048 + 4096);
    const AudioTestSignals::WavFile capture = render.Finish();
    ExpectKitChannel(
        capture, 0, 0, 2048, [](size_t) { return 0.0; }, 0.0);
    ExpectKitChannel(
        capture, 0, 2048, 4096, [&](size_t n) { return tone[n - 2048]; }, 1e-6);
}
