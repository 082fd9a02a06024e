#pragma once

// Sub-emitters: other systems that particles of this one give birth into while they live, when
// they collide and when they die, two of each. The births while a particle lives follow the
// sub-emitter's own rate and bursts over its cycle (after its start delay, for its duration).

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleArrays;
class ParticleSystem;

class SubModule : public ParticleSystemModule
{
  public:
    SubModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "SubModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(subEmitterBirth, "subEmitterBirth");
        transfer.Transfer(subEmitterBirth1, "subEmitterBirth1");
        transfer.Transfer(subEmitterCollision, "subEmitterCollision");
        transfer.Transfer(subEmitterCollision1, "subEmitterCollision1");
        transfer.Transfer(subEmitterDeath, "subEmitterDeath");
        transfer.Transfer(subEmitterDeath1, "subEmitterDeath1");
    }

    // The references that resolve, birth, collision then death, first slot first (the list is
    // cleared first); returns how many (0 .. 6).
    int GetSubEmitters(dynamic_array<ParticleSystem*>& list) const;
    // The references of one kind that resolve, first slot first; returns how many (0 .. 2): a
    // null first slot with a set second gives one.
    int GetBirthEmitters(ParticleSystem* out[2]) const;
    int GetCollisionEmitters(ParticleSystem* out[2]) const;
    int GetDeathEmitters(ParticleSystem* out[2]) const;
    // The same by SubEmitterKind; any other kind gives 0.
    int GetSubEmitters(int kind, ParticleSystem* out[2]) const;
    int GetSubEmitterCount(int kind) const;
    // The births of particles first .. end-1 over a step of dt (the system's birth table).
    void UpdateBirth(ParticleSystem& system, ParticleArrays& particles, size_t first, size_t end,
                     float dt) const;

    PPtr<ParticleSystem> subEmitterBirth;
    PPtr<ParticleSystem> subEmitterBirth1;
    PPtr<ParticleSystem> subEmitterCollision;
    PPtr<ParticleSystem> subEmitterCollision1;
    PPtr<ParticleSystem> subEmitterDeath;
    PPtr<ParticleSystem> subEmitterDeath1;
};
