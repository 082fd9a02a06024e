// The frame update of every playing particle system:
//
//   BeginUpdateAll (main thread)  prepare each listed system, share the raycast budget, one job
//                                 per system in two groups; the world-colliding group finishes here
//   the jobs (workers)            sub-steps of at most 0.03 s: modules, integration, deaths,
//                                 emission; then the bounds
//   SyncJobs (main thread)        wait for the second group, finish each system (staging
//                                 particles, renderer bounds)
//   EndUpdateAll (main thread)    SyncJobs, the "OnParticleCollision" messages of the update,
//                                 and stopped systems without particles leave the list
//
// A job touches only its own system; everything it reads of the world (transform, gravity, the
// renderer's settings) was taken by the preparation, except the physics scene, which world
// collisions cast rays into while it does not step (their jobs finish inside BeginUpdateAll).

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Particles/Internal/ParticleCollisionMessages.h"
#include "Runtime/Particles/Internal/ParticleSystemUpdates.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"

#include <algorithm>

namespace
{
// The systems that play or still have particles, and the jobs of the current frame.
struct ActiveParticleSystems
{
    dynamic_array<ParticleSystem*> systems{MemoryLabel::DynamicArray};
    // Per listed system, whether it is prepared before the others this frame, and their IDs.
    dynamic_array<uint8_t> preparedFirst{MemoryLabel::DynamicArray};
    dynamic_array<int32_t> preparedFirstIDs{MemoryLabel::DynamicArray};
    JobScheduler* scheduler = nullptr;
    int secondGroup = -1;
    bool jobsInFlight = false;
    float frameDeltaTime = 0.0f;
};

// Never destroyed: a system may still leave the list while the process ends.
ActiveParticleSystems& GetActiveSystems()
{
    static ActiveParticleSystems* const s_Active = []
    {
        auto* active = new ActiveParticleSystems();
        active->systems.reserve(32);
        return active;
    }();
    return *s_Active;
}

bool UsesWorldCollisionThisFrame(const ParticleSystem& system, const CollisionModule& collision,
                                 int countdown)
{
    return system.IsActiveInHierarchy() && collision.enabled && collision.UsesWorld() && countdown == 0;
}
} // namespace

// ---- The update list ---------------------------------------------------------------------------

void ParticleSystem::AddToUpdateList()
{
    if (m_UpdateListIndex >= 0)
        return;
    dynamic_array<ParticleSystem*>& systems = GetActiveSystems().systems;
    m_UpdateListIndex = int(systems.size());
    systems.push_back(this);
}

void ParticleSystem::RemoveFromUpdateList()
{
    if (m_UpdateListIndex < 0)
        return;
    dynamic_array<ParticleSystem*>& systems = GetActiveSystems().systems;
    ParticleSystem* last = systems.back();
    systems[(size_t)m_UpdateListIndex] = last;
    last->m_UpdateListIndex = m_UpdateListIndex;
    systems.pop_back();
    m_UpdateListIndex = -1;
}

size_t ParticleSystem::GetActiveCount()
{
    return GetActiveSystems().systems.size();
}

ParticleSystem* ParticleSystem::GetActive(size_t index)
{
    return GetActiveSystems().systems[index];
}

// ---- The frame ---------------------------------------------------------------------------------

namespace
{
// Opens a group for the systems with (or without) a positive raycast budget and starts their
// jobs; they run here without a scheduler or a free group. The group, or -1.
int StartUpdateJobs(JobScheduler* scheduler, const dynamic_array<ParticleSystem*>& systems, bool colliding)
{
    int count = 0;
    for (ParticleSystem* system : systems)
        count += (system->GetRaycastBudget() > 0) == colliding ? 1 : 0;
    const int group = scheduler != nullptr && count > 0 ? scheduler->OpenGroup(count) : -1;
    for (ParticleSystem* system : systems)
        if ((system->GetRaycastBudget() > 0) == colliding &&
            (group < 0 || !scheduler->EnqueueJob(group, &ParticleSystemUpdates::UpdateJob, system, nullptr)))
            ParticleSystemUpdates::UpdateJob(system);
    return group;
}

// Whether one of the six sub-emitter slots names an object of the sorted list.
bool NamesAny(const SubModule& module, const dynamic_array<int32_t>& sortedIDs)
{
    for (const PPtr<ParticleSystem>* slot :
         {&module.subEmitterBirth, &module.subEmitterBirth1, &module.subEmitterCollision,
          &module.subEmitterCollision1, &module.subEmitterDeath, &module.subEmitterDeath1})
    {
        const int32_t id = slot->GetInstanceID();
        if (id != 0 && std::binary_search(sortedIDs.begin(), sortedIDs.end(), id))
            return true;
    }
    return false;
}
} // namespace

bool ParticleSystem::CollidesWithWorldThisFrame() const
{
    // As DistributeRaycastBudget will decide: a new quality restarts the countdown.
    const int quality = m_CollisionModule->quality;
    const int countdown = quality != m_CollisionQualitySeen ? (quality == kParticleCollisionLow ? 4 : 0)
                                                            : m_CollisionSkipCountdown;
    return UsesWorldCollisionThisFrame(*this, *m_CollisionModule, countdown);
}

bool ParticleSystem::MarkSystemsToPrepareFirst()
{
    ActiveParticleSystems& active = GetActiveSystems();
    const dynamic_array<ParticleSystem*>& systems = active.systems;
    dynamic_array<uint8_t>& first = active.preparedFirst;
    dynamic_array<int32_t>& ids = active.preparedFirstIDs;
    first.resize_uninitialized(systems.size());
    ids.clear();
    for (size_t i = 0; i < systems.size(); ++i)
    {
        const ParticleSystem& system = *systems[i];
        first[i] = system.CollidesWithWorldThisFrame() ? 1 : 0;
        if (!first[i])
            continue;
        // Its preparation must touch no system prepared before it in list order: no drawn
        // descendants (mesh particles), no sub-emitter listed earlier. Nor may another's touch it:
        // it draws itself, so it is nobody's drawn descendant.
        const ParticleSystemRenderer* renderer = system.GetRenderer();
        if (renderer == nullptr || renderer->GetRenderMode() == kParticleRenderMesh)
            return false;
        if (system.m_SubModule->enabled)
            for (int kind = 0; kind < kSubEmitterKindCount; ++kind)
            {
                ParticleSystem* subs[2];
                const int count = system.m_SubModule->GetSubEmitters(kind, subs);
                for (int j = 0; j < count; ++j)
                    if (subs[j]->m_UpdateListIndex >= 0 && subs[j]->m_UpdateListIndex < int(i))
                        return false;
            }
        ids.push_back(system.GetInstanceID());
    }
    if (ids.empty())
        return false;
    // Nor is it anybody's sub-emitter.
    std::sort(ids.begin(), ids.end());
    for (const ParticleSystem* system : systems)
        if (system->m_SubModule->enabled && NamesAny(*system->m_SubModule, ids))
            return false;
    return true;
}

void ParticleSystem::BeginUpdateAll(const ParticleUpdateFrame& frame)
{
    const float dt = frame.deltaTime;
    if (!(dt >= ParticleSystemUpdates::kMinimumFrameDeltaTime))
        return;
    // A frame begun before the last one ended: that one's jobs finish first.
    SyncJobs();
    ActiveParticleSystems& active = GetActiveSystems();
    dynamic_array<ParticleSystem*>& systems = active.systems;
    for (size_t i = 0; i < systems.size();)
    {
        ParticleSystem& system = *systems[i];
        GameObject* gameObject = system.GetGameObject();
        if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        {
            // The last system moves into this slot and is looked at next.
            system.RemoveFromUpdateList();
            continue;
        }
        system.m_State.deferSubEmission = true;
        system.m_JobDeltaTime = dt;
        ++i;
    }
    active.jobsInFlight = true;
    active.frameDeltaTime = dt;
    active.scheduler = frame.scheduler;
    active.secondGroup = -1;

    // The colliding systems' jobs end before this returns, as physics steps after it. When no
    // other system's preparation touches them, they are prepared and started first, and this
    // thread prepares the others while they run; the results are those of list order.
    const bool collidersFirst = MarkSystemsToPrepareFirst();
    int firstGroup = -1;
    if (collidersFirst)
    {
        for (size_t i = 0; i < systems.size(); ++i)
            if (active.preparedFirst[i])
                ParticleSystemUpdates::UpdatePrepare(*systems[i], dt);
        DistributeRaycastBudget(frame.raycastBudget);
        firstGroup = StartUpdateJobs(frame.scheduler, systems, true);
    }
    for (size_t i = 0; i < systems.size(); ++i)
        if (!collidersFirst || !active.preparedFirst[i])
            ParticleSystemUpdates::UpdatePrepare(*systems[i], dt);
    if (!collidersFirst)
    {
        DistributeRaycastBudget(frame.raycastBudget);
        firstGroup = StartUpdateJobs(frame.scheduler, systems, true);
    }
    if (firstGroup >= 0)
        frame.scheduler->CompleteGroup(firstGroup);
    active.secondGroup = StartUpdateJobs(frame.scheduler, systems, false);
}

void ParticleSystem::SyncJobs()
{
    ActiveParticleSystems& active = GetActiveSystems();
    if (!active.jobsInFlight)
        return;
    if (active.secondGroup >= 0)
        active.scheduler->CompleteGroup(active.secondGroup);
    active.secondGroup = -1;
    active.jobsInFlight = false;
    if (active.frameDeltaTime >= ParticleSystemUpdates::kMinimumFrameDeltaTime)
        for (size_t i = 0; i < active.systems.size(); ++i)
            ParticleSystemUpdates::UpdateFinish(*active.systems[i]);
}

namespace
{
// One message pair per distinct body of the events (sorted by body).
void GatherCollisionMessages(const ParticleSystem& system,
                             const dynamic_array<ParticleCollisionEvent>& events,
                             dynamic_array<ParticleCollisionMessage>& messages)
{
    const GameObject* own = system.GetGameObject();
    if (own == nullptr)
        return;
    for (size_t e = 0; e < events.size(); ++e)
    {
        const int32_t body = events[e].rigidBodyOrColliderInstanceID;
        if (e > 0 && body == events[e - 1].rigidBodyOrColliderInstanceID)
            continue;
        if (const GameObject* hit = GameObjectOfInstance(body))
            AddParticleCollisionMessages(messages, own->GetInstanceID(), hit->GetInstanceID());
    }
}
} // namespace

void ParticleSystem::EndUpdateAll()
{
    SyncJobs();
    dynamic_array<ParticleSystem*>& systems = GetActiveSystems().systems;
    // Gathered while the list is walked and sent afterwards: a script told of a collision may
    // deactivate or destroy systems, which reorders the list.
    dynamic_array<ParticleCollisionMessage> messages(MemoryLabel::DynamicArray);
    for (ParticleSystem* system : systems)
        if (system->m_CollisionModule->collisionMessages && system->IsActiveInHierarchy())
        {
            system->m_Particles.SwapCollisionEventLists();
            GatherCollisionMessages(*system, system->m_Particles.GetPreviousCollisionEvents(), messages);
        }
    for (size_t i = 0; i < systems.size();)
    {
        ParticleSystem& system = *systems[i];
        if (system.GetParticleCount() == 0 && system.m_State.playing && system.m_State.stopEmitting)
        {
            system.m_State.playing = false;
            system.RemoveFromUpdateList();
            continue;
        }
        ++i;
    }
    SendParticleCollisionMessages(messages);
}

void ParticleSystem::DistributeRaycastBudget(int totalBudget)
{
    dynamic_array<ParticleSystem*>& systems = GetActiveSystems().systems;
    int counted = 0;
    for (ParticleSystem* system : systems)
    {
        const CollisionModule& collision = *system->m_CollisionModule;
        if (collision.quality != system->m_CollisionQualitySeen)
        {
            system->m_CollisionQualitySeen = collision.quality;
            system->m_CollisionFrameSkip = system->m_CollisionSkipCountdown =
                collision.quality == kParticleCollisionLow ? 4 : 0;
        }
        system->m_RaycastBudget = 0;
        if (UsesWorldCollisionThisFrame(*system, collision, system->m_CollisionSkipCountdown))
        {
            if (collision.quality == kParticleCollisionHigh)
                system->m_RaycastBudget = int(system->GetParticleCount());
            else
                ++counted;
        }
    }
    if (counted > 0)
    {
        int total = totalBudget;
        const int share = std::max(total / counted, 0);
        auto isCounted = [](ParticleSystem& system)
        {
            return system.m_CollisionModule->quality != kParticleCollisionHigh &&
                   UsesWorldCollisionThisFrame(system, *system.m_CollisionModule,
                                               system.m_CollisionSkipCountdown);
        };
        for (ParticleSystem* system : systems)
            if (isCounted(*system))
            {
                system->m_RaycastBudget = std::min(share, int(system->GetParticleCount()));
                total = std::max(total - system->m_RaycastBudget, 0);
            }
        for (ParticleSystem* system : systems)
            if (isCounted(*system))
            {
                const int extra = std::min(int(system->GetParticleCount()) - system->m_RaycastBudget, total);
                system->m_RaycastBudget += extra;
                total -= extra;
            }
    }
    for (ParticleSystem* system : systems)
        system->m_CollisionSkipCountdown = system->m_CollisionSkipCountdown == 0
                                               ? system->m_CollisionFrameSkip
                                               : system->m_CollisionSkipCountdown - 1;
}
