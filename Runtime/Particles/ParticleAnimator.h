#pragma once

// The legacy emitter's animator: ages its particles (the dead leave the list), animates their
// colour through five keys, damps and pushes them, spins them about an axis, grows them, and
// may destroy the game object once the emitter is done.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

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

    ParticleAnimator(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;

    VORNA_DECLARE_SERIALIZE(ParticleAnimator)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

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

  private:
    // The five keys stored as "m_Color[0]" .. "m_Color[4]".
    struct ColorKeys
    {
        ColorRGBA32* colors;
        static const char* GetTypeString() { return "ColorKeys"; }
        template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
        {
            static const char* const kNames[kColorKeyCount] = {"m_Color[0]", "m_Color[1]", "m_Color[2]",
                                                               "m_Color[3]", "m_Color[4]"};
            for (int i = 0; i < kColorKeyCount; ++i)
                transfer.Transfer(colors[i], kNames[i]);
        }
    };
};
VORNA_DECLARE_CLASS_REGISTRAR(ParticleAnimator)

template <class TransferFunction> void ParticleAnimator::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(animateColor, "m_AnimateColor");
    transfer.Transfer(stopped, "m_StopSimulation");
    // Stored as asked or not; the armed state lives only while the game runs.
    bool autodestruct = selfDestruct != kParticleAnimatorKeepAlive;
    transfer.Transfer(autodestruct, "m_Autodestruct");
    if constexpr (TransferFunction::kIsReading)
        selfDestruct = autodestruct ? kParticleAnimatorSelfDestructRequested : kParticleAnimatorKeepAlive;
    transfer.Align();
    ColorKeys keys{colorKeys};
    transfer.Transfer(keys, "m_ColorAnimation");
    transfer.Transfer(worldSpinAxis, "m_WorldRotationAxis");
    transfer.Transfer(localSpinAxis, "m_LocalRotationAxis");
    transfer.Transfer(growthRate, "m_SizeGrow");
    transfer.Transfer(randomForce, "m_RndForce");
    transfer.Transfer(force, "m_Force");
    transfer.Transfer(damping, "m_Damping");
}
