#pragma once

// Particles bouncing off up to six planes given by transforms (each through its transform's
// position, facing its up axis): the particle is put back on its line of motion at the radius
// from the plane, mirrored with dampen and bounce, loses lifetime and may die. World collision
// (the physics scene's colliders) shares out its raycast budget but detects nothing yet.

#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleArrays;
class ParticleSystem;
struct ParticleSystemRuntimeState;
struct ParticleSystemSerializedState;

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

class CollisionModule : public ParticleSystemModule
{
  public:
    static constexpr int kMaxPlanes = 6;

    CollisionModule() : ParticleSystemModule(false) {}

    bool UsesWorld() const { return type != kParticleCollisionPlanes; }

    // Main thread, before the jobs: the planes of the resolving transforms in simulation space.
    void PrepareUpdate(const ParticleSystemSerializedState& settings,
                       const ParticleSystemRuntimeState& state);
    void FinishUpdate() { m_Planes.clear(); }
    const dynamic_array<Plane>& GetPlanes() const { return m_Planes; }
    // Particles first .. count-1 after their integration; dying ones are killed through the
    // system (their death sub-emitters fire).
    void Update(ParticleSystem& system, ParticleArrays& particles, size_t fromIndex, float dt) const;
    void CheckConsistency();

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
    dynamic_array<Plane> m_Planes{MemoryLabel::DynamicArray};
};
