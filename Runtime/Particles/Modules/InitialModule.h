#pragma once

// The start values every particle gets at birth (lifetime, speed, colour, size, rotation, each
// over the system's loop), gravity, the share of the emitter's velocity new particles inherit,
// and the particle limit. Always enabled. Runs inside the system's update (possibly on a worker):
// it touches only the system's particles and its own generator.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/ParticleSystemModule.h"
#include "Runtime/Particles/XorShiftRandom.h"

#include <cstddef>

class ParticleArrays;
struct ProceduralEmissionRecord;
struct ParticleSystemRuntimeState;
struct ParticleSystemSerializedState;

class InitialModule : public ParticleSystemModule
{
  public:
    InitialModule();

    // Particles fromIndex .. count-1: start values at t (seconds into the loop), at the origin of
    // emitMatrix, moving along its z axis (speed is applied by the emission step). Two generator
    // steps per particle.
    void Start(const ParticleSystemSerializedState& settings, ParticleArrays& particles,
               const Matrix4x4f& emitMatrix, size_t fromIndex, float t);
    // One step of particles fromIndex .. toIndex-1: gravity, and the step's accumulators
    // (animated velocity, rotational speed) cleared for the modules after this one.
    void Update(const ParticleSystemSerializedState& settings, const ParticleSystemRuntimeState& state,
                ParticleArrays& particles, size_t fromIndex, size_t toIndex, float dt) const;
    // The physics gravity (as the update took it) times the modifier, in the simulation space.
    Vector3f GetGravity(const ParticleSystemSerializedState& settings,
                        const ParticleSystemRuntimeState& state) const;
    // Lifetime scalar in [0.05, 100000], size scalar and particle limit not below 0.
    void CheckConsistency();
    // The system's seed (or a fresh engine seed when it is 0).
    void Reseed(const ParticleSystemSerializedState& settings);
    void Awake(const ParticleSystemSerializedState& settings) { Reseed(settings); }

    // Appends the particles of a procedural batch still alive at its age.
    void EmitProcedural(const ParticleSystemSerializedState& settings,
                        const ParticleSystemRuntimeState& state, ParticleArrays& particles,
                        const ProceduralEmissionRecord& record);
    const XorShiftRandom& GetRandom() const { return m_Random; }

    static const char* GetTypeString() { return "InitialModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        // Always written as enabled; a read takes whatever byte is stored.
        enabled = true;
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(startLifetime, "startLifetime");
        transfer.Transfer(startSpeed, "startSpeed");
        transfer.Transfer(startColor, "startColor");
        transfer.Transfer(startSize, "startSize");
        transfer.Transfer(startRotation, "startRotation");
        transfer.Transfer(gravityModifier, "gravityModifier");
        transfer.Transfer(inheritVelocity, "inheritVelocity");
        transfer.Transfer(maxNumParticles, "maxNumParticles");
    }

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotation;
    float gravityModifier = 0.0f;
    float inheritVelocity = 0.0f;
    int maxNumParticles = 1000;

  private:
    XorShiftRandom m_Random;
};
