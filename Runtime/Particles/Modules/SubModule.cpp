#include "Runtime/Particles/Modules/SubModule.h"

#include "Runtime/Particles/Internal/ParticleSystemUpdates.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystem.h"

int SubModule::GetSubEmitters(int kind, ParticleSystem* out[2]) const
{
    const PPtr<ParticleSystem>* slots = nullptr;
    const PPtr<ParticleSystem> birth[2] = {subEmitterBirth, subEmitterBirth1};
    const PPtr<ParticleSystem> collision[2] = {subEmitterCollision, subEmitterCollision1};
    const PPtr<ParticleSystem> death[2] = {subEmitterDeath, subEmitterDeath1};
    switch (kind)
    {
    case 0:
        slots = birth;
        break;
    case 1:
        slots = collision;
        break;
    case 2:
        slots = death;
        break;
    default:
        return 0;
    }
    int count = 0;
    for (int i = 0; i < 2; ++i)
        if (ParticleSystem* system = slots[i].Dereference())
            out[count++] = system;
    return count;
}

int SubModule::GetSubEmitterCount(int kind) const
{
    ParticleSystem* systems[2];
    return GetSubEmitters(kind, systems);
}

void SubModule::UpdateBirth(ParticleSystem& system, ParticleArrays& particles, size_t first, size_t end,
                            float dt) const
{
    ParticleSystemUpdates::UpdateBirthSubEmitters(system, particles, first, end, dt);
}
