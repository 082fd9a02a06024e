// MPEG audio and tracker modules through the kit's decoders, from data the tests make: their
// length, what they play (a tone's level and pitch, a module's note and the silence after it),
// the same frames from a stream as from a sample, and the damaged data refused.
#include "tests/AudioKit/KitRenderFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using AudioTestSignals::ChannelRms;
using AudioTestSignals::EncodeMpegAudio;
using AudioTestSignals::MakeTrackerModule;
using AudioTestSignals::Sine;

namespace
{
// The mode chooses between sample, stream and compressed sample. The result goes back unchecked,
// so the same helper serves data that must load and data that must be refused.
AudioKit::Result CreateCompressedTestSound(AudioKit::System* system, const std::vector<uint8_t>& bytes,
                                           uint32_t mode, AudioKit::SoundType suggested,
                                           AudioKit::Sound** sound)
{
    AudioKit::CreateSoundExInfo info;
    // The data pointer carries no size, so the byte count has to travel in the info structure.
    info.length = static_cast<uint32_t>(bytes.size());
    info.suggestedSoundType = suggested;
    return system->createSound(reinterpret_cast<const char*>(bytes.data()),
                               AudioKit::kModeOpenMemory | AudioKit::kModeSoftware | AudioKit::kMode2D | mode,
                               &info, sound);
}

// Sign changes of one channel over frames [first, first + count).
int ZeroCrossings(const std::vector<float>& samples, int channels, int channel, size_t first, size_t count)
{
    // Each frame is compared with the one before it, so count frames give count - 1 comparisons
    // and a count of 0 or 1 gives no crossings. Zero counts as positive, so pure silence also
    // gives none. The caller must keep first + count within the frames captured.
    int crossings = 0;
    for (size_t i = first + 1; i < first + count; ++i)
        crossings +=
            (samples[(i - 1) * channels + channel] < 0.0f) != (samples[i * channels + channel] < 0.0f);
    return crossings;
}

// What one playback gave. When the sound can't be created the defaults stay: unknown type, zero
// length and no samples.
struct CompressedPlay
{
    AudioKit::SoundType type = AudioKit::kSoundTypeUnknown;
    unsigned lengthFrames = 0;
    AudioTestSignals::WavFile capture;
};

// Opens the bytes in a fresh fixture, notes the type and length the kit reports, then plays the
// sound once and returns the capture.
CompressedPlay PlayCompressed(const std::vector<uint8_t>& bytes, uint32_t mode, AudioKit::SoundType suggested,
                              uint64_t frames)
{
    CompressedPlay played;
    KitRenderFixture render;
    AudioKit::Sound* sound = nullptr;
    EXPECT_EQ(CreateCompressedTestSound(render.system, bytes, mode, suggested, &sound), AudioKit::kOK);
    // The failure is already recorded by the check above; returning here avoids calls through a
    // null sound. Callers then stop at their own check of the sample count.
    if (sound == nullptr)
        return played;
    AudioKit::SoundFormat format;
    int channels = 0, bits = 0;
    sound->getFormat(&played.type, &format, &channels, &bits);
    sound->getLength(&played.lengthFrames, AudioKit::kTimeUnitPCM);
    // Without looping the sound ends once, which the callers' checks for silence after the end
    // depend on.
    sound->setMode(AudioKit::kModeLoopOff);
    render.Play(sound);
    // Mixed in whole blocks: a block more than asked.
    render.MixTo(frames + 2048);
    played.capture = render.Finish();
    return played;
}
} // namespace

// One second of a stereo 440 Hz tone at amplitude 0.5 is encoded once, then opened in three ways.
TEST(AudioKitCompressedSound, MpegAudioPlaysItsToneAsASampleAndAsAStream)
{
    const int rate = KitRenderFixture::kRate;
    const std::vector<float> tone = Sine(440.0, rate, rate, 2, 0.5f);
    const std::vector<uint8_t> mpeg = EncodeMpegAudio(tone, 2, rate);
    ASSERT_GT(mpeg.size(), 1000u);
    const struct
    {
        const char* name;
        uint32_t mode;
        AudioKit::SoundType suggested;
    } rows[] = {
        {"sample, found by its frames", AudioKit::kModeCreateSample, AudioKit::kSoundTypeUnknown},
        {"stream, asked for as MPEG", AudioKit::kModeCreateStream, AudioKit::kSoundTypeMPEG},
        {"compressed sample", AudioKit::kModeCreateCompressedSample, AudioKit::kSoundTypeMPEG},
    };
    // Holds the output of the first row, which the later rows must match exactly, sample for
    // sample.
    std::vector<float> first;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Two seconds are asked for a tone of one, so the capture also holds the silence after it.
        const CompressedPlay played = PlayCompressed(mpeg, row.mode, row.suggested, 2 * rate);
        EXPECT_EQ(played.type, AudioKit::kSoundTypeMPEG);
        // Whole frames of 1152, with the encoder's delay before the tone.
        EXPECT_GE(played.lengthFrames, unsigned(rate));
        // The encoder may add less than three frames of 1152 to the length, 3456 samples per
        // channel.
        EXPECT_LT(played.lengthFrames, unsigned(rate + 3 * 1152));
        const std::vector<float>& out = played.capture.samples;
        // The samples are interleaved, two per frame. This must stop the test on a short capture,
        // as the checks below index into it.
        ASSERT_GE(out.size(), size_t(2 * rate) * 2);
        // The tone's middle: its level and pitch; after its end, silence.
        EXPECT_NEAR(ChannelRms(out, 2, 0, rate / 4, rate / 2), 0.5 / std::sqrt(2.0), 0.03);
        // Half a second at 440 Hz holds 220 cycles with two sign changes each, so 440. The pitch
        // is read from the right channel and the level from the left, so both are covered.
        EXPECT_NEAR(ZeroCrossings(out, 2, 1, rate / 4, rate / 2), 440, 4);
        // The window opens four frames of 1152 past the tone's second, beyond the longest length
        // accepted above.
        EXPECT_LT(ChannelRms(out, 2, 0, rate + 4 * 1152, rate / 2), 1e-4);
        if (first.empty())
            first = out;
        else
            EXPECT_EQ(out, first) << "every way of playing it decodes the same frames";
    }
}

TEST(AudioKitCompressedSound, ATrackerModulePlaysItsNoteThenEnds)
{
    const int rate = KitRenderFixture::kRate;
    // Eight rows of 0.12 s, the note cut after four.
    const std::vector<uint8_t> module = MakeTrackerModule(4, 8);
    // The unknown type makes the kit recognise the module from its data; the other names the
    // format.
    for (AudioKit::SoundType suggested : {AudioKit::kSoundTypeUnknown, AudioKit::kSoundTypeMOD})
    {
        SCOPED_TRACE(suggested);
        const CompressedPlay played =
            PlayCompressed(module, AudioKit::kModeCreateStream, suggested, 2 * rate);
        EXPECT_EQ(played.type, AudioKit::kSoundTypeMOD);
        // Eight rows of 0.12 s make 0.96 s.
        EXPECT_NEAR(double(played.lengthFrames) / rate, 0.96, 0.01);
        const std::vector<float>& out = played.capture.samples;
        ASSERT_GE(out.size(), size_t(2 * rate) * 2);
        // From 0.05 s to 0.30 s, well inside the note, which lasts four rows or 0.48 s.
        EXPECT_GT(ChannelRms(out, 2, 0, rate / 20, rate / 4), 0.02) << "the note";
        // From 0.60 s to 0.85 s: after the cut at 0.48 s, but with the song still running until
        // 0.96 s.
        EXPECT_LT(ChannelRms(out, 2, 0, rate * 6 / 10, rate / 4), 1e-4) << "cut";
        // From 1.1 s to 1.6 s, past the end of the song; a module that started over would sound
        // here.
        EXPECT_LT(ChannelRms(out, 2, 0, rate * 11 / 10, rate / 2), 1e-4) << "the song is over";
    }
}

TEST(AudioKitCompressedSound, DamagedDataIsRefused)
{
    const int rate = KitRenderFixture::kRate;
    const std::vector<uint8_t> mpeg = EncodeMpegAudio(Sine(440.0, 4096, rate, 1, 0.5f), 1, rate);
    // Must hold at least 600 bytes, because a row below copies that many from its start.
    const std::vector<uint8_t> module = MakeTrackerModule(4, 8);
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        AudioKit::SoundType suggested;
        AudioKit::Result result;
    } rows[] = {
        {"noise asked for as MPEG", std::vector<uint8_t>(4096, 0x42), AudioKit::kSoundTypeMPEG,
         AudioKit::kErrFileBad},
        {"noise asked for as a module", std::vector<uint8_t>(4096, 0x42), AudioKit::kSoundTypeXM,
         AudioKit::kErrFileBad},
        {"a module cut inside its header", std::vector<uint8_t>(module.begin(), module.begin() + 600),
         AudioKit::kSoundTypeMOD, AudioKit::kErrFileBad},
        {"MPEG frames cut to a few bytes", std::vector<uint8_t>(mpeg.begin(), mpeg.begin() + 6),
         AudioKit::kSoundTypeMPEG, AudioKit::kErrFileBad},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        KitRenderFixture render;
        // Starts as a non-null marker that is never followed, so the null check below proves that
        // a refused createSound clears the caller's pointer.
        AudioKit::Sound* sound = reinterpret_cast<AudioKit::Sound*>(1);
        EXPECT_EQ(CreateCompressedTestSound(render.system, row.bytes, AudioKit::kModeCreateSample,
                                            row.suggested, &sound),
                  row.result);
        EXPECT_EQ(sound, nullptr);
    }
}
