#pragma once

// The legacy emitter's world collider: each particle casts its step through the engine's ray
// casts and bounces off what it meets, losing life; the slow and the dead leave the list.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Particles/Internal/ParticleCollisionMessages.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

struct Particle;
struct ParticleEmitterState;
class Transform;

class WorldParticleCollider : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(WorldParticleCollider, Component, 76)
  public:
    WorldParticleCollider(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

    void Reset() override;

    VORNA_DECLARE_SERIALIZE(WorldParticleCollider)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // One frame of dt for the particles of an emitter on transform; with notifyCollisions each
    // hit adds an "OnParticleCollision" pair (the emitter's game object and the collider's).
    void Update(dynamic_array<Particle>& particles, ParticleEmitterState& state, const Transform& transform,
                float dt, dynamic_array<ParticleCollisionMessage>& messages) const;

    float killSpeed = 0.0f;
    float bounce = 1.0f;
    float lifeLossPerHit = 0.0f;
    uint32_t layerMask = 0xFFFFFFFFu;
    bool notifyCollisions = false;

  protected:
    ~WorldParticleCollider() override = default;
};
VORNA_DECLARE_CLASS_REGISTRAR(WorldParticleCollider)

template <class TransferFunction> void WorldParticleCollider::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(bounce, "m_BounceFactor");
    transfer.Transfer(killSpeed, "m_MinKillVelocity");
    transfer.Transfer(lifeLossPerHit, "m_CollisionEnergyLoss");
    transfer.Transfer(layerMask, "m_CollidesWith");
    transfer.Transfer(notifyCollisions, "m_SendCollisionMessage");
    transfer.Align();
}
