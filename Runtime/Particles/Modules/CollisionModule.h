#pragma once

// Particles bouncing off planes or the physics world. Only its settings are built so far: the
// raycast budget of world collision is shared out among the systems that would collide, but no
// particle collides yet.

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstdint>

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
};
