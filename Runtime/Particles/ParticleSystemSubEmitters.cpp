// The sub-emitter steps of a system's update: the tables each update copies from its
// sub-emitters, the birth requests its particles make, and their births in the sub-emitters.

#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/Internal/ParticleSystemUpdates.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Services/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The fixed timestep sub-emitted particles catch up with (0.02 without a time manager).
float GetSubEmitterFixedDeltaTime()
{
    // The manager is looked up on each call, so a changed fixed timestep applies to the next event
    // that is emitted.
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFixedDeltaTime() : 0.02f;
}
} // namespace

// Builds the tables that RecordSubEmission indexes by kind and index, so it has to run before the
// first sub-step. With the module disabled the tables stay empty and the event capacity stays 0,
// and the update then makes no sub-emission at all.
void ParticleSystemUpdates::SetupSubEmitters(ParticleSystem& system, float dt)
{
    FreeUpdateTables(system);
    const SubModule& module = *system.m_SubModule;
    if (!module.enabled)
        return;
    size_t entries = 0;
    for (int kind = 0; kind < kSubEmitterKindCount; ++kind)
    {
        ParticleSystem* systems[2];
        const int count = module.GetSubEmitters(kind, systems);
        if (count == 0)
            continue;
        // The last update's entries are written over, so their curves keep their storage.
        std::vector<SubEmitterEntry>& table = system.m_SubEmitterTables[kind];
        // FreeUpdateTables has just left this table empty and the old entries in the spare, so the
        // swap brings them back. There may be more or fewer of them than count.
        table.swap(system.m_SpareSubEmitterEntries[kind]);
        for (int j = 0; j < count; ++j)
        {
            ParticleSystem& sub = *systems[j];
            if (size_t(j) < table.size())
                table[size_t(j)].emission = sub.m_EmissionModule;
            else
                table.push_back(SubEmitterEntry{sub.m_EmissionModule});
            SubEmitterEntry& entry = table[size_t(j)];
            entry.startLifetime = sub.m_InitialModule.startLifetime.scalar;
            entry.startDelay = sub.m_Settings.startDelay;
            // A looping sub-emitter never runs out during a particle's life. One that doesn't
            // loop, with a length of 5 and a delay of 1, emits while the parent particle's age is
            // from 1 up to 6.
            entry.duration =
                sub.m_Settings.looping ? std::numeric_limits<float>::max() : sub.m_Settings.lengthInSec;
            entry.system = &sub;
            // It emits only through its parent from now on.
            sub.m_State.stopEmitting = true;
            // Particles started from a parent's event leave no ProceduralEmissionRecord, so
            // UpdateProcedural, which begins by emptying the array, would lose them.
            sub.m_State.proceduralBlocked = true;
            sub.m_State.isSubEmitter = true;
            ++entries;
        }
        // Drops entries left from a longer table: with two last time and one now, the second goes.
        table.erase(table.begin() + count, table.end());
    }
    const int births = int(system.m_SubEmitterTables[kSubEmitterBirth].size());
    if (births > 0)
    {
        // Each particle carries one emission fraction per birth sub-emitter. The staging array
        // gets the same number, so that staged particles can bring theirs along when they are
        // flushed.
        system.m_Particles.SetEmitAccumulatorCount(births);
        system.m_StagingParticles.SetEmitAccumulatorCount(births);
    }
    if (entries > 0)
    {
        // Two entries and an estimate of 63 make room for 126 events, unless kMaxSubEmitterEvents
        // is lower.
        system.m_SubEmitterEventCapacity = std::min(
            entries * size_t(std::max(EstimateEmissionPerStep(system, dt), 0)), kMaxSubEmitterEvents);
        // Room for every event the update may queue: its job then never allocates for them.
        if (system.m_State.deferSubEmission)
            system.m_SubEmitterEvents.reserve(system.m_SubEmitterEventCapacity);
    }
}

// Adds up the particles alive after each sub-step of the coming update, since each of them may
// record an event in each step. Deaths are not subtracted. With 10 alive, 3 steps and 2 births a
// step, the counts are 12, 14 and 16, so the result is 5 + 42 + 16 = 63.
int ParticleSystemUpdates::EstimateEmissionPerStep(ParticleSystem& system, float dt)
{
    const ParticleSystemSerializedState& settings = system.m_Settings;
    const float scaledDt = std::max(settings.speed, 0.0f) * dt;
    const float step = ParticleSystem::GetStepDeltaTime(false, 0.0f, scaledDt);
    int running = int(system.m_Particles.GetParticleCount());
    // Written as a negation so that a NaN step also ends here instead of reaching the division
    // below.
    if (!(step >= 0.00001f) || scaledDt < step)
        return 5 + running;
    // A local state, because Emit changes what it is given: the estimate must not use up the
    // fraction that the real emission carries.
    ParticleEmissionState emission;
    float t0 = system.m_State.loopTime;
    int sum = 0;
    const int steps = std::min(int(scaledDt / step), 1000);
    for (int i = 0; i < steps; ++i)
    {
        float t1 = t0 + step;
        t1 = settings.looping ? std::fmod(t1, settings.lengthInSec) : std::min(t1, settings.lengthInSec);
        if (system.m_EmissionModule.enabled)
            running += system.m_EmissionModule
                           .Emit(emission, system.m_State.emitterVelocity, t0, t1, step, settings.lengthInSec)
                           .count;
        sum += running;
        t0 = t1;
    }
    return 5 + sum + running;
}

// Asks the sub-emitter's copied emission module how many particles are due for particle i over
// this stretch of time, then emits them at once or queues them. The accumulator goes in and comes
// back out, so the caller decides whether a fraction lives on: births keep it per particle, deaths
// throw it away.
void ParticleSystemUpdates::RecordSubEmission(ParticleSystem& system, const ParticleArrays& particles,
                                              size_t i, int kind, int index, float start, float length,
                                              float cycle, float& accumulator)
{
    const SubEmitterEntry& entry = system.m_SubEmitterTables[kind][size_t(index)];
    Vector3f position = particles.position[i];
    Vector3f velocity = particles.velocity[i] + particles.animatedVelocity[i];
    if (system.m_Settings.moveWithTransform)
    {
        // Events hold world-space values, because parent and sub-emitter may simulate in different
        // spaces. EmitFromSubEmitterEvent converts them again if the sub-emitter is local.
        position = system.m_State.localToWorld.MultiplyPoint3(position);
        velocity = system.m_State.localToWorld.MultiplyVector3(velocity);
    }
    ParticleEmissionState emission;
    emission.toEmitAccumulator = accumulator;
    // The end is held at the cycle: from 4.99 with a length of 0.02 and a cycle of 5, the window
    // is 4.99 to 5.
    const ParticleEmissionCount count =
        entry.emission.Emit(emission, velocity, start, std::min(start + length, cycle), length, cycle);
    // Stored before the early return. Otherwise a rate too low to give a particle in one step
    // would lose its fraction each time.
    accumulator = emission.toEmitAccumulator;
    if (count.count == 0)
        return;
    SubEmitterEvent event;
    event.particleSpacing = emission.particleSpacing;
    event.toEmitAccumulator = emission.toEmitAccumulator;
    event.position = position;
    event.velocity = velocity;
    event.kind = kind;
    event.index = index;
    event.count = count.count;
    event.rateCount = count.rateCount;
    event.length = length;
    event.start = start;
    // UpdateSteps adds each later sub-step to the age, which tells how far the new particles must
    // catch up when the event is applied.
    event.age = 0.0f;
    // An immediate birth goes to the sub-emitter's staging array, and FlushStagingParticles
    // appends it to the live particles later. In the deferred case an event beyond the capacity is
    // dropped, so the queue doesn't grow past its reserved room.
    if (!system.m_State.deferSubEmission)
        EmitFromSubEmitterEvent(*entry.system, event, true);
    else if (system.m_SubEmitterEvents.size() < system.m_SubEmitterEventCapacity)
        system.m_SubEmitterEvents.push_back(event);
}

void ParticleSystemUpdates::UpdateBirthSubEmitters(ParticleSystem& system, ParticleArrays& particles,
                                                   size_t first, size_t end, float dt)
{
    const std::vector<SubEmitterEntry>& births = system.m_SubEmitterTables[kSubEmitterBirth];
    // Both limits are needed: j indexes the table and also the particles' accumulator arrays.
    const size_t tables = std::min<size_t>(births.size(), size_t(particles.GetEmitAccumulatorCount()));
    for (size_t j = 0; j < tables; ++j)
        for (size_t k = first; k < end; ++k)
        {
            // Lifetime counts down and has already been reduced for this step, so this is the age
            // at the step's start. With a start lifetime of 5, 4.5 left and a dt of 0.02 it is
            // 0.48. Rounding below zero is cut off.
            const float age = std::max(particles.startLifetime[k] - particles.lifetime[k] - dt, 0.0f);
            // Time since the sub-emitter's delay ran out: an age of 0.48 with a delay of 0.1 gives
            // 0.38. Negative means it is still waiting.
            const float u = age - births[j].startDelay;
            if (0.0f <= u && u < births[j].duration)
                RecordSubEmission(system, particles, k, kSubEmitterBirth, int(j), u, dt, births[j].duration,
                                  particles.emitAccumulator[j][k]);
        }
}

// Must run before FreeUpdateTables, because an event names its sub-emitter only by kind and index
// into the tables.
void ParticleSystemUpdates::ProcessSubEmitterEvents(ParticleSystem& system)
{
    // Events a sub-emitter records while these are applied belong to no update: taken out first,
    // into a buffer of the system's own that the next update's events fill again.
    dynamic_array<SubEmitterEvent>& events = system.m_AppliedSubEmitterEvents;
    events.swap(system.m_SubEmitterEvents);
    // With no capacity, a deferring system queues nothing more until SetupSubEmitters makes room
    // again.
    system.m_SubEmitterEventCapacity = 0;
    for (const SubEmitterEvent& event : events)
    {
        const std::vector<SubEmitterEntry>& table = system.m_SubEmitterTables[event.kind];
        if (size_t(event.index) >= table.size())
            continue;
        // The reference may have gone since the table was built.
        ParticleSystem* systems[2];
        // The stored pointer is only compared with the module's current one, and the current one
        // is used.
        const int count = system.m_SubModule->GetSubEmitters(event.kind, systems);
        if (event.index < count && systems[event.index] == table[size_t(event.index)].system)
            EmitFromSubEmitterEvent(*systems[event.index], event, false);
    }
    events.clear();
}

// Starts an event's particles in a frame placed at the parent particle and turned along its
// velocity, then steps them up to the present. Both the immediate and the queued path end here.
void ParticleSystemUpdates::EmitFromSubEmitterEvent(ParticleSystem& sub, const SubEmitterEvent& event,
                                                    bool toStaging)
{
    const float speed = Magnitude(event.velocity);
    const Vector3f dir = speed > 0.00001f ? event.velocity / speed : Vector3f::zero;
    // The up vector leans away from the direction of flight: along z it is the y axis, along x it
    // is the z axis. Where no rotation can be made, the frame keeps the identity.
    const float z = std::fabs(dir.z);
    const Vector3f up = Vector3f::zAxis * (1.0f - z) + Vector3f::yAxis * z;
    Quaternionf rotation;
    if (!LookRotationToQuaternion(dir, up, rotation))
        rotation = Quaternionf::identity;
    Matrix4x4f matrix;
    matrix.SetTR(event.position, rotation);
    Vector3f velocity = event.velocity;
    const ParticleSystemSerializedState& settings = sub.m_Settings;
    if (settings.moveWithTransform)
    {
        // The matrix in the sub-emitter's state dates from its own last preparation, so the
        // transform's current one is preferred when there is one.
        Matrix4x4f worldToLocal = sub.m_State.worldToLocal;
        if (GameObject* gameObject = sub.GetGameObject())
            if (Transform* transform = gameObject->QueryTransform())
                InvertMatrix4x4Affine(transform->GetRigidMatrix(), worldToLocal);
        Matrix4x4f local;
        MultiplyMatrices4x4(&worldToLocal, &matrix, &local);
        matrix = local;
        velocity = worldToLocal.MultiplyVector3(velocity);
    }
    const float t = settings.looping ? std::fmod(event.start, settings.lengthInSec) : event.start;
    ParticleArrays& target = toStaging ? sub.m_StagingParticles : sub.m_Particles;
    const size_t old = target.GetParticleCount();
    const size_t limit = size_t(std::max(sub.m_InitialModule.maxNumParticles, 0));
    // With a limit of 1000, 990 present and 30 wanted, 10 are started. An array already at its
    // limit is left as it is.
    const size_t wanted = std::min(limit, old + size_t(std::max(event.count, 0)));
    if (wanted <= old)
        return;
    target.Resize(wanted);
    ParticleEmissionState emission;
    emission.particleSpacing = event.particleSpacing;
    emission.toEmitAccumulator = event.toEmitAccumulator;
    StartParticles(sub, target, emission, velocity, matrix, old, event.length, t, event.rateCount, 0.0f);
    // The target array was empty, so the sub-emitter may have gone idle. Without this nothing
    // would update the new particles.
    if (old == 0)
        ResumeForSubEmission(sub);
    const float fixed = GetSubEmitterFixedDeltaTime();
    // An age of 0.05 with a timestep of 0.02 gives two steps, and the last 0.01 is not simulated.
    // Stepping begins at old, so particles that were there before don't move twice. The test above
    // keeps a tiny timestep from making this loop endless.
    if (fixed > 0.0001f)
        for (float age = event.age; fixed <= age; age -= fixed)
            StepParticles(sub, target, old, fixed);
}

// Puts the sub-emitter back on the update list so that its particles move and die, while
// stopEmitting keeps it from emitting by itself. An inactive one is left alone.
void ParticleSystemUpdates::ResumeForSubEmission(ParticleSystem& sub)
{
    if (!sub.IsActiveInHierarchy())
        return;
    sub.m_State.playing = true;
    sub.m_State.stopEmitting = true;
    sub.AddToUpdateList();
}

void ParticleSystemUpdates::FreeUpdateTables(ParticleSystem& system)
{
    // The entries go aside for the next update rather than being destroyed.
    for (int kind = 0; kind < kSubEmitterKindCount; ++kind)
    {
        std::vector<SubEmitterEntry>& table = system.m_SubEmitterTables[kind];
        std::vector<SubEmitterEntry>& spare = system.m_SpareSubEmitterEntries[kind];
        // This runs at both the start and the end of an update. The second call in a row finds the
        // table empty and the spare full, and must not swap them back.
        if (!table.empty() && spare.empty())
            table.swap(spare);
        table.clear();
    }
    system.m_SubEmitterEvents.clear();
    system.m_SubEmitterEventCapacity = 0;
}
