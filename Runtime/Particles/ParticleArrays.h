#pragma once

// The live particles of one system as a structure of arrays: one array per property, all of the
// particle count's length, so each module's loop reads only what it needs. Particles have no
// identity: killing one copies the last over it. Written by the system's update job, or by the
// main thread while no job of the system runs.
//
// Bytes per particle: 60 for the arrays always present (position, velocity, animatedVelocity
// 3 x 12, rotation, size, color, randomSeed, lifetime, startLifetime 6 x 4), 84 with
// axisOfRotation, rotationalSpeed and both emit accumulators.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstddef>
#include <cstdint>

// One particle's hit, for the "OnParticleCollision" messages.
struct ParticleCollisionEvent
{
    Vector3f intersection;
    Vector3f normal;
    Vector3f velocity;
    int32_t colliderInstanceID;
    // The collider's body, or the collider itself when it has none.
    int32_t rigidBodyOrColliderInstanceID;
};
static_assert(sizeof(ParticleCollisionEvent) == 44);

class ParticleArrays
{
  public:
    static constexpr int kMaxEmitAccumulators = 2;
    static constexpr size_t kMaxBytesPerParticle = 84;

    ParticleArrays();
    ParticleArrays(const ParticleArrays&) = delete;
    ParticleArrays& operator=(const ParticleArrays&) = delete;

    size_t GetParticleCount() const { return position.size(); }
    static size_t GetMaxBytesPerParticle() { return kMaxBytesPerParticle; }

    // Every present array to n (capacities raised to exactly n); new elements are not set.
    void Resize(size_t n);
    // Particle j over particle i in every present array.
    void CopyParticle(size_t i, size_t j);
    void Swap(size_t i, size_t j);

    bool UsesAxisOfRotation() const { return m_UsesAxisOfRotation; }
    bool UsesRotationalSpeed() const { return m_UsesRotationalSpeed; }
    bool UsesCollisionEvents() const { return m_UsesCollisionEvents; }
    int GetEmitAccumulatorCount() const { return m_NumEmitAccumulators; }
    // Creates the array at the current count: axes (0, 0, 1), speeds 0. Nothing when present.
    void SetUsesAxisOfRotation();
    void SetUsesRotationalSpeed();
    // Clearing it empties both event lists.
    void SetUsesCollisionEvents(bool uses);
    // Accumulators from the current number up to n (at most 2) are made at the current count,
    // zeroed; a lower n only lowers the number in use.
    void SetEmitAccumulatorCount(int n);

    // Copies every particle of other to positions pos... (the caller has resized this first):
    // the arrays always present, rotationalSpeed when this one uses it, the axes and the
    // accumulators when asked.
    void AppendFrom(const ParticleArrays& other, size_t pos, bool copyAxis, bool copyAccumulators);
    // Lays the arrays over n particles packed in buffer, block after block in the order position,
    // velocity, animatedVelocity, rotation, rotationalSpeed (when used), size, color, randomSeed,
    // lifetime, startLifetime, axisOfRotation (when used), the accumulators in use. The buffer
    // (at least n * GetMaxBytesPerParticle bytes, 16-byte aligned) must outlive the view; the
    // view does not grow.
    void AssignFromPacked(void* buffer, size_t n);

    // Collision events: appended to the list being filled.
    void AddCollisionEvent(const ParticleCollisionEvent& event);
    // Makes the other list current and empties it.
    void SwapCollisionEventLists();
    // The current list by body instance ID, ascending.
    void SortCollisionEvents();
    const dynamic_array<ParticleCollisionEvent>& GetCollisionEvents() const
    {
        return m_CollisionEvents[m_CurrentCollisionList];
    }
    // The list filled before the last swap.
    const dynamic_array<ParticleCollisionEvent>& GetPreviousCollisionEvents() const
    {
        return m_CollisionEvents[(m_CurrentCollisionList + 1) % 2];
    }

    dynamic_array<Vector3f> position;
    dynamic_array<Vector3f> velocity;
    // Velocity of the current step only (velocity over lifetime); cleared at each step's start.
    dynamic_array<Vector3f> animatedVelocity;
    dynamic_array<Vector3f> axisOfRotation;
    dynamic_array<float> rotation;
    dynamic_array<float> rotationalSpeed;
    dynamic_array<float> size;
    dynamic_array<ColorRGBA32> color;
    dynamic_array<uint32_t> randomSeed;
    // Remaining seconds; the particle dies when it drops below 0.
    dynamic_array<float> lifetime;
    dynamic_array<float> startLifetime;
    dynamic_array<float> emitAccumulator[kMaxEmitAccumulators];

  private:
    dynamic_array<ParticleCollisionEvent> m_CollisionEvents[2];
    int m_CurrentCollisionList = 0;
    bool m_UsesAxisOfRotation = false;
    bool m_UsesRotationalSpeed = false;
    bool m_UsesCollisionEvents = false;
    int m_NumEmitAccumulators = 0;
};

// The normalized age of a particle (0 at birth, 1 at death).
inline float NormalizedParticleAge(const ParticleArrays& particles, size_t i)
{
    return (particles.startLifetime[i] - particles.lifetime[i]) / particles.startLifetime[i];
}
