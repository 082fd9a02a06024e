#include "Runtime/Particles/Modules/EmissionModule.h"

#include <algorithm>
#include <cmath>

EmissionModule::EmissionModule() : ParticleSystemModule(true) {}

int EmissionModule::CountBursts(float from, float to) const
{
    int count = 0;
    const int bursts = std::min<int>(burstCount, kMaxBursts);
    for (int i = 0; i < bursts; ++i)
        if (from <= burstTime[i] && burstTime[i] < to)
            count += burstParticleCount[i];
    return count;
}

ParticleEmissionCount EmissionModule::Emit(ParticleEmissionState& state, const Vector3f& emitterVelocity,
                                           float t0, float t1, float dt, float cycleLength) const
{
    // Rates are read at random value 1: the upper curve or constant of the random modes.
    auto rateAt = [this](float t) { return std::max(0.0f, rate.Evaluate(t, 1.0f)); };
    float amount;
    bool wrapped = false;
    float from = 0.0f, to = 0.0f;
    if (type != kParticleEmissionByTime)
        amount = Magnitude(emitterVelocity) * rateAt(t1 / cycleLength) * dt;
    else
    {
        from = std::max(t0, 0.0f);
        to = std::max(t1, 0.0f);
        if (to >= from)
            amount = (to - from) * rateAt(to / cycleLength);
        else
        {
            // The loop wrapped inside the step.
            wrapped = true;
            amount = to * rateAt(to / cycleLength) + (cycleLength - from) * rateAt(1.0f);
        }
    }
    state.particleSpacing = amount >= 0.0001f ? 1.0f / amount : 1.0f;
    const float total = amount + state.toEmitAccumulator;
    ParticleEmissionCount result;
    result.rateCount = int(total);
    state.toEmitAccumulator = total - float(result.rateCount);
    result.count = result.rateCount;
    if (type == kParticleEmissionByTime)
    {
        if (!wrapped)
            result.count += CountBursts(from, to);
        else
            // A burst at exactly the loop's end fires at the wrap.
            result.count += CountBursts(0.0f, to) + CountBursts(from, cycleLength + 0.0001f);
    }
    return result;
}

void EmissionModule::CheckConsistency()
{
    rate.scalar = std::max(0.0f, rate.scalar);
    rate.BuildCurves();
    // A count above the four bursts the arrays hold would read past them.
    burstCount = std::min<uint8_t>(burstCount, kMaxBursts);
    for (int i = 0; i < burstCount; ++i)
        burstTime[i] = std::max(0.0f, burstTime[i]);
}
