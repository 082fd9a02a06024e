// Sound data from outside (WAV, Ogg Vorbis, or anything) made into a kit sound from memory as a
// sample, a compressed sample and a stream, then played and mixed for a few blocks: bad data must
// give an error, never a crash or a read outside the bytes.
#include "Platform/AudioKit/AudioKit.h"

#include <cstddef>
#include <cstdint>

namespace
{
double s_AudioFuzzClock = 0.0;

double ReadAudioFuzzClock(void*)
{
    return s_AudioFuzzClock;
}

AudioKit::System* AudioFuzzSystem()
{
    static AudioKit::System* s_System = []
    {
        AudioKit::System* system = nullptr;
        AudioKit::System_Create(&system);
        system->setOutput(AudioKit::kOutputNoSound);
        system->setOutputClock(&ReadAudioFuzzClock, nullptr);
        system->setDSPBufferSize(256, 4);
        system->init(8, AudioKit::kInitNormal, nullptr);
        return system;
    }();
    return s_System;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AudioKit::System* system = AudioFuzzSystem();
    const uint32_t modes[3] = {AudioKit::kModeCreateSample, AudioKit::kModeCreateCompressedSample,
                               AudioKit::kModeCreateStream};
    for (uint32_t mode : modes)
    {
        AudioKit::CreateSoundExInfo info;
        info.length = static_cast<uint32_t>(size);
        AudioKit::Sound* sound = nullptr;
        if (system->createSound(reinterpret_cast<const char*>(data),
                                AudioKit::kModeOpenMemory | AudioKit::kModeSoftware | AudioKit::kMode2D |
                                    AudioKit::kModeLoopNormal | mode,
                                &info, &sound) != AudioKit::kOK)
            continue;
        AudioKit::Channel channel;
        system->playSound(AudioKit::kChannelFree, sound, false, &channel);
        channel.setFrequency(30000.0f);
        for (int block = 0; block < 4; ++block)
        {
            s_AudioFuzzClock += 256.0 / 44100.0;
            system->update();
        }
        void *part1 = nullptr, *part2 = nullptr;
        uint32_t length1 = 0, length2 = 0;
        if (sound->lock(0, 4096, &part1, &part2, &length1, &length2) == AudioKit::kOK)
            sound->unlock(part1, part2, length1, length2);
        sound->release();
    }
    return 0;
}
