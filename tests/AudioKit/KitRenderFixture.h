/*
 * Runs the audio system against a clock that the test holds, so how much is mixed depends on the
 * test and not on elapsed time. A test builds the fixture, makes and plays sounds, moves the clock
 * with MixTo and ends with Finish, whose samples ExpectKitChannel then compares. Finish leaves the
 * system pointer null, so members that use the system must not be called after it.
 */
#pragma once
// A kit system that mixes into a WAV file on a clock the test moves: MixTo(n) mixes whole
// blocks until n frames are out, Finish() closes the system and reads the capture back.

#include "Platform/AudioKit/AudioKit.h"
#include "tests/Support/AudioTestSignals.h"
#include "tests/Support/TempFolder.h"

#include <gtest/gtest.h>
#include <vector>

class KitRenderFixture
{
  public:
    static constexpr int kRate = 44100;

    explicit KitRenderFixture(int maxChannels = 32, uint32_t blockLength = 1024)
    {
        EXPECT_EQ(AudioKit::System_Create(&system), AudioKit::kOK);
        EXPECT_EQ(system->setOutput(AudioKit::kOutputWavWriter), AudioKit::kOK);
        EXPECT_EQ(system->setOutputFile(folder.Join("capture.wav").c_str()), AudioKit::kOK);
        EXPECT_EQ(system->setOutputClock(&KitRenderFixture::ReadClock, this), AudioKit::kOK);
        EXPECT_EQ(system->setDSPBufferSize(blockLength, 4), AudioKit::kOK);
        EXPECT_EQ(system->init(maxChannels, AudioKit::kInitNormal, nullptr), AudioKit::kOK);
    }
    ~KitRenderFixture()
    {
        if (system != nullptr)
            system->release();
    }
    KitRenderFixture(const KitRenderFixture&) = delete;
    KitRenderFixture& operator=(const KitRenderFixture&) = delete;

    void MixTo(uint64_t frames)
    {
        // The half frame keeps rounding from losing the last one: 1024 frames become 1024.5 /
        // 44100 seconds, which times the rate still truncates to 1024.
        clock = (static_cast<double>(frames) + 0.5) / kRate;
        EXPECT_EQ(system->update(), AudioKit::kOK);
    }

    uint64_t DSPClock()
    {
        uint32_t high = 0, low = 0;
        system->getDSPClock(&high, &low);
        return (static_cast<uint64_t>(high) << 32) | low;
    }

    AudioTestSignals::WavFile Finish()
    {
        AudioTestSignals::WavFile capture;
        system->release();
        // Null tells the destructor that the system is already released.
        system = nullptr;
        EXPECT_TRUE(AudioTestSignals::ReadWavFile(folder.Join("capture.wav"), capture));
        return capture;
    }

    // A sample from WAV bytes in memory.
    AudioKit::Sound* MakeSound(const std::vector<uint8_t>& bytes, uint32_t extraMode = AudioKit::kMode2D)
    {
        AudioKit::CreateSoundExInfo info;
        // The bytes carry no length of their own through the char pointer, so it travels in the
        // info.
        info.length = static_cast<uint32_t>(bytes.size());
        AudioKit::Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(reinterpret_cast<const char*>(bytes.data()),
                                      AudioKit::kModeOpenMemory | AudioKit::kModeSoftware | extraMode, &info,
                                      &sound),
                  AudioKit::kOK);
        return sound;
    }

    AudioKit::Channel Play(AudioKit::Sound* sound, bool paused = false)
    {
        AudioKit::Channel channel;
        EXPECT_EQ(system->playSound(AudioKit::kChannelFree, sound, paused, &channel), AudioKit::kOK);
        return channel;
    }

    AudioKit::System* system = nullptr;
    // The destructor's body releases the system before members are destroyed, so the folder still
    // exists while the capture is open.
    TempFolder folder;
    double clock = 0.0;

  private:
    // Gets the fixture back from the pointer given to setOutputClock, so the fixture must stay at
    // one address; copying is deleted.
    static double ReadClock(void* self) { return static_cast<KitRenderFixture*>(self)->clock; }
};

// Expects every sample of the channel over [first, first + count) to equal the expectation
// within the tolerance, reporting the first frame that does not.
template <class Expected>
void ExpectKitChannel(const AudioTestSignals::WavFile& capture, int channel, size_t first, size_t count,
                      Expected&& expected, double tolerance)
{
    // Samples are interleaved stereo: frame 10 of channel 1 is at index 21.
    ASSERT_GE(capture.samples.size(), (first + count) * 2);
    for (size_t frame = first; frame < first + count; ++frame)
    {
        const double actual = capture.samples[frame * 2 + channel];
        const double wanted = expected(frame);
        if (std::abs(actual - wanted) > tolerance)
        {
            ADD_FAILURE() << "channel " << channel << " frame " << frame << ": " << actual << " instead of "
                          << wanted;
            return;
        }
    }
}
