#pragma once

// The steps of a system's update, shared by the frame update, the immediate update and the
// system's own Clear (ParticleSystemUpdate.cpp). Prepare and Finish run on the main thread;
// Simulate and everything it calls on the system's job (or the caller's thread).

#include "Runtime/Particles/Modules/EmissionModule.h"

#include <cstddef>

class ParticleArrays;
class ParticleSystem;
struct Matrix4x4f;

class ParticleSystemUpdates
{
  public:
    static void UpdatePrepare(ParticleSystem& system, float dt);
    static void UpdateSimulate(ParticleSystem& system, ParticleArrays& particles, float dt, bool fixedStep,
                               float fixedDeltaTime, int raycastBudget);
    static void UpdateFinish(ParticleSystem& system);
    static void UpdateSteps(ParticleSystem& system, ParticleArrays& particles, float step);
    // The modules' step, integration and deaths of particles first .. count-1.
    static void StepParticles(ParticleSystem& system, ParticleArrays& particles, size_t first, float dt);
    // After the integration: the sub-emitter births, then the collisions of particles first .. count-1.
    static void UpdateCollisionAndSubModules(ParticleSystem& system, ParticleArrays& particles, size_t first,
                                             float dt);
    static void UpdateIncrementalModules(ParticleSystem& system, ParticleArrays& particles, size_t first,
                                         size_t end, float dt);
    // Ages particles first .. count-1 by dt; those below 0 die.
    static void Integrate(ParticleSystem& system, ParticleArrays& particles, size_t first, float dt);
    // Kills particle i of count: the last one takes its place; count drops by one.
    static void KillParticle(ParticleSystem& system, ParticleArrays& particles, size_t i, size_t& count);
    static ParticleEmissionCount CalculateEmissionCount(ParticleSystem& system, float t0, float t1, float dt);
    // Makes up to count.count particles born at loop time t over a step of dt, with r steps of
    // this update still to come.
    static void Emit(ParticleSystem& system, ParticleArrays& particles, float t, float dt,
                     const ParticleEmissionCount& count, float remainingSteps);
    static void StartParticles(ParticleSystem& system, ParticleArrays& particles,
                               const Matrix4x4f& emitMatrix, size_t first, float dt, float t, int rateCount,
                               float remainingSteps);
    static void FlushStagingParticles(ParticleSystem& system);
    // The particles' box in simulation space, with the size margin.
    static void UpdateBounds(ParticleSystem& system);
    static int UpdateJob(void* system);
};
