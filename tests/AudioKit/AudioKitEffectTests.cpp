/*
 * Checks the built-in effects by playing known signals through them and comparing the capture with
 * a formula. An effect is created, given its parameters and added to the master group before the
 * sound plays, so it acts from the first frame; the capture is read once mixing is finished. Tones
 * give a filter's gain at one frequency, and a click shows each echo as a separate frame. The
 * remaining checks render nothing: they read back stored parameters, reverb preset values and
 * error texts.
 */
#include "tests/AudioKit/KitRenderFixture.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using AudioTestSignals::ChannelRms;
using AudioTestSignals::EncodeWav;
using AudioTestSignals::Sine;

namespace
{
// The steady-state level (dB) of a tone after the effect on the master group.
double EffectToneGainDecibels(AudioKit::DSPType type, std::initializer_list<std::pair<int, float>> parameters,
                              double frequency)
{
    const uint32_t frames = 16384;
    KitRenderFixture render;
    AudioKit::DSP* dsp = nullptr;
    EXPECT_EQ(render.system->createDSPByType(type, &dsp), AudioKit::kOK);
    // Each pair is a parameter index and its value.
    for (const auto& [index, value] : parameters)
        EXPECT_EQ(dsp->setParameter(index, value), AudioKit::kOK);
    AudioKit::ChannelGroup* master = nullptr;
    render.system->getMasterChannelGroup(&master);
    EXPECT_EQ(master->addDSP(dsp), AudioKit::kOK);
    const std::vector<float> tone = Sine(frequency, frames, KitRenderFixture::kRate, 1, 0.5f);
    render.Play(render.MakeSound(EncodeWav(tone, 1, KitRenderFixture::kRate, 0)));
    render.MixTo(frames);
    const AudioTestSignals::WavFile capture = render.Finish();
    // The first 4096 frames are left out, because a filter needs time to settle after the tone
    // starts; the level comes from the other 12288.
    const double rms = ChannelRms(capture.samples, 2, 0, 4096, frames - 4096);
    // The reference is the RMS of the untouched sine, 0.5 / sqrt(2) or about 0.354, so 0 dB means
    // unchanged and half that level gives about -6 dB.
    return 20.0 * std::log10(rms / (0.5 * M_SQRT1_2));
}
} // namespace

// The low- and high-pass filters are second-order Butterworth sections: their gain follows
// 1 / sqrt(1 + (f / fc)^4) (or its mirror) within half a decibel up to a few times the cutoff.
TEST(AudioKitEffect, PassFiltersCutTonesByTheButterworthResponse)
{
    struct Row
    {
        const char* name;
        AudioKit::DSPType type;
        double tone;
    };
    const double cutoff = 1000.0;
    const Row rows[] = {
        {"low-pass, an octave below", AudioKit::kDSPTypeLowPass, 500.0},
        {"low-pass, at the cutoff", AudioKit::kDSPTypeLowPass, 1000.0},
        {"low-pass, an octave above", AudioKit::kDSPTypeLowPass, 2000.0},
        {"low-pass, two octaves above", AudioKit::kDSPTypeLowPass, 4000.0},
        {"high-pass, an octave below", AudioKit::kDSPTypeHighPass, 500.0},
        {"high-pass, at the cutoff", AudioKit::kDSPTypeHighPass, 1000.0},
        {"high-pass, an octave above", AudioKit::kDSPTypeHighPass, 2000.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The high-pass is the low-pass mirrored around the cutoff, so its ratio is turned over:
        // 500 Hz through the high-pass gives 2, as 2000 Hz does through the low-pass.
        const double ratio = row.type == AudioKit::kDSPTypeLowPass ? row.tone / cutoff : cutoff / row.tone;
        // In decibels the square root becomes a factor of 10 instead of 20. At the cutoff the
        // ratio is 1, giving -3.01 dB; a ratio of 2 gives -10 log10(17), about -12.3 dB; a ratio
        // of 4 gives about -24.1 dB.
        const double expected = -10.0 * std::log10(1.0 + std::pow(ratio, 4.0));
        EXPECT_NEAR(EffectToneGainDecibels(row.type, {{0, static_cast<float>(cutoff)}, {1, 1.0f}}, row.tone),
                    expected, 0.5);
    }
}

TEST(AudioKitEffect, ParametersAreClampedToTheirRanges)
{
    struct Row
    {
        const char* name;
        AudioKit::DSPType type;
        int index;
        float value;
        float stored;
    };
    // A value outside the range is stored as the nearest limit, and one inside it is kept. NaN
    // compares false with both limits, so it needs a row of its own; it is expected to become 1.
    const Row rows[] = {
        {"cutoff below", AudioKit::kDSPTypeLowPass, 0, 1.0f, 10.0f},
        {"cutoff above", AudioKit::kDSPTypeLowPass, 0, 90000.0f, 22000.0f},
        {"resonance not a number", AudioKit::kDSPTypeHighPass, 1, NAN, 1.0f},
        {"echo delay below", AudioKit::kDSPTypeEcho, 0, 0.0f, 10.0f},
        {"distortion above", AudioKit::kDSPTypeDistortion, 0, 3.0f, 1.0f},
        {"chorus depth kept", AudioKit::kDSPTypeChorus, 6, 0.25f, 0.25f},
        {"reverb room above", AudioKit::kDSPTypeSFXReverb, 1, 500.0f, 0.0f},
    };
    KitRenderFixture render;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AudioKit::DSP* dsp = nullptr;
        ASSERT_EQ(render.system->createDSPByType(row.type, &dsp), AudioKit::kOK);
        // Clamping is no error: the call succeeds even when it stores another value than the one
        // given.
        EXPECT_EQ(dsp->setParameter(row.index, row.value), AudioKit::kOK);
        // No row expects -1, so a getParameter that wrote nothing would show.
        float stored = -1.0f;
        EXPECT_EQ(dsp->getParameter(row.index, &stored), AudioKit::kOK);
        EXPECT_EQ(stored, row.stored);
        // An index past the parameters is refused, unlike a value out of range.
        EXPECT_EQ(dsp->setParameter(16, 1.0f), AudioKit::kErrInvalidParam);
        // One fixture serves all rows, so each effect is released before the next is created.
        dsp->release();
    }
    AudioKit::DSP* dsp = nullptr;
    // A type the kit doesn't offer gives an error and leaves the pointer null.
    EXPECT_EQ(render.system->createDSPByType(AudioKit::kDSPTypeOscillator, &dsp), AudioKit::kErrUnsupported);
    EXPECT_EQ(dsp, nullptr);
}

// A click through the echo comes back every delay, each time by the decay ratio, under the wet mix.
TEST(AudioKitEffect, EchoRepeatsAClickEveryDelay)
{
    KitRenderFixture render;
    AudioKit::DSP* echo = nullptr;
    ASSERT_EQ(render.system->createDSPByType(AudioKit::kDSPTypeEcho, &echo), AudioKit::kOK);
    echo->setParameter(0, 10.0f); // 441 frames
    echo->setParameter(1, 0.5f);
    // The click itself passes at full level, while its echoes are scaled by 0.5.
    echo->setParameter(3, 1.0f);
    echo->setParameter(4, 0.5f);
    AudioKit::ChannelGroup* master = nullptr;
    render.system->getMasterChannelGroup(&master);
    ASSERT_EQ(master->addDSP(echo), AudioKit::kOK);
    // The sound lasts 64 frames, less than the delay of 441, so the echoes must come from the
    // effect after its source has ended.
    std::vector<float> click(64, 0.0f);
    click[0] = 0.8f;
    render.Play(render.MakeSound(EncodeWav(click, 1, KitRenderFixture::kRate, 0)));
    render.MixTo(2048);
    const AudioTestSignals::WavFile capture = render.Finish();
    ExpectKitChannel(
        capture, 0, 0, 2048,
        [](size_t n)
        {
            if (n == 0)
                return 0.8;
            if (n % 441 != 0)
                return 0.0;
            // The first echo has only the wet level and each later one is halved again: 0.4 at
            // frame 441, 0.2 at 882, 0.1 at 1323 and 0.05 at 1764.
            return 0.5 * 0.8 * std::pow(0.5, static_cast<double>(n / 441 - 1));
        },
        1e-6);
}

TEST(AudioKitEffect, ReverbPresetsAndErrorTexts)
{
    const AudioKit::ReverbProperties* generic = AudioKit::GetReverbPreset(1);
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(generic->room, -1000);
    EXPECT_EQ(generic->roomHF, -100);
    EXPECT_EQ(generic->roomLF, 0);
    EXPECT_FLOAT_EQ(generic->decayTime, 1.49f);
    EXPECT_FLOAT_EQ(generic->decayHFRatio, 0.83f);
    EXPECT_EQ(generic->reflections, -2602);
    EXPECT_EQ(generic->reverb, 200);
    EXPECT_FLOAT_EQ(generic->reverbDelay, 0.011f);
    EXPECT_FLOAT_EQ(generic->hfReference, 5000.0f);
    EXPECT_FLOAT_EQ(generic->lfReference, 250.0f);
    EXPECT_FLOAT_EQ(generic->diffusion, 100.0f);
    EXPECT_FLOAT_EQ(generic->density, 100.0f);
    // Presets run from 0 to 26; an index on either side of that gives null.
    EXPECT_NE(AudioKit::GetReverbPreset(0), nullptr);
    EXPECT_NE(AudioKit::GetReverbPreset(26), nullptr);
    EXPECT_EQ(AudioKit::GetReverbPreset(27), nullptr);
    EXPECT_EQ(AudioKit::GetReverbPreset(-1), nullptr);

    // Codes 0 to 95 must have a text that isn't empty; numbers beyond either end share one
    // fallback.
    EXPECT_STREQ(AudioKit::ResultString(96), "Unknown error.");
    EXPECT_STREQ(AudioKit::ResultString(-3), "Unknown error.");
    for (int code = 0; code <= 95; ++code)
        EXPECT_GT(std::strlen(AudioKit::ResultString(code)), 0u) << code;
}
