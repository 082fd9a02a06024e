#pragma once

// Wind zones acting on particles: each zone of the process-wide list (no component of this
// system fills it) pushes particles along its direction or towards its centre, scaled by one
// multiplier. The records are taken on the main thread before the update jobs and dropped after.

#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleArrays;
struct ParticleSystemRuntimeState;
struct ParticleSystemSerializedState;

class ExternalForcesModule : public ParticleSystemModule
{
  public:
    ExternalForcesModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "ExternalForcesModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }

    // Main thread, before the jobs: the wind zones at the time since the level loaded.
    static void PrepareWindSources(ParticleSystemRuntimeState& state);
    // Main thread, after the jobs.
    static void ReleaseWindSources(ParticleSystemRuntimeState& state);
    // Spherical zones act only when they reach the system's bounds.
    void Update(const ParticleSystemSerializedState& settings, const ParticleSystemRuntimeState& state,
                ParticleArrays& particles, size_t fromIndex, size_t toIndex, float dt) const;

    // Factor on the strength of every wind source.
    float multiplier = 1.0f;
};
