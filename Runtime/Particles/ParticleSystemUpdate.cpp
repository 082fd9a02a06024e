// The update of one particle system: the main-thread preparation and finish around its job,
// the job's sub-steps (modules, integration, deaths, emission), its bounds, and the closed-form
// simulation. The frame around it is ParticleSystemFrame.cpp, the sub-emitter steps
// ParticleSystemSubEmitters.cpp.

#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/Internal/ParticleSystemUpdates.h"
#include "Runtime/Particles/Modules/ClampVelocityModule.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/ExternalForcesModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/RotationBySpeedModule.h"
#include "Runtime/Particles/Modules/RotationModule.h"
#include "Runtime/Particles/Modules/SizeBySpeedModule.h"
#include "Runtime/Particles/Modules/SizeModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The longest sub-step of a variable update, in speed-scaled seconds.
constexpr float kMaximumStep = 0.03f;

void Encapsulate(Vector3f& low, Vector3f& high, const Vector3f& point)
{
    low = Min(low, point);
    high = Max(high, point);
}
} // namespace

// Runs the whole update on the calling thread. With deferral off, births go straight to the
// sub-emitters' staging arrays, so UpdateFinish has no events to apply.
void ParticleSystem::UpdateImmediate(float dt, bool fixedStep, float fixedDeltaTime, int raycastBudget,
                                     bool procedural)
{
    m_State.deferSubEmission = false;
    ParticleSystemUpdates::UpdatePrepare(*this, dt);
    ParticleSystemUpdates::UpdateSimulate(*this, m_Particles, dt, fixedStep, fixedDeltaTime, raycastBudget,
                                          procedural);
    ParticleSystemUpdates::UpdateFinish(*this);
}

float ParticleSystem::GetStepDeltaTime(bool fixedStep, float fixedDeltaTime, float dt)
{
    if (fixedStep)
        return fixedDeltaTime;
    if (dt <= kMaximumStep)
        return dt;
    // Splits the time into equal steps no longer than the maximum: 0.1 / 0.03 is rounded up to 4,
    // giving steps of 0.025.
    return dt / std::ceil(dt / kMaximumStep);
}

// ---- One system --------------------------------------------------------------------------------

int ParticleSystemUpdates::UpdateJob(void* data)
{
    // The job receives nothing but the system, so m_JobDeltaTime and m_RaycastBudget have to be
    // set, and UpdatePrepare done, before it starts.
    ParticleSystem& system = *static_cast<ParticleSystem*>(data);
    UpdateSimulate(system, system.m_Particles, system.m_JobDeltaTime, false, 0.0f, system.m_RaycastBudget);
    return 0;
}

// Copies into the state what the sub-steps need from the transform, physics and renderer, so that
// they can read it there. The matrices come first, since the velocity below and the module
// preparations at the end are given the refreshed state.
void ParticleSystemUpdates::UpdatePrepare(ParticleSystem& system, float dt)
{
    ParticleSystemRuntimeState& state = system.m_State;
    // Has to be read before the matrix is replaced: the emitter's velocity is the difference
    // between the two positions.
    const Vector3f oldTranslation = state.localToWorld.GetPosition();
    if (GameObject* gameObject = system.GetGameObject())
        if (Transform* transform = gameObject->QueryTransform())
        {
            state.localToWorld = transform->GetRigidMatrix();
            InvertMatrix4x4Affine(state.localToWorld, state.worldToLocal);
            state.emitterScale = transform->GetLossyScale();
        }
    // Moving 0.5 units in 0.02 seconds gives 25 units per second. For a tiny dt the division would
    // blow up, so the previous velocity stays.
    if (state.playing && dt > ParticleSystemUpdates::kMinimumFrameDeltaTime)
        state.emitterVelocity = system.m_Settings.moveWithTransform
                                    ? Vector3f::zero
                                    : (state.localToWorld.GetPosition() - oldTranslation) / dt;
    // Comes before SetupSubEmitters, whose event estimate starts from the number of live particles
    // and should include these.
    FlushStagingParticles(system);
    SetupSubEmitters(system, dt);

    const IPhysics* physics = GetIPhysics();
    state.physicsGravity = physics != nullptr ? physics->GetGravity() : Vector3f::zero;
    // The mode without a renderer. The stretch settings may then be old, but UpdateBounds reads
    // them only in stretch mode.
    state.renderMode = kParticleRenderBillboard;
    if (ParticleSystemRenderer* renderer = system.GetRenderer())
    {
        state.renderMode = renderer->GetRenderMode();
        state.stretchVelocityScale = renderer->GetVelocityScale();
        state.stretchLengthScale = renderer->GetLengthScale();
        if (state.renderMode == kParticleRenderMesh)
            renderer->EnsureAxisOfRotation(system);
    }
    // Settings changed since the last load count too.
    state.proceduralBounds = system.IsProcedural() && system.CheckProceduralSupport();
    // Integrate and StartParticles turn particles only if these arrays exist, so they are made
    // before the first sub-step.
    if (system.m_RotationModule->enabled || system.m_RotationBySpeedModule->enabled)
        system.EnsureRotationalSpeedArrays();
    if (system.m_ExternalForcesModule->enabled)
        ExternalForcesModule::PrepareWindSources(state);
    if (system.m_CollisionModule->enabled)
        system.m_CollisionModule->PrepareUpdate(system.m_Settings, state);
}

// Turns the frame's time into sub-steps and finishes with the bounds. A system that isn't playing
// skips the simulation but still gets its bounds.
void ParticleSystemUpdates::UpdateSimulate(ParticleSystem& system, ParticleArrays& particles, float dt,
                                           bool fixedStep, float fixedDeltaTime, int raycastBudget,
                                           bool procedural)
{
    ParticleSystemRuntimeState& state = system.m_State;
    const ParticleSystemSerializedState& settings = system.m_Settings;
    state.raycastBudget = raycastBudget;
    const float scaledDt = std::max(settings.speed, 0.0f) * dt;
    const float step = ParticleSystem::GetStepDeltaTime(fixedStep, fixedDeltaTime, scaledDt);
    // A speed of 0 with a variable step ends here, as does a NaN step. Time, particles and bounds
    // then stay as they were.
    if (!(step >= 0.00001f))
        return;
    if (state.playing)
    {
        // Adds to what the last update left over, which was less than one step.
        state.accumulatedTime += scaledDt;
        // Emission that is not by time happens once for the whole update, before the sub-steps.
        // The new particles then go through the steps like the others, hence 0 remaining steps.
        if (system.m_EmissionModule.type != kParticleEmissionByTime && !state.stopEmitting)
        {
            const float t0 = state.loopTime;
            // Only a look ahead: UpdateSteps is what advances loopTime. In a loop of 5, a time of
            // 4.9 plus 0.3 wraps to 0.2.
            float t1 = state.loopTime + state.accumulatedTime;
            t1 = settings.looping ? std::fmod(t1, settings.lengthInSec) : std::min(t1, settings.lengthInSec);
            const ParticleEmissionCount count = CalculateEmissionCount(system, t0, t1, scaledDt);
            Emit(system, particles, t1, scaledDt, count, 0.0f);
        }
        UpdateSteps(system, particles, step, procedural);
        // The steps have only aged the emission records, so the particles are made from them once,
        // at the end.
        if (procedural)
            UpdateProcedural(system, particles);
    }
    UpdateBounds(system);
}

// Consumes the accumulated time in whole steps and leaves the rest for the next update.
void ParticleSystemUpdates::UpdateSteps(ParticleSystem& system, ParticleArrays& particles, float step,
                                        bool procedural)
{
    ParticleSystemRuntimeState& state = system.m_State;
    const ParticleSystemSerializedState& settings = system.m_Settings;
    // The start delay takes its share first. With 0.1 left and 0.25 accumulated, 0.15 remains to
    // simulate. With only 0.04 accumulated, the delay drops to 0.06 and nothing is simulated.
    if (state.remainingDelay > 0.0f)
    {
        const float delay = state.remainingDelay;
        state.remainingDelay = std::max(0.0f, delay - state.accumulatedTime);
        state.accumulatedTime = state.remainingDelay > 0.0f ? 0.0f : state.accumulatedTime - delay;
    }
    if (state.accumulatedTime < step)
        return;
    // The index of the last step: 0.1 in steps of 0.025 gives 3, so remainingSteps counts 3, 2, 1,
    // 0. Emit uses it to place births where the emitter was at that step.
    const int lastStep = int(state.accumulatedTime / step) - 1;
    for (int i = 0; state.accumulatedTime >= step; ++i)
    {
        const float t0 = state.loopTime;
        state.AdvanceLoopTime(settings, step);
        // Done before this step records its own events. An event from the first of four steps
        // therefore ends with an age of three steps.
        for (SubEmitterEvent& event : system.m_SubEmitterEvents)
            event.age += step;
        const float t1 = state.loopTime;
        const float remainingSteps = float(lastStep - i);
        // Set before the emission test below, so by-time emission is already off in the step that
        // reaches the end. Live particles keep being stepped.
        if (!settings.looping && t1 >= settings.lengthInSec)
            state.stopped = state.stopEmitting = true;
        if (procedural)
            for (ProceduralEmissionRecord& record : system.m_ProceduralRecords)
                record.age += step;
        else
            StepParticles(system, particles, 0, step);
        // Emission follows StepParticles so that newborns don't receive this whole step.
        // StartParticles ages each of them by its own part of it.
        if (system.m_EmissionModule.type == kParticleEmissionByTime && !state.stopEmitting)
        {
            const ParticleEmissionCount count = CalculateEmissionCount(system, t0, t1, step);
            if (procedural)
                AddProceduralEmission(system, t1, step, count.rateCount, count.count);
            else
                Emit(system, particles, t1, step, count, remainingSteps);
        }
        state.accumulatedTime -= step;
        // Appending resizes the live arrays, so it is done between sub-steps and not within the
        // loops that index them.
        FlushStagingParticles(system);
        // Wind zones are matched against fresh bounds.
        if (!procedural && state.accumulatedTime >= step && system.m_ExternalForcesModule->enabled)
            UpdateBounds(system);
    }
}

// Modules set the velocities, integration moves the particles and removes the dead, and births and
// collision then see the survivors. The first index lets EmitFromSubEmitterEvent step new
// particles alone.
void ParticleSystemUpdates::StepParticles(ParticleSystem& system, ParticleArrays& particles, size_t first,
                                          float dt)
{
    UpdateIncrementalModules(system, particles, first, particles.GetParticleCount(), dt);
    Integrate(system, particles, first, dt);
    UpdateCollisionAndSubModules(system, particles, first, dt);
}

void ParticleSystemUpdates::UpdateCollisionAndSubModules(ParticleSystem& system, ParticleArrays& particles,
                                                         size_t first, float dt)
{
    // The count is read again here because Integrate may have shrunk the arrays. Birth
    // sub-emitters run ahead of collision, so they emit from the integrated positions.
    if (system.m_SubModule->enabled)
        system.m_SubModule->UpdateBirth(system, particles, first, particles.GetParticleCount(), dt);
    if (system.m_CollisionModule->enabled)
        system.m_CollisionModule->Update(system, particles, first, dt);
}

// Works on the range from first up to but not including end, so StartParticles can run it for a
// single newborn with that particle's own age as dt. The order matters: velocity and forces come
// before the clamp, and rotation by speed comes after it.
void ParticleSystemUpdates::UpdateIncrementalModules(ParticleSystem& system, ParticleArrays& particles,
                                                     size_t first, size_t end, float dt)
{
    const ParticleSystemSerializedState& settings = system.m_Settings;
    const ParticleSystemRuntimeState& state = system.m_State;
    system.m_InitialModule.Update(settings, state, particles, first, end, dt);
    if (system.m_RotationModule->enabled)
        system.m_RotationModule->Update(particles, first, end);
    if (system.m_VelocityModule->enabled)
        system.m_VelocityModule->Update(settings, state, particles, first, end);
    if (system.m_ForceModule->enabled)
        system.m_ForceModule->Update(settings, state, particles, first, end, dt);
    if (system.m_ExternalForcesModule->enabled)
        system.m_ExternalForcesModule->Update(settings, state, particles, first, end, dt);
    if (system.m_ClampVelocityModule->enabled)
        system.m_ClampVelocityModule->Update(settings, state, particles, first, end);
    if (system.m_RotationBySpeedModule->enabled)
        system.m_RotationBySpeedModule->Update(particles, first, end);
}

void ParticleSystemUpdates::Integrate(ParticleSystem& system, ParticleArrays& particles, size_t first,
                                      float dt)
{
    size_t count = particles.GetParticleCount();
    // The index doesn't advance after a death, because KillParticle moves the last particle into
    // the slot. If slot 1 of 5 dies, particle 4 lands there and still needs its lifetime reduced.
    // A lifetime of exactly 0 survives the step.
    for (size_t i = first; i < count;)
    {
        particles.lifetime[i] -= dt;
        if (particles.lifetime[i] < 0.0f)
            KillParticle(system, particles, i, count);
        else
            ++i;
    }
    // KillParticle only lowers the count, so the arrays are cut once, before the loops below use
    // them.
    particles.Resize(count);
    for (size_t i = first; i < count; ++i)
        particles.position[i] += (particles.velocity[i] + particles.animatedVelocity[i]) * dt;
    if (particles.UsesRotationalSpeed())
        for (size_t i = first; i < count; ++i)
            particles.rotation[i] += particles.rotationalSpeed[i] * dt;
}

// Removes particle i without keeping the order. The caller must look at slot i again and resize
// the arrays to the lowered count when done.
void ParticleSystemUpdates::KillParticle(ParticleSystem& system, ParticleArrays& particles, size_t i,
                                         size_t& count)
{
    const std::vector<SubEmitterEntry>& deaths = system.m_SubEmitterTables[kSubEmitterDeath];
    for (size_t j = 0; j < deaths.size(); ++j)
    {
        // Each death is a one-time emission over a tiny window at the start of a cycle, with a
        // fresh accumulator so that nothing carries over to the next death.
        float accumulator = 0.0f;
        RecordSubEmission(system, particles, i, kSubEmitterDeath, int(j), 0.0f, 0.0001f, 1.0f, accumulator);
    }
    // Overwrites the dead particle, so the death events above have to be recorded first. If it was
    // the last one, it is copied onto itself.
    particles.CopyParticle(i, count - 1);
    --count;
}

// Advances the system's emission state as a side effect, so it should be called once per stretch
// of time. When a loop wraps, t1 can be less than t0.
ParticleEmissionCount ParticleSystemUpdates::CalculateEmissionCount(ParticleSystem& system, float t0,
                                                                    float t1, float dt)
{
    if (!system.m_EmissionModule.enabled)
        return ParticleEmissionCount();
    return system.m_EmissionModule.Emit(system.m_State.emission, system.m_State.emitterVelocity, t0, t1, dt,
                                        system.m_Settings.lengthInSec);
}

void ParticleSystemUpdates::Emit(ParticleSystem& system, ParticleArrays& particles, float t, float dt,
                                 const ParticleEmissionCount& count, float remainingSteps)
{
    if (count.count == 0)
        return;
    const size_t old = particles.GetParticleCount();
    const size_t limit = size_t(std::max(system.m_InitialModule.maxNumParticles, 0));
    // If the limit has been lowered below the present count, this cuts the arrays: with 120
    // particles and a limit of 100, 100 stay and first is 100, so none are started.
    const size_t wanted = std::min(limit, old + size_t(count.count));
    particles.Resize(wanted);
    const size_t first = std::min(old, wanted);
    // A local simulation starts particles around the origin of its own space; a world one needs
    // them placed by the transform.
    const Matrix4x4f& emitMatrix =
        system.m_Settings.moveWithTransform ? Matrix4x4f::identity : system.m_State.localToWorld;
    StartParticles(system, particles, system.m_State.emission, system.m_State.emitterVelocity, emitMatrix,
                   first, dt, t, count.rateCount, remainingSteps);
}

// Starts the particles from first to the end of the array. The initial and shape modules fill them
// in, the start speed scales their velocity, and each is then moved on to its age at the step's
// end. The emission state, velocity and matrix are parameters because a sub-emitter's births take
// theirs from the event.
void ParticleSystemUpdates::StartParticles(ParticleSystem& system, ParticleArrays& particles,
                                           const ParticleEmissionState& emission,
                                           const Vector3f& emitterVelocity, const Matrix4x4f& emitMatrix,
                                           size_t first, float dt, float t, int rateCount,
                                           float remainingSteps)
{
    const ParticleSystemSerializedState& settings = system.m_Settings;
    const ParticleSystemRuntimeState& state = system.m_State;
    InitialModule& initial = system.m_InitialModule;
    initial.Start(settings, particles, emitMatrix, first, t);
    if (system.m_ShapeModule.enabled)
        system.m_ShapeModule.Start(state, particles, emitMatrix, first);

    // The place in the loop from 0 to 1, where the start speed is evaluated: second 1 of a
    // 5-second loop is 0.2.
    const float tn = t / settings.lengthInSec;
    const Vector3f inherited = emitterVelocity * initial.inheritVelocity;
    size_t count = particles.GetParticleCount();
    for (size_t i = first; i < count; ++i)
    {
        // Derived from the particle's own seed, so UpdateProcedural gets the same speed each time
        // it rebuilds the particle.
        const float speed = initial.startSpeed.Evaluate(
            tn, ParticleRandom01(particles.randomSeed[i], ParticleRandomProperty::kStartSpeed));
        // What the modules left in the velocity serves as a direction here. The inherited part is
        // added afterwards so that the start speed doesn't scale it.
        particles.velocity[i] = particles.velocity[i] * speed + inherited;
    }

    // Rate particles are spread over the step: one born earlier is older and lies further back
    // on the emitter's path. Burst particles are born at the step's end.
    const bool births = system.m_SubModule->enabled && !system.m_SubEmitterTables[kSubEmitterBirth].empty();
    for (size_t i = first; i < count;)
    {
        const size_t k = i - first;
        // With a spacing of 0.25 and an accumulator of 0.4, the first particle has f = 0.1 and the
        // fourth 0.85. In a step of 0.02 they are 0.002 and 0.017 seconds old.
        const float f =
            int(k) < rateCount
                ? std::clamp((float(k) + emission.toEmitAccumulator) * emission.particleSpacing, 0.0f, 1.0f)
                : 0.0f;
        const float age = f * dt;
        UpdateIncrementalModules(system, particles, i, i + 1, age);
        // Moves the particle back to where the emitter was at its birth. With f = 0.5, 3 steps
        // remaining, a step of 0.025 and a speed of 10, that is 3.5 * 0.025 * 10 = 0.875 units.
        particles.position[i] -= emitterVelocity * ((f + remainingSteps) * dt);
        particles.lifetime[i] -= age;
        // A lifetime shorter than the age ends before the step does. The particle still triggers
        // its death sub-emitters, and the one moved into its slot is handled next.
        if (particles.lifetime[i] < 0.0f)
        {
            KillParticle(system, particles, i, count);
            continue;
        }
        particles.position[i] += (particles.velocity[i] + particles.animatedVelocity[i]) * age;
        if (particles.UsesRotationalSpeed())
            particles.rotation[i] += particles.rotationalSpeed[i] * age;
        // Passing the age as the step makes the sub-emitters cover the time from the particle's
        // birth to the step's end.
        if (births)
            UpdateBirthSubEmitters(system, particles, i, i + 1, age);
        ++i;
    }
    particles.Resize(count);
}

void ParticleSystemUpdates::FlushStagingParticles(ParticleSystem& system)
{
    ParticleArrays& staging = system.m_StagingParticles;
    const size_t m = staging.GetParticleCount();
    if (m == 0)
        return;
    ParticleArrays& main = system.m_Particles;
    const size_t n = main.GetParticleCount();
    // The room is made first, then the staged particles are written from slot n on: 5 staged after
    // 100 live ones take slots 100 to 104.
    main.Resize(n + m);
    main.AppendFrom(staging, n, main.UsesAxisOfRotation(), main.GetEmitAccumulatorCount() > 0);
    staging.Resize(0);
}

// Computes the box in simulation space, either from the settings or from the particles' positions,
// and widens it by the largest particle size.
void ParticleSystemUpdates::UpdateBounds(ParticleSystem& system)
{
    ParticleSystemRuntimeState& state = system.m_State;
    const ParticleArrays& particles = system.m_Particles;
    const size_t count = particles.GetParticleCount();
    if (count == 0)
    {
        // Without particles the loops below would leave an inverted, infinite box, so a zero one
        // is stored.
        state.boundsMin = state.boundsMax = Vector3f::zero;
        return;
    }
    const InitialModule& initial = system.m_InitialModule;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Starts inverted, so that the first point encapsulated sets both corners.
    Vector3f low(kInfinity, kInfinity, kInfinity);
    Vector3f high(-kInfinity, -kInfinity, -kInfinity);
    if (state.proceduralBounds)
    {
        // Where a particle can get within the longest lifetime at the start speeds, with gravity.
        float lifeMin, lifeMax, speedMin, speedMax;
        initial.startLifetime.GetScalarRange(lifeMin, lifeMax);
        initial.startSpeed.GetScalarRange(speedMin, speedMax);
        const float longest = lifeMax;
        Encapsulate(low, high, Vector3f::zero);
        // Without a shape, particles fly along z. A longest lifetime of 3 and speeds from 2 to 5
        // reach z = 6 and z = 15, and the origin is included as the starting point.
        Encapsulate(low, high, Vector3f::zAxis * (longest * speedMin));
        Encapsulate(low, high, Vector3f::zAxis * (longest * speedMax));
        if (system.m_ShapeModule.enabled)
            system.m_ShapeModule.CalculateProceduralBounds(low, high, state.emitterScale, longest * speedMin,
                                                           longest * speedMax);
        // Half of gravity times time squared: -9.81 over 3 seconds is about -44.1. It extends the
        // box only on the side it points to.
        const Vector3f fall = initial.GetGravity(system.m_Settings, state) * (0.5f * longest * longest);
        for (int axis = 0; axis < 3; ++axis)
        {
            high[axis] += std::max(0.0f, fall[axis]);
            low[axis] += std::min(0.0f, fall[axis]);
        }
        Vector3f extraMin, extraMax;
        // These modules may push either way, so each gives its own amount for both corners, and
        // the amounts add up.
        if (system.m_VelocityModule->enabled)
        {
            system.m_VelocityModule->CalculateProceduralBounds(extraMin, extraMax, state.localToWorld,
                                                               longest);
            low += extraMin;
            high += extraMax;
        }
        if (system.m_ForceModule->enabled)
        {
            system.m_ForceModule->CalculateProceduralBounds(extraMin, extraMax, state.localToWorld, longest);
            low += extraMin;
            high += extraMax;
        }
    }
    else
    {
        for (size_t i = 0; i < count; ++i)
            Encapsulate(low, high, particles.position[i]);
        if (state.renderMode == kParticleRenderStretch)
            for (size_t i = 0; i < count; ++i)
            {
                const float speedSquared =
                    SqrMagnitude(particles.velocity[i] + particles.animatedVelocity[i]);
                if (speedSquared > 0.00001f)
                {
                    // Adds the far end of a stretched particle. With a speed of 4, size 0.5,
                    // velocity scale 0.1 and length scale 2, the factor is 0.1 + 0.25 = 0.35, so
                    // the tail lies 1.4 units behind. Nearly still particles are skipped, as the
                    // division needs a speed.
                    const float stretch = state.stretchVelocityScale + state.stretchLengthScale *
                                                                           particles.size[i] /
                                                                           std::sqrt(speedSquared);
                    Encapsulate(low, high, particles.position[i] - particles.velocity[i] * stretch);
                }
            }
    }
    float sizeMin, sizeMax;
    initial.startSize.GetScalarRange(sizeMin, sizeMax);
    float margin = 0.71f * sizeMax;
    if (system.m_SizeModule->enabled)
    {
        float factorMin, factorMax;
        system.m_SizeModule->curve.GetScalarRange(factorMin, factorMax);
        // Uses the curve's largest factor: a peak of 0.5 halves the margin. The size-by-speed
        // factor multiplies on top of it.
        margin *= factorMax;
    }
    if (system.m_SizeBySpeedModule->enabled)
    {
        float factorMin, factorMax;
        system.m_SizeBySpeedModule->curve.GetScalarRange(factorMin, factorMax);
        margin *= factorMax;
    }
    // A negative size or factor must not shrink the box.
    margin = std::max(margin, 0.0f);
    state.boundsMin = low - Vector3f(margin, margin, margin);
    state.boundsMax = high + Vector3f(margin, margin, margin);
}

// Applies the queued births while the tables still exist, then releases what the update borrowed.
// Staged particles are flushed before the renderer's bounds are combined.
void ParticleSystemUpdates::UpdateFinish(ParticleSystem& system)
{
    if (!system.m_SubEmitterEvents.empty())
        ProcessSubEmitterEvents(system);
    FreeUpdateTables(system);
    ExternalForcesModule::ReleaseWindSources(system.m_State);
    CollisionModule::FinishUpdate(system.m_State);
    FlushStagingParticles(system);
    if (ParticleSystemRenderer* renderer = system.GetRenderer())
    {
        MinMaxAABB box;
        renderer->CombineBounds(system, box);
        // The AABB takes a centre and half sizes: corners at -1 and 3 give a centre of 1 and an
        // extent of 2.
        renderer->SetLocalBounds(box.IsEmpty()
                                     ? AABB::zero
                                     : AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f));
    }
}

// ---- Procedural simulation -----------------------------------------------------------------------

void ParticleSystemUpdates::AddProceduralEmission(ParticleSystem& system, float t, float step, int rateCount,
                                                  int count)
{
    // A record counts in full until UpdateProcedural finds its whole batch dead. With a maximum of
    // 100 and 90 in the records, a batch of 20 is cut to 10.
    int total = 0;
    for (const ProceduralEmissionRecord& record : system.m_ProceduralRecords)
        total += record.count;
    const int batch = std::min(count, std::max(system.m_InitialModule.maxNumParticles - total, 0));
    if (batch <= 0)
        return;
    const ParticleEmissionState& emission = system.m_State.emission;
    // The spacing is a fraction of the step, so the product is in seconds: 0.02 * 0.25 puts rate
    // particles 0.005 seconds apart.
    system.m_ProceduralRecords.push_back(ProceduralEmissionRecord{
        t, 0.0f, emission.toEmitAccumulator, step * emission.particleSpacing, batch, rateCount, 0});
}

// Empties the array and rebuilds all particles from the records, computing each position directly
// from its age. No state is carried in the particles, so the cost doesn't depend on the number of
// sub-steps.
void ParticleSystemUpdates::UpdateProcedural(ParticleSystem& system, ParticleArrays& particles)
{
    const ParticleSystemSerializedState& settings = system.m_Settings;
    const ParticleSystemRuntimeState& state = system.m_State;
    InitialModule& initial = system.m_InitialModule;
    particles.Resize(0);
    const Matrix4x4f& emitMatrix = settings.moveWithTransform ? Matrix4x4f::identity : state.localToWorld;
    const Vector3f g = initial.GetGravity(settings, state);
    dynamic_array<ProceduralEmissionRecord>& records = system.m_ProceduralRecords;
    for (size_t r = 0; r < records.size();)
    {
        const ProceduralEmissionRecord record = records[r];
        const size_t first = particles.GetParticleCount();
        initial.EmitProcedural(settings, state, particles, record);
        const size_t count = particles.GetParticleCount();
        if (count == first)
        {
            // Every particle of the batch is dead: the last record takes its place.
            records[r] = records.back();
            // The index stays where it is, so the record moved here is handled next.
            records.pop_back();
            continue;
        }
        if (system.m_ShapeModule.enabled)
            system.m_ShapeModule.Start(state, particles, emitMatrix, first);
        const float tn = record.time / settings.lengthInSec;
        for (size_t i = first; i < count; ++i)
        {
            const int k = int(i - first);
            const float speed = initial.startSpeed.Evaluate(
                tn, ParticleRandom01(particles.randomSeed[i], ParticleRandomProperty::kStartSpeed));
            particles.velocity[i] = particles.velocity[i] * speed;
            // With a record age of 0.1, an accumulator of 0.4 and an interval of 0.005, the third
            // rate particle is 0.1 + 2.4 * 0.005 = 0.112 seconds old. Burst particles have the
            // record's age.
            const float a = record.age + (k < record.rateCount ? 1.0f : 0.0f) *
                                             (float(k) + record.toEmitAccumulator) * record.interval;
            // The position uses the start velocity, so it comes before gravity is added to the
            // velocity. The other way round, gravity would count three times over.
            particles.position[i] += particles.velocity[i] * a + g * (0.5f * a * a);
            particles.velocity[i] += g * a;
        }
        ++r;
    }
    // These run once over the whole array, after the last batch has been rebuilt.
    if (system.m_RotationModule->enabled)
        system.m_RotationModule->UpdateProcedural(particles);
    if (system.m_VelocityModule->enabled)
        system.m_VelocityModule->UpdateProcedural(settings, state, particles);
    if (system.m_ForceModule->enabled)
        system.m_ForceModule->UpdateProcedural(settings, state, particles);
}
