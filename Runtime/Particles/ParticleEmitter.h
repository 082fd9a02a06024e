#pragma once

// The legacy particle emitter: a component keeping a plain list of particles that, once a frame,
// emits new ones (placed by its concrete shape: EllipsoidParticleEmitter, MeshParticleEmitter)
// and hands the list to the animator and the world collider on its game object, and the
// particle renderer there to the renderer updates. The list of emitters is walked by UpdateAll
// from the player's legacy-emitter step.

#include "Runtime/Core/Containers/ListNode.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Particles/Internal/ParticleCollisionMessages.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstddef>

// One legacy particle; scripts see the same 48 bytes.
struct Particle
{
    // World space, or the emitter's local space when it keeps its particles local.
    Vector3f position;
    Vector3f velocity;
    float size;
    // Degrees.
    float rotation;
    // Degrees, added to rotation per second.
    float spin;
    // Seconds left; the particle dies at 0 or below.
    float life;
    float startLife;
    ColorRGBA32 color;
};
static_assert(sizeof(Particle) == 48);

// What the emitter shares with its animator and collider.
struct ParticleEmitterState
{
    // The particles' box in their own space.
    Vector3f boundsMin;
    Vector3f boundsMax;
    // The largest particle size, twice: the animator grows the second by its growth rate.
    float maxSize = 0.0f;
    float maxGrownSize = 0.0f;
    float maxLife = 0.0f;
    bool worldSpaceParticles = false;
    bool hasEmitted = false;
    bool emitting = false;

    void ResetBounds();
    void Encapsulate(const Vector3f& point);
};

class ParticleEmitter : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(ParticleEmitter, Component, 88)
  public:
    static constexpr size_t kMaxParticles = 16250;

    ParticleEmitter(MemoryLabel label, ObjectCreationMode mode);
    // The emission generator is seeded again after each level load.
    static void InitializeClass();
    static void CleanupClass();

    // Joins the list when it loads, is added or is activated on an active game object, emitting
    // or not (its bursts live there).
    void FinishLoading(int mode) override;
    // Sizes, energies and emission not below 0, each maximum not below its minimum; the largest
    // start size and life follow from them.
    void CheckConsistency() override;
    void Reset() override;

    VORNA_DECLARE_SERIALIZE(ParticleEmitter)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // The frame's step for every listed emitter (nothing when dt is below 1e-4). Collision
    // messages go out after the walk.
    static void UpdateAll(float dt);
    static int GetListedCount();
    // Seeds the emission generator with 5 (and the animator's with 2), as at start-up.
    static void ResetRandomGenerators();
    // The emission generator's next value in [0, 1], for the shapes' placement.
    static float EmissionRandom01();

    // Joins or leaves the list as the game object is active; switching on resets the positions.
    void SetEmit(bool emit);
    bool GetEmit() const { return m_Emit; }
    // Appends up to count particles (at most kMaxParticles in all), placed by the shape.
    void Emit(int count, float inverseDeltaTime);
    // The scripts' burst: positions reset, then count particles at once.
    void Emit2(int count);

    float GetMinEmission() const { return m_MinEmission; }
    void SetMinEmission(float value) { m_MinEmission = value; }
    float GetMaxEmission() const { return m_MaxEmission; }
    void SetMaxEmission(float value) { m_MaxEmission = value; }
    const Vector3f& GetLocalVelocity() const { return m_LocalVelocity; }
    void SetLocalVelocity(const Vector3f& value) { m_LocalVelocity = value; }

    dynamic_array<Particle>& GetParticles() { return m_Particles; }
    const ParticleEmitterState& GetState() const { return m_State; }
    float GetEmissionAccumulator() const { return m_EmissionAccumulator; }

    // The start settings the shapes read: size and life (energy) between their minimum and
    // maximum, a velocity at random within +-rndVelocity per world axis, a tangential velocity
    // about the shape, a spin, and a random start rotation.
    float minSize = 0.1f;
    float maxSize = 0.1f;
    float minEnergy = 3.0f;
    float maxEnergy = 3.0f;
    Vector3f rndVelocity = Vector3f::zero;
    Vector3f tangentVelocity = Vector3f::zero;
    float angularVelocity = 0.0f;
    float rndAngularVelocity = 0.0f;
    bool rndRotation = false;

    // The largest start size and life (maxSize and maxEnergy after each consistency step).
    float sizeMax = 0.0f;
    float lifeMax = 0.0f;
    float emitterMotionScale = 1.0f;
    Vector3f worldStartVelocity = Vector3f::zero;
    bool worldSpaceParticles = true;
    bool emitOnce = false;
    bool enabled = true;
    // Honoured and cleared by the next Emit.
    bool pendingPositionReset = false;

  protected:
    ~ParticleEmitter() override;
    // The start settings of the shapes for particle p: size, life, spin, rotation, white, and
    // velocity plus the random velocity.
    void SetupStartValues(Particle& p, const Vector3f& velocity) const;
    // Places particles first .. end of the list, just grown by Emit (all zero): the emitter's
    // velocity and its orientation (the transform's rotation in world space, else identity).
    virtual void SetupParticles(dynamic_array<Particle>& particles, size_t first, const Vector3f& velocity,
                                const Matrix3x3f& orientation) = 0;

  private:
    void Update(float dt, dynamic_array<ParticleCollisionMessage>& messages);
    void EmitStep(float dt);
    void ResetEmitterPosition();

    Vector3f m_EmitterPosition = Vector3f::zero;
    Vector3f m_PreviousEmitterPosition = Vector3f::zero;
    dynamic_array<Particle> m_Particles{MemoryLabel::Particles};
    ParticleEmitterState m_State;
    float m_EmissionAccumulator = 0.0f;
    float m_MinEmission = 50.0f;
    float m_MaxEmission = 50.0f;
    Vector3f m_LocalVelocity = Vector3f::zero;
    bool m_Emit = false;
    ListNode<ParticleEmitter> m_ListNode{this};
};
VORNA_DECLARE_CLASS_REGISTRAR(ParticleEmitter)

template <class TransferFunction> void ParticleEmitter::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(enabled, "m_Enabled");
    transfer.Transfer(m_Emit, "m_Emit");
    transfer.Transfer(emitOnce, "m_OneShot");
    transfer.Transfer(worldSpaceParticles, "m_UseWorldSpace");
    transfer.Transfer(rndRotation, "m_RndRotation");
    transfer.Align();
    transfer.Transfer(minSize, "m_MinSize");
    transfer.Transfer(maxSize, "m_MaxSize");
    transfer.Transfer(minEnergy, "m_MinEnergy");
    transfer.Transfer(maxEnergy, "m_MaxEnergy");
    transfer.Transfer(m_MinEmission, "m_MinEmission");
    transfer.Transfer(m_MaxEmission, "m_MaxEmission");
    transfer.Transfer(worldStartVelocity, "m_WorldVelocity");
    transfer.Transfer(m_LocalVelocity, "m_LocalVelocity");
    transfer.Transfer(rndVelocity, "m_RndVelocity");
    transfer.Transfer(emitterMotionScale, "m_EmitterVelocityScale");
    transfer.Transfer(tangentVelocity, "m_TangentVelocity");
    transfer.Transfer(angularVelocity, "m_AngularVelocity");
    transfer.Transfer(rndAngularVelocity, "m_RndAngularVelocity");
}
