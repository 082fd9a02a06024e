#include "tests/AudioKit/KitRenderFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using AudioTestSignals::EncodeOggVorbis;
using AudioTestSignals::EncodeWav;
using AudioTestSignals::Sine;

namespace
{
constexpr double kReferenceMinDistance = 1.0;
constexpr double kReferenceRolloffScale = 1.0;

// The logarithmic rolloff: full gain inside the minimum distance, then min / (min + scale (d - min)).
double ReferenceLogRolloff(double distance)
{
    if (distance <= kReferenceMinDistance)
        return 1.0;
    return kReferenceMinDistance /
           (kReferenceMinDistance + kReferenceRolloffScale * (distance - kReferenceMinDistance));
}

float ReferenceMixRolloff(AudioKit::Channel, float distance)
{
    return static_cast<float>(ReferenceLogRolloff(distance));
}

// Linear interpolation at a fractional frame of a mono clip, silent past its end.
double ReferenceResample(const std::vector<float>& clip, double position)
{
    const size_t index = static_cast<size_t>(position);
    if (index >= clip.size())
        return 0.0;
    const double next = index + 1 < clip.size() ? clip[index + 1] : 0.0;
    const double fraction = position - static_cast<double>(index);
    return clip[index] + fraction * (next - clip[index]);
}
} // namespace

// Three seconds mixed by the kit against a plain per-sample mix in double precision of the same
// decoded inputs: a looping Ogg Vorbis stream at half volume, a 3D one-shot on the right
// attenuated by the logarithmic rolloff, a clip of half the output rate (resampled) and a clip
// scheduled to start at exactly one second on the DSP clock.
TEST(AudioKitReferenceMix, KitMixMatchesTheOfflineReference)
{
    const int rate = KitRenderFixture::kRate;
    const uint32_t total = 3 * rate;
    const uint32_t scheduledStart = rate;

    const std::vector<float> music = Sine(220.0, 20000, rate, 1, 0.6f);
    const std::vector<uint8_t> musicOgg = EncodeOggVorbis(music, 1, rate);
    const std::vector<float> musicDecoded = AudioTestSignals::DecodeOggVorbis(musicOgg);
    ASSERT_EQ(musicDecoded.size(), music.size());
    const std::vector<float> shot = Sine(880.0, 30000, rate, 1, 0.7f, 0.4);
    const std::vector<float> slow = Sine(300.0, 8000, rate / 2, 1, 0.3f, 1.0);
    const std::vector<float> scheduled = AudioTestSignals::Noise(10000, 1, 0.4f, 7);
    const AudioKit::Vector shotPosition{10.0f, 0.0f, 0.0f};

    KitRenderFixture render;
    ASSERT_EQ(render.system->set3DRolloffCallback(&ReferenceMixRolloff), AudioKit::kOK);
    const AudioKit::Vector origin, forward{0, 0, 1}, up{0, 1, 0};
    render.system->set3DListenerAttributes(0, &origin, &origin, &forward, &up);

    AudioKit::CreateSoundExInfo info;
    info.length = static_cast<uint32_t>(musicOgg.size());
    AudioKit::Sound* musicSound = nullptr;
    ASSERT_EQ(render.system->createSound(reinterpret_cast<const char*>(musicOgg.data()),
                                         AudioKit::kModeOpenMemory | AudioKit::kModeCreateStream |
                                             AudioKit::kModeSoftware | AudioKit::kMode2D |
                                             AudioKit::kModeLoopNormal,
                                         &info, &musicSound),
              AudioKit::kOK);
    AudioKit::Channel musicChannel = render.Play(musicSound, true);
    musicChannel.setVolume(0.5f);
    musicChannel.setPaused(false);

    AudioKit::Channel shotChannel = render.Play(
        render.MakeSound(EncodeWav(shot, 1, rate, 0), AudioKit::kMode3D | AudioKit::kMode3DCustomRolloff),
        true);
    shotChannel.set3DAttributes(&shotPosition, &origin);
    shotChannel.setPaused(false);

    render.Play(render.MakeSound(EncodeWav(slow, 1, rate / 2, 0)));

    AudioKit::Channel scheduledChannel =
        render.Play(render.MakeSound(EncodeWav(scheduled, 1, rate, 0)), true);
    ASSERT_EQ(scheduledChannel.setDelay(AudioKit::kDelayDSPClockStart, 0, scheduledStart), AudioKit::kOK);
    scheduledChannel.setPaused(false);

    for (uint32_t at = 4096; at < total + 4096; at += 4096)
        render.MixTo(at);
    const AudioTestSignals::WavFile capture = render.Finish();
    ASSERT_GE(capture.samples.size(), static_cast<size_t>(total) * 2);

    const double shotGain = ReferenceLogRolloff(10.0);
    double largest = 0.0;
    size_t worstFrame = 0;
    for (uint32_t n = 0; n < total; ++n)
    {
        const double centre =
            0.5 * musicDecoded[n % musicDecoded.size()] + ReferenceResample(slow, n * 0.5) +
            (n >= scheduledStart && n - scheduledStart < scheduled.size() ? scheduled[n - scheduledStart]
                                                                          : 0.0);
        const double right = n < shot.size() ? shotGain * shot[n] : 0.0;
        const double errors[2] = {std::abs(capture.samples[n * 2] - centre),
                                  std::abs(capture.samples[n * 2 + 1] - (centre + right))};
        for (double error : errors)
            if (error > largest)
            {
                largest = error;
                worstFrame = n;
            }
    }
    EXPECT_LE(largest, 1e-5) << "at frame " << worstFrame;
}
