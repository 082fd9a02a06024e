#pragma once
// Where mixed blocks go: an SDL2 device whose callback thread mixes, or a clock-paced sink that
// System::update feeds (discarding the blocks, or writing them to a WAV file).

#include "Platform/AudioKit/AudioKit.h"

#include <cstdint>

namespace AudioKit
{
struct KitSystem;

class KitOutput
{
  public:
    virtual ~KitOutput() = default;
    // Stereo float at the system's rate; the device stays silent until Start.
    virtual Result Open(KitSystem* system) = 0;
    virtual void Start() {}
    // After Close no block is mixed for this output any more.
    virtual void Close() = 0;
    virtual bool IsClockPaced() const = 0;
    // False once the block (or an earlier one) could not be written.
    virtual bool WriteBlock(const float* frames, uint32_t count)
    {
        (void)frames;
        (void)count;
        return true;
    }
};

KitOutput* CreateKitSDLOutput();
KitOutput* CreateKitNoSoundOutput();
KitOutput* CreateKitWavOutput(const char* path);
void DestroyKitOutput(KitOutput* output);
// Output devices SDL2 offers (the default device counts), 0 when its audio does not start.
int CountKitSDLDrivers();
} // namespace AudioKit
