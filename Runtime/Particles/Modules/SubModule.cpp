/*
 * Turns the six stored references into short arrays of the systems that exist at the moment of the
 * call, and forwards birth updates to ParticleSystemUpdates. Every query ends in Resolve, and
 * nothing is cached, so results follow the references as they change.
 */
#include "Runtime/Particles/Modules/SubModule.h"

#include "Runtime/Particles/Internal/ParticleSystemUpdates.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/SubEmitters.h"

namespace
{
// Packs the hits to the front and leaves entries from the returned count on unwritten, so callers
// must not read past it. A system set in both slots appears twice.
int Resolve(const PPtr<ParticleSystem>& first, const PPtr<ParticleSystem>& second, ParticleSystem* out[2])
{
    int count = 0;
    if (ParticleSystem* system = first.Dereference())
        out[count++] = system;
    if (ParticleSystem* system = second.Dereference())
        out[count++] = system;
    return count;
}
} // namespace

int SubModule::GetSubEmitters(dynamic_array<ParticleSystem*>& list) const
{
    list.clear();
    // The loop relies on the kinds being consecutive, from birth up to kSubEmitterKindCount.
    for (int kind = kSubEmitterBirth; kind < kSubEmitterKindCount; ++kind)
    {
        ParticleSystem* systems[2];
        const int count = GetSubEmitters(kind, systems);
        for (int j = 0; j < count; ++j)
            list.push_back(systems[j]);
    }
    return int(list.size());
}

int SubModule::GetBirthEmitters(ParticleSystem* out[2]) const
{
    return Resolve(subEmitterBirth, subEmitterBirth1, out);
}

int SubModule::GetCollisionEmitters(ParticleSystem* out[2]) const
{
    return Resolve(subEmitterCollision, subEmitterCollision1, out);
}

int SubModule::GetDeathEmitters(ParticleSystem* out[2]) const
{
    return Resolve(subEmitterDeath, subEmitterDeath1, out);
}

int SubModule::GetSubEmitters(int kind, ParticleSystem* out[2]) const
{
    switch (kind)
    {
    case kSubEmitterBirth:
        return GetBirthEmitters(out);
    case kSubEmitterCollision:
        return GetCollisionEmitters(out);
    case kSubEmitterDeath:
        return GetDeathEmitters(out);
    default:
        return 0;
    }
}

int SubModule::GetSubEmitterCount(int kind) const
{
    // The array only receives the systems; the count alone is kept.
    ParticleSystem* systems[2];
    return GetSubEmitters(kind, systems);
}

void SubModule::UpdateBirth(ParticleSystem& system, ParticleArrays& particles, size_t first, size_t end,
                            float dt) const
{
    ParticleSystemUpdates::UpdateBirthSubEmitters(system, particles, first, end, dt);
}
