#pragma once

// How many particles are born per step: continuously by time (per second) or by distance (per
// unit the emitter travelled), plus up to four bursts per loop; the part that does not make a
// whole particle is carried to the next step.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <cstdint>

enum ParticleEmissionType : int
{
    kParticleEmissionByTime = 0,
    kParticleEmissionByDistance = 1,
};

struct ParticleEmissionCount
{
    // All particles to make: the rate's and the bursts'.
    int count = 0;
    // The first rateCount of them come from the rate and are spread over the step.
    int rateCount = 0;
};

class EmissionModule : public ParticleSystemModule
{
  public:
    static constexpr int kMaxBursts = 4;

    EmissionModule();

    // t0 and t1 the loop times before and after the step, dt the step, cycleLength the loop's
    // length, emitterVelocity for emission by distance. Updates the state's spacing and
    // accumulator.
    ParticleEmissionCount Emit(ParticleEmissionState& state, const Vector3f& emitterVelocity, float t0,
                               float t1, float dt, float cycleLength) const;
    // The particles of the bursts in use whose time lies in [from, to).
    int CountBursts(float from, float to) const;
    // Rate and burst times not below 0; at most four bursts in use.
    void CheckConsistency();

    static const char* GetTypeString() { return "EmissionModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    int type = kParticleEmissionByTime;
    MinMaxCurve rate;
    float burstTime[kMaxBursts] = {0.0f, 0.0f, 0.0f, 0.0f};
    uint16_t burstParticleCount[kMaxBursts] = {30, 30, 30, 30};
    uint8_t burstCount = 0;
};

// Stream order: the counts before the times (in memory the times come first).
template <class TransferFunction> void EmissionModule::SerializeFields(TransferFunction& transfer)
{
    ParticleSystemModule::SerializeFields(transfer);
    transfer.Transfer(type, "m_Type");
    transfer.Transfer(rate, "rate");
    transfer.Transfer(burstParticleCount[0], "cnt0");
    transfer.Transfer(burstParticleCount[1], "cnt1");
    transfer.Transfer(burstParticleCount[2], "cnt2");
    transfer.Transfer(burstParticleCount[3], "cnt3");
    transfer.Transfer(burstTime[0], "time0");
    transfer.Transfer(burstTime[1], "time1");
    transfer.Transfer(burstTime[2], "time2");
    transfer.Transfer(burstTime[3], "time3");
    transfer.Transfer(burstCount, "m_BurstCount");
    transfer.Align();
}
