// Mixing one 1,024-frame block of 32 looping 3D voices (resampled at their own pitches, panned,
// attenuated by a rolloff callback) through a low-pass on the master group. The limit in the same
// run is the block's real-time length: "vs_realtime" is the mixing time as a fraction of it (the
// output must stay well under 1, aim below 0.05).

#include "Platform/AudioKit/AudioKit.h"
#include "tests/Support/AudioTestSignals.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace
{
constexpr int kMixBenchRate = 44100;
constexpr uint32_t kMixBenchBlock = 1024;

// A clock that moves only when the benchmark writes to it, so the amount of audio due depends on
// the iteration count and not on how fast the machine runs.
struct MixBenchClock
{
    double seconds = 0.0;
    static double Read(void* self) { return static_cast<MixBenchClock*>(self)->seconds; }
};

// Full volume up to distance 1, then the inverse of the distance: 4 gives 0.25. The first branch
// also keeps a distance of zero out of the division.
float MixBenchRolloff(AudioKit::Channel, float distance)
{
    return distance <= 1.0f ? 1.0f : 1.0f / distance;
}

void BM_MixVoices3DWithLowPass(benchmark::State& state)
{
    const int voices = static_cast<int>(state.range(0));
    MixBenchClock clock;
    AudioKit::System* system = nullptr;
    AudioKit::System_Create(&system);
    system->setOutput(AudioKit::kOutputNoSound);
    system->setOutputClock(&MixBenchClock::Read, &clock);
    system->setDSPBufferSize(kMixBenchBlock, 4);
    if (system->init(100, AudioKit::kInitNormal, nullptr) != AudioKit::kOK)
    {
        state.SkipWithError("the kit did not start");
        return;
    }
    system->set3DRolloffCallback(&MixBenchRolloff);
    const AudioKit::Vector origin, forward{0, 0, 1}, up{0, 1, 0};
    system->set3DListenerAttributes(0, &origin, &origin, &forward, &up);
    AudioKit::DSP* lowPass = nullptr;
    system->createDSPByType(AudioKit::kDSPTypeLowPass, &lowPass);
    lowPass->setParameter(0, 2000.0f);
    AudioKit::ChannelGroup* master = nullptr;
    system->getMasterChannelGroup(&master);
    master->addDSP(lowPass);

    const std::vector<uint8_t> wav = AudioTestSignals::EncodeWav(
        AudioTestSignals::Sine(330.0, kMixBenchRate, kMixBenchRate, 1, 0.1f), 1, kMixBenchRate, 16);
    AudioKit::CreateSoundExInfo info;
    // The sound is created from a bare pointer, so the size of the encoded data has to travel in
    // this record.
    info.length = static_cast<uint32_t>(wav.size());
    AudioKit::Sound* sound = nullptr;
    system->createSound(reinterpret_cast<const char*>(wav.data()),
                        AudioKit::kModeOpenMemory | AudioKit::kModeSoftware | AudioKit::kMode3D |
                            AudioKit::kMode3DCustomRolloff | AudioKit::kModeLoopNormal,
                        &info, &sound);
    // Each voice starts paused and is released only once its position and frequency are set.
    // Voices lie on a widening spiral at radius 2 + i with their own pitches: voice 0 is at
    // distance 2 with gain 0.5, and voice 31 is at distance 33, playing at about 1.203 times the
    // base rate.
    for (int i = 0; i < voices; ++i)
    {
        AudioKit::Channel channel;
        system->playSound(AudioKit::kChannelFree, sound, true, &channel);
        const float angle = static_cast<float>(i) * 0.7f;
        const AudioKit::Vector position{std::cos(angle) * (2.0f + i), 0.0f, std::sin(angle) * (2.0f + i)};
        channel.set3DAttributes(&position, &origin);
        channel.setFrequency(kMixBenchRate * (0.8f + 0.013f * static_cast<float>(i)));
        channel.setPaused(false);
    }
    uint64_t frames = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        frames += kMixBenchBlock;
        // Computed from the total frame count, so rounding errors do not add up over a long run.
        // The half frame keeps the time clear of a block boundary: after the first step it is
        // 1024.5 / 44100 s, which still truncates to 1,024 frames if the division rounds slightly
        // low.
        clock.seconds = (static_cast<double>(frames) + 0.5) / kMixBenchRate;
        system->update();
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    int playing = 0;
    system->getChannelsPlaying(&playing);
    // The sound loops, so every voice should still be playing. A lower count would mean that the
    // time covers less mixing than the argument claims. The check has to come before the system is
    // released.
    if (playing != voices)
        state.SkipWithError("voices ended early");
    system->release();
    const double blockSeconds = static_cast<double>(kMixBenchBlock) / kMixBenchRate;
    // One block lasts 1024 / 44100 s, about 23.2 ms, so an average update of 1.16 ms gives roughly
    // 0.05.
    state.counters["vs_realtime"] = elapsed / (static_cast<double>(state.iterations()) * blockSeconds);
}
BENCHMARK(BM_MixVoices3DWithLowPass)->Arg(1)->Arg(32)->Arg(100)->Unit(benchmark::kMicrosecond);
} // namespace
