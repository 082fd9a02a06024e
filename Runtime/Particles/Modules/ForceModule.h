#pragma once

// Force over lifetime, one acceleration curve per axis, added to the persistent velocity each
// step; the procedural form integrates the curves once and twice over the particle's age.

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"
#include "Runtime/Particles/XorShiftRandom.h"

#include <cstddef>

class ParticleArrays;
struct ParticleSystemRuntimeState;
struct ParticleSystemSerializedState;
struct Vector3f;

class ForceModule : public ParticleSystemModule
{
  public:
    ForceModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "ForceModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Transfer(randomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }

    // Advances the generator when randomizePerFrame is set.
    void Update(const ParticleSystemSerializedState& settings, const ParticleSystemRuntimeState& state,
                ParticleArrays& particles, size_t fromIndex, size_t toIndex, float dt);
    void UpdateProcedural(const ParticleSystemSerializedState& settings,
                          const ParticleSystemRuntimeState& state, ParticleArrays& particles) const;
    void CalculateProceduralBounds(Vector3f& boxMin, Vector3f& boxMax, const Matrix4x4f& matrix,
                                   float longestLifetime) const;

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    // Seeded with 0 and never reseeded; serves randomizePerFrame only.
    XorShiftRandom random;
};
