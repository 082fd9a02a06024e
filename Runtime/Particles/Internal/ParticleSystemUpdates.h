#pragma once

// The steps of a system's update, shared by the frame update, the immediate update and the
// system's own Clear (ParticleSystemUpdate.cpp; the sub-emitter steps in
// ParticleSystemSubEmitters.cpp). Prepare and Finish run on the main thread; Simulate and
// everything it calls on the system's job (or the caller's thread).

#include "Runtime/Particles/Modules/EmissionModule.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <cstddef>

class ParticleArrays;
class ParticleSystem;
struct SubEmitterEvent;
struct Matrix4x4f;

class ParticleSystemUpdates
{
  public:
    // Frames shorter than this update nothing.
    static constexpr float kMinimumFrameDeltaTime = 0.0001f;

    static void UpdatePrepare(ParticleSystem& system, float dt);
    // procedural: only emission batches are recorded; the particles are made again from them at
    // the end in closed form.
    static void UpdateSimulate(ParticleSystem& system, ParticleArrays& particles, float dt, bool fixedStep,
                               float fixedDeltaTime, int raycastBudget, bool procedural = false);
    static void UpdateFinish(ParticleSystem& system);
    static void UpdateSteps(ParticleSystem& system, ParticleArrays& particles, float step, bool procedural);
    static void AddProceduralEmission(ParticleSystem& system, float t, float step, int rateCount, int count);
    static void UpdateProcedural(ParticleSystem& system, ParticleArrays& particles);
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
                               const ParticleEmissionState& emission, const Vector3f& emitterVelocity,
                               const Matrix4x4f& emitMatrix, size_t first, float dt, float t, int rateCount,
                               float remainingSteps);

    // ---- Sub-emitters ----
    // Main thread: the tables of this update and the event buffer; flags every sub-emitter.
    static void SetupSubEmitters(ParticleSystem& system, float dt);
    // Births the step leaves to the sub-emitters: how many particles a step is likely to hold.
    static int EstimateEmissionPerStep(ParticleSystem& system, float dt);
    // A birth request of particle i: emitted at once into the sub-emitter's staging particles, or
    // queued (dropped when the buffer is full) during the threaded update.
    static void RecordSubEmission(ParticleSystem& system, const ParticleArrays& particles, size_t i, int kind,
                                  int index, float start, float length, float cycle, float& accumulator);
    static void UpdateBirthSubEmitters(ParticleSystem& system, ParticleArrays& particles, size_t first,
                                       size_t end, float dt);
    static void ProcessSubEmitterEvents(ParticleSystem& system);
    static void EmitFromSubEmitterEvent(ParticleSystem& subEmitter, const SubEmitterEvent& event,
                                        bool toStaging);
    static void ResumeForSubEmission(ParticleSystem& subEmitter);
    static void FreeUpdateTables(ParticleSystem& system);
    static void FlushStagingParticles(ParticleSystem& system);
    // The particles' box in simulation space, with the size margin.
    static void UpdateBounds(ParticleSystem& system);
    static int UpdateJob(void* system);
};
