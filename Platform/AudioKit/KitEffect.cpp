/*
 * Maps each effect type to its parameter ranges and its factory. Creating an effect builds the
 * object and then sends it the default of every parameter in its table, so it is ready to process
 * when the caller gets it. The tables are matched to the effects by position alone: row n
 * describes the parameter that SetParameter receives as index n.
 */
#include "Platform/AudioKit/Internal/KitEffect.h"

#include "Platform/AudioKit/Internal/KitMemory.h"

#include <cmath>

namespace AudioKit
{
namespace
{
// Each row is minimum, maximum, default. The defaults are applied without clamping, so they must
// lie within their own range.
constexpr KitParameterRange kKitFilterParameters[] = {{10.0f, 22000.0f, 5000.0f}, {1.0f, 10.0f, 1.0f}};
constexpr KitParameterRange kKitEchoParameters[] = {{10.0f, 5000.0f, 500.0f},
                                                    {0.0f, 1.0f, 0.5f},
                                                    {0.0f, 16.0f, 0.0f},
                                                    {0.0f, 1.0f, 1.0f},
                                                    {0.0f, 1.0f, 1.0f}};
constexpr KitParameterRange kKitDistortionParameters[] = {{0.0f, 1.0f, 0.5f}};
constexpr KitParameterRange kKitChorusParameters[] = {
    {0.0f, 1.0f, 0.5f},    {0.0f, 1.0f, 0.5f},  {0.0f, 1.0f, 0.5f}, {0.0f, 1.0f, 0.5f},
    {0.1f, 100.0f, 40.0f}, {0.0f, 20.0f, 0.8f}, {0.0f, 1.0f, 0.03f}};
constexpr KitParameterRange kKitReverbParameters[] = {
    {-10000.0f, 0.0f, 0.0f}, {-10000.0f, 0.0f, -10000.0f}, {-10000.0f, 0.0f, 0.0f},
    {0.1f, 20.0f, 1.0f},     {0.1f, 2.0f, 0.5f},           {-10000.0f, 1000.0f, -10000.0f},
    {0.0f, 0.3f, 0.02f},     {-10000.0f, 2000.0f, 0.0f},   {0.0f, 0.1f, 0.04f},
    {0.0f, 100.0f, 100.0f},  {0.0f, 100.0f, 100.0f},       {20.0f, 20000.0f, 5000.0f},
    {-10000.0f, 0.0f, 0.0f}, {20.0f, 20000.0f, 250.0f}};
} // namespace

// The count set here must equal the rows of the returned table, because callers index by it. An
// unknown type gives null and a count of 0.
const KitParameterRange* GetKitEffectParameters(DSPType type, int* count)
{
    switch (type)
    {
    case kDSPTypeLowPass:
    case kDSPTypeHighPass:
        *count = 2;
        return kKitFilterParameters;
    case kDSPTypeEcho:
        *count = 5;
        return kKitEchoParameters;
    case kDSPTypeDistortion:
        *count = 1;
        return kKitDistortionParameters;
    case kDSPTypeChorus:
        *count = 7;
        return kKitChorusParameters;
    case kDSPTypeSFXReverb:
        *count = 14;
        return kKitReverbParameters;
    default:
        *count = 0;
        return nullptr;
    }
}

float ClampKitParameter(const KitParameterRange& range, float value)
{
    // The negated test also catches NaN, which compares false with everything and so becomes the
    // minimum. For the filter cutoff, 50000 becomes 22000.
    if (!(value >= range.minimum))
        return range.minimum;
    return value > range.maximum ? range.maximum : value;
}

KitEffect* CreateKitEffect(DSPType type, float sampleRate)
{
    KitEffect* effect = nullptr;
    switch (type)
    {
    case kDSPTypeLowPass:
        effect = CreateKitBiquadEffect(false, sampleRate);
        break;
    case kDSPTypeHighPass:
        effect = CreateKitBiquadEffect(true, sampleRate);
        break;
    case kDSPTypeEcho:
        effect = CreateKitEchoEffect(sampleRate);
        break;
    case kDSPTypeDistortion:
        effect = CreateKitDistortionEffect();
        break;
    case kDSPTypeChorus:
        effect = CreateKitChorusEffect(sampleRate);
        break;
    case kDSPTypeSFXReverb:
        effect = CreateKitSFXReverbEffect(sampleRate);
        break;
    default:
        return nullptr;
    }
    if (effect == nullptr)
        return nullptr;
    int count = 0;
    const KitParameterRange* ranges = GetKitEffectParameters(type, &count);
    // This also builds what depends on the parameters: the biquad gets its coefficients and the
    // echo its delay line.
    for (int index = 0; index < count; ++index)
        effect->SetParameter(index, ranges[index].defaultValue);
    return effect;
}

void DestroyKitEffect(KitEffect* effect)
{
    // The memory type must match the one used by the effect factories.
    KitDelete(effect, kMemoryDSPBuffer);
}

float KitMillibelsToGain(float millibels)
{
    // Every 2000 millibels down divides the amplitude by ten: 0 gives 1 and -2000 gives 0.1. At
    // -10000 the formula would still give 0.00001, so the floor is turned into true silence.
    return millibels <= -10000.0f ? 0.0f : std::pow(10.0f, millibels / 2000.0f);
}
} // namespace AudioKit
