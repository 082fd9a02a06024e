#pragma once

// A speed limit per axis or on the velocity's length; the fraction dampen of the excess is
// removed per step (not per second), so particles slow down gradually. No procedural form.

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleArrays;
struct ParticleSystemRuntimeState;
struct ParticleSystemSerializedState;

class ClampVelocityModule : public ParticleSystemModule
{
  public:
    ClampVelocityModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "ClampVelocityModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(magnitude, "magnitude");
        transfer.Transfer(separateAxis, "separateAxis");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
        transfer.Transfer(dampen, "dampen");
    }

    void Update(const ParticleSystemSerializedState& settings, const ParticleSystemRuntimeState& state,
                ParticleArrays& particles, size_t fromIndex, size_t toIndex) const;
    // dampen into [0, 1]; negative limits become 0.
    void CheckConsistency();

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    MinMaxCurve magnitude;
    bool separateAxis = false;
    bool inWorldSpace = false;
    // Fraction of the excess speed removed per step, 0 .. 1.
    float dampen = 1.0f;
};
