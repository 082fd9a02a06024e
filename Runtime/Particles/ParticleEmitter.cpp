/*
 * Creates the particles of the legacy emitters and drives their frame. UpdateAll walks a global
 * list of emitters; each Update fills the shared state, emits, then hands the particles to the
 * animator, the collider and the renderer found on the same game object. EmitStep works out how
 * many particles are due, and Emit makes room and computes the common start velocity, partly from
 * how far the emitter moved since its previous position. Start values come from one generator
 * shared by all emitters, so the order of emitters and of draws decides the result.
 */
#include "Runtime/Particles/ParticleEmitter.h"

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/HookList.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/ParticleAnimator.h"
#include "Runtime/Particles/ParticleRenderer.h"
#include "Runtime/Particles/WorldParticleCollider.h"
#include "Runtime/Particles/XorShiftRandom.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>
#include <cmath>
#include <limits>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(ParticleEmitter, kAbstractClass,
                                            &ParticleEmitter::InitializeClass, nullptr,
                                            &ParticleEmitter::CleanupClass)
VORNA_IMPLEMENT_SERIALIZE(ParticleEmitter)

namespace
{
// Seeded again with the same number on each level load, so emission after a load starts from the
// same sequence.
XorShiftRandom s_EmissionRandom(5);

// Never destroyed: an emitter may still leave it while the process ends.
List<ParticleEmitter>& GetEmitters()
{
    static List<ParticleEmitter>* const s_Emitters = new List<ParticleEmitter>();
    return *s_Emitters;
}

void ReseedEmission()
{
    s_EmissionRandom.Seed(5);
}
} // namespace

// An inverted box is the neutral start: the first point encapsulated becomes both corners. If no
// point follows, boundsMin stays above boundsMax, which marks the box as empty.
void ParticleEmitterState::ResetBounds()
{
    const float inf = std::numeric_limits<float>::infinity();
    boundsMin = Vector3f(inf, inf, inf);
    boundsMax = Vector3f(-inf, -inf, -inf);
}

void ParticleEmitterState::Encapsulate(const Vector3f& point)
{
    boundsMin = Min(boundsMin, point);
    boundsMax = Max(boundsMax, point);
}

ParticleEmitter::ParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode)
{
    m_State.ResetBounds();
}

ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::InitializeClass()
{
    GetGlobalHookTable()[kDidLoadLevelHook].Register(&ReseedEmission);
}

// Undoes InitializeClass; the hook must not outlive the class, and the list is emptied although
// the list object itself stays.
void ParticleEmitter::CleanupClass()
{
    GetGlobalHookTable()[kDidLoadLevelHook].Unregister(&ReseedEmission);
    GetEmitters().Clear();
}

// Returns both generators to their start-up seeds. The level load hook above reseeds only the
// emission one.
void ParticleEmitter::ResetRandomGenerators()
{
    ReseedEmission();
    ParticleAnimator::SeedRandom(2);
}

float ParticleEmitter::EmissionRandom01()
{
    return s_EmissionRandom.Next01();
}

void ParticleEmitter::Reset()
{
    Super::Reset();
    enabled = true;
    // Leaving the list is SetEmit's: a reset emitter keeps its place and its switch.
    emitOnce = false;
    worldSpaceParticles = true;
    rndRotation = false;
    minSize = maxSize = 0.1f;
    minEnergy = maxEnergy = 3.0f;
    m_MinEmission = m_MaxEmission = 50.0f;
    worldStartVelocity = m_LocalVelocity = rndVelocity = tangentVelocity = Vector3f::zero;
    emitterMotionScale = 1.0f;
    angularVelocity = rndAngularVelocity = 0.0f;
    CheckConsistency();
}

void ParticleEmitter::CheckConsistency()
{
    Super::CheckConsistency();
    // NaN fails every comparison and becomes 0 too.
    auto notNegative = [](float& value) { value = value > 0.0f ? value : 0.0f; };
    notNegative(minSize);
    notNegative(minEnergy);
    notNegative(m_MinEmission);
    // Runs after the minimums are repaired, because each maximum is raised to its minimum: 3 and 1
    // become 3 and 3. A NaN maximum fails the comparison and takes the minimum too.
    maxSize = maxSize > minSize ? maxSize : minSize;
    maxEnergy = maxEnergy > minEnergy ? maxEnergy : minEnergy;
    m_MaxEmission = m_MaxEmission > m_MinEmission ? m_MaxEmission : m_MinEmission;
    // Update and EmitStep read these two limits rather than maxSize and maxEnergy, so they are
    // taken last, from the repaired values.
    sizeMax = maxSize;
    lifeMax = maxEnergy;
}

void ParticleEmitter::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    CheckConsistency();
    // Listed whether it emits or not: a script's burst must age, move and be drawn too.
    if (IsActiveInHierarchy() && !m_ListNode.IsInList())
    {
        GetEmitters().PushBack(m_ListNode);
        // Without this the first step would treat the way from the old stored position to the
        // loaded one as motion and throw the particles along it.
        ResetEmitterPosition();
    }
}

// The order of the draws is part of the result: another order, or one more draw, shifts every
// later value of the shared generator. Spin and rotation draw only when they are random, so those
// settings shift the sequence too.
void ParticleEmitter::SetupStartValues(Particle& p, const Vector3f& velocity) const
{
    const float rs = s_EmissionRandom.Next01();
    const float re = s_EmissionRandom.Next01();
    const float rx = s_EmissionRandom.Next01();
    const float ry = s_EmissionRandom.Next01();
    const float rz = s_EmissionRandom.Next01();
    p.velocity = velocity + Vector3f(rndVelocity.x * (2.0f * rx - 1.0f), rndVelocity.y * (2.0f * ry - 1.0f),
                                     rndVelocity.z * (2.0f * rz - 1.0f));
    // With sizes 0.1 to 0.5 and a draw of 0.25 the size is 0.2.
    p.size = minSize + (maxSize - minSize) * rs;
    // Both are set together because the colour animation divides the remaining life by the start
    // life.
    p.life = p.startLife = minEnergy + (maxEnergy - minEnergy) * re;
    p.spin = angularVelocity;
    if (rndAngularVelocity != 0.0f)
        p.spin += rndAngularVelocity * (2.0f * s_EmissionRandom.Next01() - 1.0f);
    p.rotation = rndRotation ? 360.0f * s_EmissionRandom.Next01() : 0.0f;
    p.color = ColorRGBA32(255, 255, 255, 255);
}

int ParticleEmitter::GetListedCount()
{
    return GetEmitters().GetCount();
}

void ParticleEmitter::UpdateAll(float dt)
{
    // Written as a negation so that a NaN step is refused along with tiny, zero and negative ones.
    if (!(dt >= 1e-4f))
        return;
    dynamic_array<ParticleCollisionMessage> messages(MemoryLabel::DynamicArray);
    GetEmitters().ForEach([&](ListNode<ParticleEmitter>& node) { node.GetOwner()->Update(dt, messages); });
    // After the walk: a script told of a collision may destroy emitters.
    SendParticleCollisionMessages(messages);
}

void ParticleEmitter::Update(float dt, dynamic_array<ParticleCollisionMessage>& messages)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || !enabled)
        return;
    Transform* transform = gameObject->QueryTransform();
    if (transform == nullptr)
        return;
    // The grown size starts as the plain maximum, which stands when there is no animator or when
    // it returns early.
    m_State.maxSize = m_State.maxGrownSize = sizeMax;
    m_State.maxLife = std::clamp(lifeMax, 0.0f, 1e20f);
    m_State.worldSpaceParticles = worldSpaceParticles;
    // Set but never cleared here: the animator needs to know that emission once took place after
    // the switch has gone off. Both flags must be current before ShouldSelfDestruct is asked
    // below.
    if (m_Emit)
        m_State.hasEmitted = true;
    m_State.emitting = m_Emit;

    auto* animator =
        static_cast<ParticleAnimator*>(gameObject->FindComponentDerivedFrom(ParticleAnimator::kClassID));
    // An emit-once emitter that has run out and is about to go emits nothing more.
    if (m_Emit &&
        !(animator != nullptr && emitOnce && m_Particles.empty() && animator->ShouldSelfDestruct(m_State)))
        EmitStep(dt);
    // Runs after emission, so new particles already age and move by dt in this step; the collider
    // then sees the moved positions.
    if (animator != nullptr)
        animator->Update(m_Particles, m_State, *transform, dt);
    if (const auto* collider = static_cast<const WorldParticleCollider*>(
            gameObject->FindComponentDerivedFrom(WorldParticleCollider::kClassID)))
        collider->Update(m_Particles, m_State, *transform, dt, messages);
    if (auto* renderer =
            static_cast<ParticleRenderer*>(gameObject->FindComponentDerivedFrom(ParticleRenderer::kClassID)))
        renderer->SetInUpdateList(true);
}

void ParticleEmitter::EmitStep(float dt)
{
    const float maxCount = float(kMaxParticles);
    // Room for the largest steady population, emission times lifetime rounded up, such as about
    // 150 for 50 per second living 3 seconds. A burst needs only its own number, rounded to the
    // nearest.
    const float wantedCapacity = emitOnce ? std::min(m_MaxEmission, maxCount) + 0.5f
                                          : std::min(m_MaxEmission * lifeMax, maxCount) + 0.99999994f;
    // A script may set a negative or NaN emission: no room then (a cast would be undefined).
    const size_t capacity = wantedCapacity >= 1.0f ? size_t(wantedCapacity) : 0;
    // Never below the present capacity, so lowering the emission does not shrink the storage. The
    // whole-number limit is applied again because the rounding term above can reach past it.
    const size_t reserved = std::max(m_Particles.capacity(), std::min(capacity, kMaxParticles));
    m_Particles.reserve(reserved);
    const float r = s_EmissionRandom.Next01();
    float rate = std::min(m_MinEmission * r + m_MaxEmission * (1.0f - r), float(reserved));
    // A NaN emission emits nothing and keeps the fraction carried so far.
    if (std::isnan(rate))
        rate = 0.0f;
    float count = 0.0f;
    if (!emitOnce)
    {
        // The fraction is carried to the next step. At 10 per second and dt 0.25 the sum is 2.5:
        // two are emitted and 0.5 is kept, and the next step reaches 3.0 and emits three. Without
        // it low rates would never emit at short steps.
        const float a = rate * dt + m_EmissionAccumulator;
        count = std::trunc(a);
        m_EmissionAccumulator = a - count;
    }
    else if (m_Particles.empty())
        count = std::trunc(rate + 0.5f);
    // The inner minimum keeps the unsigned subtraction from wrapping.
    const size_t free = reserved - std::min(reserved, m_Particles.size());
    // A negative or broken rate emits nothing.
    const size_t k = count > 0.0f ? std::min(size_t(std::min(count, maxCount)), free) : 0;
    if (worldSpaceParticles)
    {
        // Done even when nothing is emitted, so the difference used by Emit spans one step and not
        // all the steps since the last particle.
        m_PreviousEmitterPosition = m_EmitterPosition;
        m_EmitterPosition = GetGameObject()->QueryTransform()->GetPosition();
    }
    else
        m_PreviousEmitterPosition = m_EmitterPosition = Vector3f::zero;
    if (k > 0)
        Emit(int(k), dt > 1e-5f ? 1.0f / dt : 1.0f);
}

// Making both positions equal means the next emission inherits no motion.
void ParticleEmitter::ResetEmitterPosition()
{
    const Transform* transform = GetGameObject() != nullptr ? GetGameObject()->QueryTransform() : nullptr;
    m_EmitterPosition = m_PreviousEmitterPosition =
        worldSpaceParticles && transform != nullptr ? transform->GetPosition() : Vector3f::zero;
}

void ParticleEmitter::Emit(int count, float inverseDeltaTime)
{
    if (count <= 0)
        return;
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    if (transform == nullptr)
        return;
    // A one-shot request, served before the positions are read below. It stays pending if there is
    // no transform or nothing to emit.
    if (pendingPositionReset)
    {
        ResetEmitterPosition();
        pendingPositionReset = false;
    }
    const size_t first = m_Particles.size();
    // Cuts the request to the room left under the limit; at the limit nothing is emitted.
    const size_t wanted = std::min(first + size_t(count), kMaxParticles);
    if (wanted <= first)
        return;
    m_Particles.resize(wanted, Particle{});
    Matrix3x3f orientation;
    Vector3f velocity;
    if (worldSpaceParticles)
    {
        m_EmitterPosition = transform->GetPosition();
        QuaternionToMatrix(transform->GetRotation(), orientation);
        // The local velocity is turned by the emitter's rotation, and the emitter's own motion is
        // added: 0.5 units in a step of 0.1 seconds at scale 1 adds a speed of 5.
        velocity = orientation.MultiplyVector3(m_LocalVelocity) + worldStartVelocity +
                   (m_EmitterPosition - m_PreviousEmitterPosition) * (inverseDeltaTime * emitterMotionScale);
    }
    else
    {
        // Local particles follow the transform, so no rotation is applied here; the world velocity
        // is turned into local space instead.
        orientation.SetIdentity();
        velocity = m_LocalVelocity + transform->InverseTransformDirection(worldStartVelocity);
    }
    // Only the elements from first on are new; the earlier particles are not to be touched.
    SetupParticles(m_Particles, first, velocity, orientation);
}

// For bursts outside the regular step: the equal positions and the zero factor both leave the
// emitter's motion out.
void ParticleEmitter::Emit2(int count)
{
    ResetEmitterPosition();
    Emit(count, 0.0f);
}

void ParticleEmitter::SetEmit(bool emit)
{
    if (emit == m_Emit)
        return;
    m_Emit = emit;
    // An active emitter stays listed even when switched off, so that its remaining particles go on
    // ageing; an inactive one leaves the list.
    if (IsActiveInHierarchy())
    {
        if (!m_ListNode.IsInList())
            GetEmitters().PushBack(m_ListNode);
    }
    else
        m_ListNode.RemoveFromList();
    // The position is not tracked while emission is off, so a move made in that time would
    // otherwise count as one step's motion.
    if (emit)
        ResetEmitterPosition();
}
