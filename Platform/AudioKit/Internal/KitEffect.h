#pragma once
// The built-in DSP effects. Each processes interleaved float frames of 1-8 channels in place
// order (in and out may be the same buffer) and keeps its state (delay lines, filter memories)
// per channel. Parameters are stored clamped to their ranges; parameter changes and processing
// happen under the system's lock.
//
//   low-pass (3), high-pass (5): 0 cutoff Hz 10..22000 (5000), 1 resonance 1..10 (1; 1 is flat)
//   echo (6): 0 delay ms 10..5000 (500), 1 decay ratio 0..1 (0.5), 2 maximum channels 0..16 (0),
//             3 dry mix 0..1 (1), 4 wet mix 0..1 (1)
//   distortion (8): 0 level 0..1 (0.5)
//   chorus (12): 0 dry mix, 1-3 wet mix of the three taps 0..1 (0.5 each), 4 delay ms 0.1..100 (40),
//                5 rate Hz 0..20 (0.8), 6 depth 0..1 (0.03)
//   SFX reverb (17): 0 dry level mB -10000..0 (0), 1 room mB -10000..0 (-10000), 2 room HF mB
//                -10000..0 (0), 3 decay time s 0.1..20 (1), 4 decay HF ratio 0.1..2 (0.5),
//                5 reflections mB -10000..1000 (-10000), 6 reflections delay s 0..0.3 (0.02),
//                7 reverb mB -10000..2000 (0), 8 reverb delay s 0..0.1 (0.04), 9 diffusion %
//                0..100 (100), 10 density % 0..100 (100), 11 HF reference Hz 20..20000 (5000),
//                12 room LF mB -10000..0 (0), 13 LF reference Hz 20..20000 (250)

#include "Platform/AudioKit/AudioKit.h"

#include <cstdint>

namespace AudioKit
{
struct KitParameterRange
{
    float minimum;
    float maximum;
    float defaultValue;
};

constexpr int kKitMaxChannels = 8;
constexpr int kKitMaxParameters = 16;

// The type's parameter table, or null (count 0) for a type without built-in effect.
const KitParameterRange* GetKitEffectParameters(DSPType type, int* count);
// The value clamped to the range; not a number gives the minimum.
float ClampKitParameter(const KitParameterRange& range, float value);

class KitEffect
{
  public:
    virtual ~KitEffect() = default;
    virtual void SetParameter(int index, float value) = 0;
    virtual void Process(const float* in, float* out, uint32_t frames, int channels) = 0;
};

// Null for a type without effect, or when memory ran out. The parameters start at their defaults.
KitEffect* CreateKitEffect(DSPType type, float sampleRate);
void DestroyKitEffect(KitEffect* effect);

// Effect constructors of each kind, used by CreateKitEffect.
KitEffect* CreateKitBiquadEffect(bool highPass, float sampleRate);
KitEffect* CreateKitEchoEffect(float sampleRate);
KitEffect* CreateKitChorusEffect(float sampleRate);
KitEffect* CreateKitDistortionEffect();
KitEffect* CreateKitSFXReverbEffect(float sampleRate);

// Millibels to a linear gain.
float KitMillibelsToGain(float millibels);
} // namespace AudioKit
