#pragma once

// The settings of a particle system that are not a module's, and what it keeps while running.

#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>
#include <limits>

// One wind zone as the update jobs read it, in world space.
struct WindSourceRecord
{
    Vector3f position;
    // The zone's z axis, not normalized.
    Vector3f direction;
    // 0 directional, 1 spherical; other values do nothing.
    int mode;
    float radius;
    // The main strength with its pulse.
    float strength;
};

// The fraction of a particle the emission carries from step to step, and the spacing of the
// last step's births. Both 0 after a restart.
struct ParticleEmissionState
{
    float particleSpacing = 0.0f;
    float toEmitAccumulator = 0.0f;

    void Clear() { *this = ParticleEmissionState(); }
};

// One emission batch of a procedural simulation: the particles are made again from it.
struct ProceduralEmissionRecord
{
    // Loop time at the end of the emitting step.
    float time;
    // Simulated time since that step.
    float age;
    float toEmitAccumulator;
    // Time between consecutive rate particles.
    float interval;
    int32_t count;
    // The first rateCount are spread; the rest are burst particles.
    int32_t rateCount;
    int32_t reserved;
};
static_assert(sizeof(ProceduralEmissionRecord) == 28);

// Transferred inline in the system, in this order (four one-byte bools, so no alignment after).
struct ParticleSystemSerializedState
{
    // One loop in seconds, clamped to [0.1, 100000].
    float lengthInSec = 5.0f;
    // Seconds between play and the first emission, at least 0.
    float startDelay = 0.0f;
    // Simulation speed factor, at least 0.
    float speed = 1.0f;
    // The modules' seed; 0 takes a new one per system.
    uint32_t randomSeed = 0;
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    // Simulate in the system's local space (particles move with the transform); else in world space.
    bool moveWithTransform = true;

    void CheckConsistency();

    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(lengthInSec, "lengthInSec");
        transfer.Transfer(startDelay, "startDelay");
        transfer.Transfer(speed, "speed");
        transfer.Transfer(randomSeed, "randomSeed");
        transfer.Transfer(looping, "looping");
        transfer.Transfer(prewarm, "prewarm");
        transfer.Transfer(playOnAwake, "playOnAwake");
        transfer.Transfer(moveWithTransform, "moveWithTransform");
    }
};

struct ParticleSystemRuntimeState
{
    // Speed-scaled time not simulated yet, consumed in sub-steps.
    float accumulatedTime = 0.0f;
    // What is left of startDelay.
    float remainingDelay = 0.0f;
    bool playing = false;
    // The next Play restarts from the beginning.
    bool stopped = true;
    // No new particles; live ones go on.
    bool stopEmitting = false;
    // World-collision ray tests still allowed in this update.
    int raycastBudget = 0;
    // The first particle of the next world-collision ray-test window.
    int nextRaycastWindow = 0;
    // The collision planes in simulation space, from the update's preparation to its finish.
    dynamic_array<Plane> collisionPlanes{MemoryLabel::DynamicArray};
    // The wind zones of this update (external forces), likewise.
    dynamic_array<WindSourceRecord> windSources{MemoryLabel::DynamicArray};
    // Another system emits into this one.
    bool isSubEmitter = false;
    // Sub-emitter births are queued instead of emitted at once (the threaded update).
    bool deferSubEmission = false;
    // The settings allow procedural simulation (computed after every binary read).
    bool proceduralSupport = true;
    // A change made at run time forbids it.
    bool proceduralBlocked = false;
    bool culled = false;
    double cullTime = 0.0;
    // Loops completed since the last restart.
    int loopCount = 0;
    // The transform without scale, refreshed every update, and its inverse.
    Matrix4x4f localToWorld = Matrix4x4f::identity;
    Matrix4x4f worldToLocal = Matrix4x4f::identity;
    // Velocity of the transform (zero in a local simulation) and its lossy scale.
    Vector3f emitterVelocity = Vector3f::zero;
    Vector3f emitterScale = Vector3f::one;
    // The particles' box in simulation space.
    Vector3f boundsMin{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::infinity()};
    Vector3f boundsMax{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
    // Time inside the current loop.
    float loopTime = 0.0f;
    ParticleEmissionState emission;

    // What the update reads of the main thread's world, taken when the update is prepared: the
    // physics gravity (zero without physics) and the renderer's mode and stretch settings.
    Vector3f physicsGravity = Vector3f::zero;
    int renderMode = 0;
    float stretchVelocityScale = 0.0f;
    float stretchLengthScale = 2.0f;
    // IsProcedural when the update was prepared.
    bool proceduralBounds = false;

    // loopTime += dt, wrapped at the loop's end (loopCount counts the wraps) or held there.
    void AdvanceLoopTime(const ParticleSystemSerializedState& settings, float dt);
};
