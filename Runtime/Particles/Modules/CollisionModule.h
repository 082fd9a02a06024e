#pragma once

// Particles bouncing off up to six planes given by transforms (each through its transform's
// position, facing its up axis), or off the physics scene's colliders: the particle is put back
// where it met the surface, mirrored with dampen and bounce, loses lifetime and may die.
//
// World collision casts each particle's step through the engine's ray casts (IRaycast) from the
// system's update job. High tests every particle every step. Medium and Low test a window of
// the raycast budget the update list shares out (Low only every fifth frame) and serve the other
// particles from a plane cache of earlier hits, by grid cell and main direction; the window moves
// on each update. Hits on colliders are gathered as collision events for "OnParticleCollision".

#include "Runtime/Core/Geometry/CollisionPlaneCache.h"
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <cstddef>
#include <cstdint>

class IRaycast;
class ParticleArrays;
class ParticleSystem;

enum ParticleCollisionType : int
{
    kParticleCollisionPlanes = 0,
    // Every other value acts as world collision.
    kParticleCollisionWorld = 1,
};

enum ParticleCollisionQuality : int
{
    kParticleCollisionHigh = 0,
    kParticleCollisionMedium = 1,
    kParticleCollisionLow = 2,
};

// A layer mask stored as one "unsigned int" m_Bits.
struct ParticleLayerMask
{
    uint32_t bits = 0xFFFFFFFFu;

    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(bits, "m_Bits");
    }
};

// What one update's detection found for a particle: the plane it meets (distance the largest
// float: none), whether a ray of this very step found it, and the collider and its body.
struct ParticleCollisionRecord
{
    Vector3f normal;
    float distance;
    bool exact;
    int32_t colliderInstanceID;
    int32_t bodyInstanceID;
};

// What one update works with, derived from the settings when it starts.
struct CollisionParameters
{
    float keepNormal; // 1 - bounce
    float energyLossOnCollision;
    float minKillSpeedSquared;
    float particleRadius;
    float keep;                      // 1 - dampen
    CollisionPlaneCache* planeCache; // none in High
    IRaycast* raycast;               // none when physics registered none
    int raycastBudget;               // not below 0
    size_t windowStart;              // the first particle ray-tested
    float voxelSize;
};

class CollisionModule : public ParticleSystemModule
{
  public:
    static constexpr int kMaxPlanes = 6;
    // The plane cache starts afresh when it would hold more entries than this.
    static constexpr int kMaxCachedPlanes = 16384;

    CollisionModule() : ParticleSystemModule(false) {}

    bool UsesWorld() const { return type != kParticleCollisionPlanes; }
    // Medium and Low ray-test a budgeted window and cache what they find.
    bool UsesPlaneCache() const { return quality > kParticleCollisionHigh; }

    // Main thread, before the jobs: the planes of the resolving transforms in simulation space;
    // the plane cache is emptied when a level has loaded since it was filled.
    void PrepareUpdate(const ParticleSystemSerializedState& settings, ParticleSystemRuntimeState& state);
    // Main thread, after the jobs: frees the plane list.
    static void FinishUpdate(ParticleSystemRuntimeState& state) { state.collisionPlanes.clear_dealloc(); }
    // Particles first .. count-1 after their integration; dying ones are killed through the
    // system (their death sub-emitters fire).
    void Update(ParticleSystem& system, ParticleArrays& particles, size_t fromIndex, float dt);
    void CheckConsistency();

    const CollisionPlaneCache& GetPlaneCache() const { return m_PlaneCache; }
    // What the last Update did: particles ray-tested, particles served by the cache, and the
    // cached particles that found a plane there.
    struct Counters
    {
        int rayTested = 0;
        int cacheServed = 0;
        int cacheHits = 0;
    };
    const Counters& GetLastCounters() const { return m_LastCounters; }
    // Every plane cache starts afresh at its next update (a level was loaded).
    static void ForgetCachedPlanes();

    static const char* GetTypeString() { return "CollisionModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        static const char* const kPlaneNames[kMaxPlanes] = {"plane0", "plane1", "plane2",
                                                            "plane3", "plane4", "plane5"};
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(type, "type");
        for (int i = 0; i < kMaxPlanes; ++i)
            transfer.Transfer(planes[i], kPlaneNames[i]);
        transfer.Transfer(dampen, "dampen");
        transfer.Transfer(bounce, "bounce");
        transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
        transfer.Transfer(minKillSpeed, "minKillSpeed");
        transfer.Transfer(particleRadius, "particleRadius");
        transfer.Align();
        transfer.Transfer(collidesWith, "collidesWith");
        transfer.Transfer(quality, "quality");
        transfer.Align();
        transfer.Transfer(voxelSize, "voxelSize");
        transfer.Transfer(collisionMessages, "collisionMessages");
    }

    int type = kParticleCollisionPlanes;
    PPtr<Transform> planes[kMaxPlanes];
    float dampen = 0.0f;
    float bounce = 1.0f;
    float energyLossOnCollision = 0.0f;
    float minKillSpeed = 0.0f;
    float particleRadius = 0.01f;
    ParticleLayerMask collidesWith;
    int quality = kParticleCollisionHigh;
    float voxelSize = 0.5f;
    bool collisionMessages = false;

  private:
    CollisionParameters MakeParameters(const ParticleSystemRuntimeState& state, size_t fromIndex,
                                       size_t count);
    // Planes mode tries the planes; world mode casts rays, only when physics has ray casts.
    void Detect(const CollisionParameters& parameters, const ParticleSystem& system,
                const ParticleArrays& particles, size_t fromIndex, float dt,
                dynamic_array<ParticleCollisionRecord>& records, int& planeHits);
    void DetectPlanes(const CollisionParameters& parameters, const dynamic_array<Plane>& planes,
                      const ParticleArrays& particles, size_t fromIndex,
                      dynamic_array<ParticleCollisionRecord>& records, int& planeHits) const;
    void DetectWorld(const CollisionParameters& parameters, const ParticleSystem& system,
                     const ParticleArrays& particles, size_t fromIndex, float dt,
                     dynamic_array<ParticleCollisionRecord>& records);
    void LookupCachedPlanes(const CollisionParameters& parameters, const ParticleSystem& system,
                            const ParticleArrays& particles, size_t first, size_t end, float dt,
                            dynamic_array<ParticleCollisionRecord>& records);
    void Respond(const CollisionParameters& parameters, ParticleSystem& system, ParticleArrays& particles,
                 size_t fromIndex, float dt, dynamic_array<ParticleCollisionRecord>& records) const;
    void ApplyCollision(const CollisionParameters& parameters, ParticleSystem& system,
                        ParticleArrays& particles, size_t i, const Vector3f& contact, const Vector3f& normal,
                        const Vector3f& totalVelocity, const ParticleCollisionRecord& record) const;

    // Kept from update to update; written only by the system's own update.
    CollisionPlaneCache m_PlaneCache;
    unsigned m_PlaneCacheGeneration = 0;
    Counters m_LastCounters;
};
