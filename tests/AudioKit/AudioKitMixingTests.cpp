/*
 * Plays generated signals through voices, groups and user DSPs, then compares the captured frames
 * with values computed from the source. Most tests start a voice paused, set it up and then let it
 * run, so that the settings hold from its first frame. MixTo takes the total number of frames to
 * reach, not a number to add, so changes made between two calls fall on a known frame of the
 * capture. Finish hands over the capture, and the expected-value functions receive the frame
 * number within the whole capture. Handles and group links are checked along the way, before the
 * capture is finished.
 */
#include "tests/AudioKit/KitRenderFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using AudioTestSignals::EncodeWav;
using AudioTestSignals::Sine;

namespace
{
// A float WAV of a cosine, so the first frame is not silent.
std::vector<float> KitMixingTone(uint32_t frames, int channels = 1)
{
    // At 44100 Hz a tone of 441 Hz repeats every 100 frames. The quarter-turn phase makes it start
    // at its peak of 0.5, so a late or early start shows at once.
    return Sine(441.0, frames, KitRenderFixture::kRate, channels, 0.5f, M_PI / 2);
}

// Written by the rolloff callback and read by the test after mixing; -1 means the callback hasn't
// run.
float s_RolloffDistance = -1.0f;

// Ignores the distance when choosing the gain, so the expected level is a plain 0.25, and records
// it for the test.
float QuarterRolloff(AudioKit::Channel, float distance)
{
    s_RolloffDistance = distance;
    return 0.25f;
}

// The length counts frames, so the loop covers length times channels interleaved samples. It uses
// the input's channel count for both buffers and so needs an output at least as wide.
AudioKit::Result NegatingRead(AudioKit::DSPState*, float* in, float* out, uint32_t length, int inChannels,
                              int)
{
    for (uint32_t i = 0; i < length * static_cast<uint32_t>(inChannels); ++i)
        out[i] = -in[i];
    return AudioKit::kOK;
}

// Succeeds without touching the output; the chain is then expected to pass its input on unchanged.
AudioKit::Result SilentRead(AudioKit::DSPState*, float*, float*, uint32_t, int, int)
{
    return AudioKit::kOK;
}

// A generator: it ignores the input and fills the block by the output's channel count.
AudioKit::Result ConstantRead(AudioKit::DSPState*, float*, float* out, uint32_t length, int, int outChannels)
{
    for (uint32_t i = 0; i < length * static_cast<uint32_t>(outChannels); ++i)
        out[i] = 0.5f;
    return AudioKit::kOK;
}
} // namespace

TEST(AudioKitMixing, VolumeAndPanScaleEachSide)
{
    struct Row
    {
        const char* name;
        float volume;
        float pan;
        float left;
        float right;
    };
    // Pan lowers the side it moves away from and leaves the other at the set volume. For half
    // left, the left side keeps 0.8 and the right gets 0.8 * (1 - 0.5) = 0.4.
    const Row rows[] = {
        {"centre", 1.0f, 0.0f, 1.0f, 1.0f},
        {"half volume", 0.5f, 0.0f, 0.5f, 0.5f},
        {"hard right", 1.0f, 1.0f, 0.0f, 1.0f},
        {"half left", 0.8f, -0.5f, 0.8f, 0.4f},
    };
    const std::vector<float> tone = KitMixingTone(4096);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        KitRenderFixture render;
        // Started paused: otherwise the first frames could be mixed before volume and pan are set.
        AudioKit::Channel channel =
            render.Play(render.MakeSound(EncodeWav(tone, 1, KitRenderFixture::kRate, 0)), true);
        EXPECT_EQ(channel.setVolume(row.volume), AudioKit::kOK);
        EXPECT_EQ(channel.setPan(row.pan), AudioKit::kOK);
        EXPECT_EQ(channel.setPaused(false), AudioKit::kOK);
        render.MixTo(4096);
        const AudioTestSignals::WavFile capture = render.Finish();
        EXPECT_EQ(capture.rate, KitRenderFixture::kRate);
        EXPECT_EQ(capture.channels, 2);
        ExpectKitChannel(
            capture, 0, 0, 4096, [&](size_t n) { return tone[n] * row.left; }, 1e-6);
        ExpectKitChannel(
            capture, 1, 0, 4096, [&](size_t n) { return tone[n] * row.right; }, 1e-6);
    }
}

TEST(AudioKitMixing, NestedGroupVolumesMultiply)
{
    KitRenderFixture render;
    const std::vector<float> tone = KitMixingTone(2048, 2);
    AudioKit::ChannelGroup* outer = nullptr;
    AudioKit::ChannelGroup* inner = nullptr;
    AudioKit::ChannelGroup* master = nullptr;
    ASSERT_EQ(render.system->createChannelGroup("outer", &outer), AudioKit::kOK);
    ASSERT_EQ(render.system->createChannelGroup("inner", &inner), AudioKit::kOK);
    ASSERT_EQ(render.system->getMasterChannelGroup(&master), AudioKit::kOK);
    // The link is made first, because the refusal below depends on it: inner already hangs under
    // outer, so the reverse link would close a loop.
    EXPECT_EQ(outer->addGroup(inner), AudioKit::kOK);
    EXPECT_EQ(inner->addGroup(outer), AudioKit::kErrInvalidParam) << "no loops";
    // The master is the root of the groups and can't be put under another one.
    EXPECT_EQ(outer->addGroup(master), AudioKit::kErrInvalidParam);
    outer->setVolume(0.5f);
    inner->setVolume(0.25f);
    AudioKit::Channel channel =
        render.Play(render.MakeSound(EncodeWav(tone, 2, KitRenderFixture::kRate, 0)), true);
    // The voice joins only the inner group; the outer volume reaches it through the nesting,
    // giving 0.5 * 0.25 = 0.125.
    EXPECT_EQ(channel.setChannelGroup(inner), AudioKit::kOK);
    channel.setPaused(false);
    render.MixTo(2048);
    const AudioTestSignals::WavFile capture = render.Finish();
    ExpectKitChannel(
        capture, 0, 0, 2048, [&](size_t n) { return tone[n * 2] * 0.125; }, 1e-6);
}

TEST(AudioKitMixing, ThreeDChannelsTakeTheRolloffCallbackAndPanTowardsTheSource)
{
    KitRenderFixture render;
    ASSERT_EQ(render.system->set3DRolloffCallback(&QuarterRolloff), AudioKit::kOK);
    // The listener sits at the origin looking along +z with +y up, and the kit is expected to
    // place +x on its right.
    const AudioKit::Vector origin, forward{0, 0, 1}, up{0, 1, 0};
    render.system->set3DListenerAttributes(0, &origin, &origin, &forward, &up);
    const std::vector<float> tone = KitMixingTone(2048);
    AudioKit::Sound* sound = render.MakeSound(EncodeWav(tone, 1, KitRenderFixture::kRate, 0),
                                              AudioKit::kMode3D | AudioKit::kMode3DCustomRolloff);
    AudioKit::Channel channel = render.Play(sound, true);
    // Five units straight along +x, so the distance handed to the callback is 5 and the whole
    // sound belongs on the right side.
    const AudioKit::Vector right{5, 0, 0};
    EXPECT_EQ(channel.set3DAttributes(&right, &origin), AudioKit::kOK);
    channel.setPaused(false);
    render.MixTo(2048);
    EXPECT_FLOAT_EQ(s_RolloffDistance, 5.0f);
    const AudioTestSignals::WavFile capture = render.Finish();
    // Nothing may reach the left side, while the right gets the tone at the callback's 0.25.
    ExpectKitChannel(
        capture, 0, 0, 2048, [](size_t) { return 0.0; }, 1e-7);
    ExpectKitChannel(
        capture, 1, 0, 2048, [&](size_t n) { return tone[n] * 0.25; }, 1e-6);
}

TEST(AudioKitMixing, DelayedStartAndEndFallOnExactFrames)
{
    KitRenderFixture render;
    const std::vector<float> tone = KitMixingTone(8192);
    AudioKit::Channel channel =
        render.Play(render.MakeSound(EncodeWav(tone, 1, KitRenderFixture::kRate, 0)), true);
    // The clock value is 64 bits wide, passed as a high and a low half. It counts output frames
    // from the start of the render, so 3000 is also a frame of the capture.
    EXPECT_EQ(channel.setDelay(AudioKit::kDelayDSPClockStart, 0, 3000), AudioKit::kOK);
    EXPECT_EQ(channel.setDelay(AudioKit::kDelayDSPClockEnd, 0, 6500), AudioKit::kOK);
    // Both start with values that differ from the expected ones, so getDelay must write the two
    // halves.
    uint32_t high = 1, low = 0;
    EXPECT_EQ(channel.getDelay(AudioKit::kDelayDSPClockStart, &high, &low), AudioKit::kOK);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(low, 3000u);
    channel.setPaused(false);
    render.MixTo(8192);
    bool playing = true;
    EXPECT_EQ(channel.isPlaying(&playing), AudioKit::kErrInvalidHandle) << "the end clock stopped it";
    const AudioTestSignals::WavFile capture = render.Finish();
    ExpectKitChannel(
        capture, 0, 0, 3000, [](size_t) { return 0.0; }, 0.0);
    // The tone starts from its own first frame at 3000, not from where it would have been. It
    // lasts until the end clock: 6500 - 3000 = 3500 frames.
    ExpectKitChannel(
        capture, 0, 3000, 3500, [&](size_t n) { return tone[n - 3000]; }, 1e-6);
    // The remaining 8192 - 6500 = 1692 frames must be exactly zero, although the tone itself has
    // more to play.
    ExpectKitChannel(
        capture, 0, 6500, 1692, [](size_t) { return 0.0; }, 0.0);
}

TEST(AudioKitMixing, PausedChannelsHoldTheirPlace)
{
    KitRenderFixture render;
    const std::vector<float> tone = KitMixingTone(8192);
    AudioKit::Channel channel = render.Play(render.MakeSound(EncodeWav(tone, 1, KitRenderFixture::kRate, 0)));
    render.MixTo(1024);
    channel.setPaused(true);
    // Runs 2048 frames with the voice paused; the output goes on while the source position stands
    // still.
    render.MixTo(3072);
    channel.setPaused(false);
    render.MixTo(5120);
    const AudioTestSignals::WavFile capture = render.Finish();
    ExpectKitChannel(
        capture, 0, 0, 1024, [&](size_t n) { return tone[n]; }, 1e-6);
    ExpectKitChannel(
        capture, 0, 1024, 2048, [](size_t) { return 0.0; }, 0.0);
    // Output frame 3072 continues at source frame 1024, the place where the pause began. Had the
    // source run on, the tone would be about half a period off, as 2048 frames are 20 periods and
    // 48 frames.
    ExpectKitChannel(
        capture, 0, 3072, 2048, [&](size_t n) { return tone[n - 2048]; }, 1e-6);
}

TEST(AudioKitMixing, LoopingWrapsAndOneShotsEndTheirHandles)
{
    KitRenderFixture render;
    const std::vector<float> tone = KitMixingTone(1000);
    AudioKit::Sound* sound = render.MakeSound(EncodeWav(tone, 1, KitRenderFixture::kRate, 0));
    AudioKit::Channel looping = render.Play(sound, true);
    // The loop mode is set on the voice, not on the sound, so the second voice of the same sound
    // still ends after its 1000 frames.
    EXPECT_EQ(looping.setMode(AudioKit::kModeLoopNormal), AudioKit::kOK);
    // One voice goes hard left and the other hard right, so each can be checked alone in its own
    // channel.
    looping.setPan(-1.0f);
    looping.setPaused(false);
    AudioKit::Channel once = render.Play(sound, true);
    once.setPan(1.0f);
    once.setPaused(false);
    render.MixTo(4096);
    bool playing = false;
    EXPECT_EQ(looping.isPlaying(&playing), AudioKit::kOK);
    EXPECT_TRUE(playing);
    EXPECT_EQ(once.isPlaying(&playing), AudioKit::kErrInvalidHandle);
    // Still true from the call before, so this shows that isPlaying writes false even when it
    // refuses the handle.
    EXPECT_FALSE(playing);
    // An ended voice's handle is refused by setters too.
    EXPECT_EQ(once.setVolume(0.5f), AudioKit::kErrInvalidHandle);
    const AudioTestSignals::WavFile capture = render.Finish();
    ExpectKitChannel(
        capture, 0, 0, 4096, [&](size_t n) { return tone[n % 1000]; }, 1e-6);
    ExpectKitChannel(
        capture, 1, 0, 1000, [&](size_t n) { return tone[n]; }, 1e-6);
    ExpectKitChannel(
        capture, 1, 1000, 3096, [](size_t) { return 0.0; }, 0.0);
}

TEST(AudioKitMixing, DoubledFrequencyReadsEverySecondFrame)
{
    KitRenderFixture render;
    const std::vector<float> tone = KitMixingTone(4096);
    AudioKit::Channel channel =
        render.Play(render.MakeSound(EncodeWav(tone, 1, KitRenderFixture::kRate, 0)), true);
    // Twice the sound's own rate moves the source two frames per output frame, so 2048 output
    // frames use up all 4096 of the tone.
    EXPECT_EQ(channel.setFrequency(2.0f * KitRenderFixture::kRate), AudioKit::kOK);
    channel.setPaused(false);
    render.MixTo(2048);
    const AudioTestSignals::WavFile capture = render.Finish();
    ExpectKitChannel(
        capture, 0, 0, 2047, [&](size_t n) { return tone[n * 2]; }, 1e-6);
}

TEST(AudioKitMixing, FreeChannelsAreTakenFromTheLeastImportantVoice)
{
    // Two voices in all, so a third sound has to take one over.
    KitRenderFixture render(2);
    const std::vector<float> tone = KitMixingTone(100000);
    AudioKit::Sound* sound = render.MakeSound(EncodeWav(tone, 1, KitRenderFixture::kRate, 0));
    AudioKit::Channel first = render.Play(sound);
    AudioKit::Channel second = render.Play(sound);
    // A larger number means less important, so this voice becomes the one to lose its place.
    EXPECT_EQ(first.setPriority(200), AudioKit::kOK);
    AudioKit::Channel third = render.Play(sound);
    bool playing = false;
    EXPECT_EQ(first.isPlaying(&playing), AudioKit::kErrInvalidHandle)
        << "the least important voice was taken";
    EXPECT_EQ(second.isPlaying(&playing), AudioKit::kOK);
    EXPECT_EQ(third.isPlaying(&playing), AudioKit::kOK);
    // Zero is the most important priority; with both voices there, the next sound finds none it
    // may take.
    second.setPriority(0);
    third.setPriority(0);
    AudioKit::Channel none;
    EXPECT_EQ(render.system->playSound(AudioKit::kChannelFree, sound, false, &none),
              AudioKit::kErrChannelAlloc);
    // The refused call leaves the handle null, and the count below shows that both voices play on.
    EXPECT_TRUE(none.IsNull());
    int count = 0;
    render.system->getChannelsPlaying(&count);
    EXPECT_EQ(count, 2);
}

TEST(AudioKitMixing, UserDSPsInAChainReplaceOrPassTheBlock)
{
    struct Row
    {
        const char* name;
        AudioKit::DSPReadCallback read;
        bool bypass;
        double factor;
    };
    // The factor is what the tone is multiplied by on its way through the group: -1 when the
    // callback's output is used, 1 when it writes nothing or is bypassed.
    const Row rows[] = {
        {"negation", &NegatingRead, false, -1.0},
        {"writes nothing", &SilentRead, false, 1.0},
        {"bypassed", &NegatingRead, true, 1.0},
    };
    const std::vector<float> tone = KitMixingTone(2048, 2);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        KitRenderFixture render;
        AudioKit::DSPDescription description;
        description.read = row.read;
        AudioKit::DSP* dsp = nullptr;
        ASSERT_EQ(render.system->createDSP(&description, &dsp), AudioKit::kOK);
        AudioKit::ChannelGroup* group = nullptr;
        render.system->createChannelGroup("filtered", &group);
        EXPECT_EQ(group->addDSP(dsp), AudioKit::kOK);
        EXPECT_EQ(group->addDSP(dsp), AudioKit::kErrDSPConnection) << "a DSP sits in one chain";
        // Bypass is set on a DSP already in the chain: it keeps its place, but its callback must
        // have no effect on the block.
        dsp->setBypass(row.bypass);
        AudioKit::Channel channel =
            render.Play(render.MakeSound(EncodeWav(tone, 2, KitRenderFixture::kRate, 0)), true);
        channel.setChannelGroup(group);
        channel.setPaused(false);
        render.MixTo(2048);
        const AudioTestSignals::WavFile capture = render.Finish();
        ExpectKitChannel(
            capture, 0, 0, 2048, [&](size_t n) { return tone[n * 2] * row.factor; }, 1e-6);
        ExpectKitChannel(
            capture, 1, 0, 2048, [&](size_t n) { return tone[n * 2 + 1] * row.factor; }, 1e-6);
    }
}

TEST(AudioKitMixing, PlayedDSPsGenerateUntilRemoved)
{
    KitRenderFixture render;
    AudioKit::DSPDescription description;
    description.read = &ConstantRead;
    AudioKit::DSP* dsp = nullptr;
    ASSERT_EQ(render.system->createDSP(&description, &dsp), AudioKit::kOK);
    AudioKit::Channel channel;
    ASSERT_EQ(render.system->playDSP(AudioKit::kChannelFree, dsp, false, &channel), AudioKit::kOK);
    AudioKit::Channel again;
    // The DSP is already playing on a voice, and a second one is refused just as a second chain
    // is.
    EXPECT_EQ(render.system->playDSP(AudioKit::kChannelFree, dsp, false, &again),
              AudioKit::kErrDSPConnection);
    // Set before any mixing, so it covers the first frame: the constant 0.5 at half volume gives
    // 0.25.
    channel.setVolume(0.5f);
    render.MixTo(1024);
    // Removing the DSP also ends the voice that played it, so its handle is refused from here on.
    EXPECT_EQ(dsp->remove(), AudioKit::kOK);
    bool playing = true;
    EXPECT_EQ(channel.isPlaying(&playing), AudioKit::kErrInvalidHandle);
    // Mixes on after the removal, to show that nothing more is generated.
    render.MixTo(2048);
    const AudioTestSignals::WavFile capture = render.Finish();
    ExpectKitChannel(
        capture, 0, 0, 1024, [](size_t) { return 0.25; }, 1e-7);
    ExpectKitChannel(
        capture, 0, 1024, 1024, [](size_t) { return 0.0; }, 0.0);
}

TEST(AudioKitMixing, ReleasingAGroupMovesItsVoicesToTheMaster)
{
    KitRenderFixture render;
    const std::vector<float> tone = KitMixingTone(2048);
    AudioKit::ChannelGroup* group = nullptr;
    render.system->createChannelGroup("quiet", &group);
    // The voice is silent but still advances through its source, which the last check of this test
    // relies on.
    group->setVolume(0.0f);
    AudioKit::Channel channel =
        render.Play(render.MakeSound(EncodeWav(tone, 1, KitRenderFixture::kRate, 0)), true);
    channel.setChannelGroup(group);
    channel.setPaused(false);
    render.MixTo(1024);
    // The group goes while its voice is playing; the voice must survive and move to the master.
    EXPECT_EQ(group->release(), AudioKit::kOK);
    AudioKit::ChannelGroup* master = nullptr;
    AudioKit::ChannelGroup* now = nullptr;
    render.system->getMasterChannelGroup(&master);
    EXPECT_EQ(channel.getChannelGroup(&now), AudioKit::kOK);
    EXPECT_EQ(now, master);
    // The master itself can't be released.
    EXPECT_EQ(master->release(), AudioKit::kErrBadCommand);
    render.MixTo(2048);
    const AudioTestSignals::WavFile capture = render.Finish();
    ExpectKitChannel(
        capture, 0, 0, 1024, [](size_t) { return 0.0; }, 0.0);
    // The tone is heard from source frame 1024 on, at full level: the voice neither restarted nor
    // kept the released group's volume of zero.
    ExpectKitChannel(
        capture, 0, 1024, 1024, [&](size_t n) { return tone[n]; }, 1e-6);
}
