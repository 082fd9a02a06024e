#pragma once

// The legacy emitter's animator: ages its particles (the dead leave the list), animates their
// colour through five keys, damps and pushes them, spins them about an axis, grows them, and
// may destroy the game object once the emitter is done. Its class (12) joins the registry only
// through a concrete class derived from it; this engine has none.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"

struct Particle;
struct ParticleEmitterState;
class Transform;

enum ParticleAnimatorSelfDestruct : int
{
    kParticleAnimatorKeepAlive = 0,
    kParticleAnimatorSelfDestructRequested = 1,
    // Requested, and the emitter has had particles since.
    kParticleAnimatorSelfDestructArmed = 2,
};

class ParticleAnimator : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(ParticleAnimator, Component, 12)
  public:
    static constexpr int kColorKeyCount = 5;

    ParticleAnimator(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

    // The self-destruct condition: requested, playing, and either armed or the emitter has
    // emitted and stopped.
    bool ShouldSelfDestruct(const ParticleEmitterState& state) const;
    // One frame of dt for the particles of an emitter on transform.
    void Update(dynamic_array<Particle>& particles, ParticleEmitterState& state, const Transform& transform,
                float dt);
    // Seeds the animator's generator (2 at start-up).
    static void SeedRandom(uint32_t seed);

    Vector3f worldSpinAxis = Vector3f::zero;
    Vector3f localSpinAxis = Vector3f::zero;
    Vector3f randomForce = Vector3f::zero;
    Vector3f force = Vector3f::zero;
    float damping = 1.0f;
    float growthRate = 0.0f;
    // From birth (0) to death (4).
    ColorRGBA32 colorKeys[kColorKeyCount];
    int selfDestruct = kParticleAnimatorKeepAlive;
    bool animateColor = false;
    bool stopped = false;

  protected:
    ~ParticleAnimator() override = default;
};
