/*
 * Steps the particles of a legacy emitter by one frame, in place. Update first deals with an empty
 * list, where the game object may be scheduled for destruction, then ages the particles, replaces
 * dead ones by the last, and applies colour, forces, spin and growth to the survivors. It rebuilds
 * the bounds in the emitter state along the way and leaves a size limit there. The random pushes
 * come from one generator shared by all animators, so the order in which animators run decides
 * which numbers each gets.
 */
#include "Runtime/Particles/ParticleAnimator.h"

#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/ParticleEmitter.h"
#include "Runtime/Particles/XorShiftRandom.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <cmath>

namespace
{
XorShiftRandom s_AnimatorRandom(2);

// Key k of the table running from death (0) to birth (4), by channel.
int Channel(const ColorRGBA32& c, int channel)
{
    return channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a;
}

// t follows the remaining life while the keys run from birth to death, hence the reversed indices.
// With life 1.25 of 2, t = 2.5, j = 2 and f = 128: a channel going from 100 in keys[2] to 200 in
// keys[1] gives 150.
ColorRGBA32 AnimatedColor(const ColorRGBA32 (&keys)[ParticleAnimator::kColorKeyCount], float life,
                          float startLife)
{
    // Staying just below 4 keeps j at 3 or less; j = 4 would read keys[-1]. A start life of zero
    // gives the death key.
    const float t = startLife > 0.0f ? std::fmin(life * 4.0f / startLife, 4.0f - 1e-5f) : 0.0f;
    const int j = t > 0.0f ? int(t) : 0;
    const int f = int((t - float(j)) * 255.0f + 0.5f);
    const ColorRGBA32& from = keys[4 - j];
    const ColorRGBA32& to = keys[3 - j];
    int out[4];
    for (int channel = 0; channel < 4; ++channel)
    {
        const int a = Channel(from, channel);
        out[channel] = a + (((Channel(to, channel) - a) * f) >> 8);
    }
    return ColorRGBA32(uint8_t(out[0]), uint8_t(out[1]), uint8_t(out[2]), uint8_t(out[3]));
}
} // namespace

VORNA_IMPLEMENT_OBJECT_CLASS(ParticleAnimator, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(ParticleAnimator)

namespace
{
// White, fading out to nothing at death.
void SetDefaultColorKeys(ColorRGBA32 (&keys)[ParticleAnimator::kColorKeyCount])
{
    // Alpha runs 255, 192, 128, 64, 0.
    for (int k = 0; k < ParticleAnimator::kColorKeyCount; ++k)
        keys[k] = ColorRGBA32(255, 255, 255, uint8_t(255 - 255 * k / (ParticleAnimator::kColorKeyCount - 1)));
}
} // namespace

ParticleAnimator::ParticleAnimator(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode)
{
    SetDefaultColorKeys(colorKeys);
}

void ParticleAnimator::Reset()
{
    Super::Reset();
    worldSpinAxis = localSpinAxis = randomForce = force = Vector3f::zero;
    damping = 1.0f;
    growthRate = 0.0f;
    SetDefaultColorKeys(colorKeys);
    selfDestruct = kParticleAnimatorKeepAlive;
    animateColor = false;
    stopped = false;
}

void ParticleAnimator::SeedRandom(uint32_t seed)
{
    s_AnimatorRandom.Seed(seed);
}

// This tests only the switches and the emitter's state; Update adds the condition that no particle
// is left.
bool ParticleAnimator::ShouldSelfDestruct(const ParticleEmitterState& state) const
{
    return selfDestruct != kParticleAnimatorKeepAlive && IsGamePlaying() &&
           (selfDestruct == kParticleAnimatorSelfDestructArmed || (state.hasEmitted && !state.emitting));
}

void ParticleAnimator::Update(dynamic_array<Particle>& particles, ParticleEmitterState& state,
                              const Transform& transform, float dt)
{
    if (particles.empty())
    {
        if (ShouldSelfDestruct(state))
            if (GameObject* gameObject = GetGameObject())
                ScheduleObjectDestruction(gameObject, -100.0f);
        return;
    }
    // Reached only with particles present, so a request made before the first particle does not
    // destroy the object at once. Arming comes before the stopped test and so happens for a halted
    // animator too.
    if (selfDestruct == kParticleAnimatorSelfDestructRequested)
        selfDestruct = kParticleAnimatorSelfDestructArmed;
    if (stopped)
        return;
    state.ResetBounds();
    // Both axes are brought into the space the particles live in before they are added.
    const Vector3f axis = state.worldSpaceParticles
                              ? worldSpinAxis + transform.TransformDirection(localSpinAxis)
                              : localSpinAxis + transform.InverseTransformDirection(worldSpinAxis);
    // Damping and growth are factors per second. Damping 0.5 leaves half the velocity after one
    // second, whether in one step or in many.
    const float damp = std::pow(damping, dt);
    const float grow = std::pow(1.0f + growthRate, dt);
    const Vector3f spin = axis * dt;
    for (size_t i = 0; i < particles.size(); ++i)
    {
        // Each particle ages once: a dead one's place goes to the last, which ages in turn.
        particles[i].life -= dt;
        // A loop, because the particle moved in from the end may have run out as well. Order in
        // the list is not kept.
        while (particles[i].life <= 0.0f)
        {
            particles[i] = particles.back();
            particles.pop_back();
            if (i >= particles.size())
                break;
            particles[i].life -= dt;
        }
        if (i >= particles.size())
            break;
        Particle& p = particles[i];
        if (animateColor)
            p.color = AnimatedColor(colorKeys, p.life, p.startLife);
        // Three numbers are drawn per survivor even when randomForce is zero, so the sequence does
        // not depend on that setting.
        const float r1 = s_AnimatorRandom.Next01();
        const float r2 = s_AnimatorRandom.Next01();
        const float r3 = s_AnimatorRandom.Next01();
        const Vector3f push(randomForce.x * (1.0f - 2.0f * r1), randomForce.y * (1.0f - 2.0f * r2),
                            randomForce.z * (1.0f - 2.0f * r3));
        p.velocity = p.velocity * damp + force * dt + push * dt;
        // Adds a change perpendicular to the velocity, a first-order turn that suits small angles
        // per step.
        p.velocity += Cross(spin, p.velocity);
        p.position += p.velocity * dt;
        p.size *= grow;
        p.rotation += p.spin * dt;
        state.Encapsulate(p.position);
    }
    state.maxGrownSize = state.maxSize;
    // The largest size a particle can reach: 0.1 at growth 1 over 3 seconds becomes 0.8. When
    // particles shrink, the start size remains the limit.
    if (growthRate >= 0.0f)
        state.maxGrownSize *= std::pow(1.0f + growthRate, state.maxLife);
}
