#pragma once

// Sub-emitters: other systems that particles of this one give birth into while they live, when
// they collide and when they die. Only its references are built so far; no particle is born in
// another system yet.

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/ParticleSystemModule.h"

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

    PPtr<ParticleSystem> subEmitterBirth;
    PPtr<ParticleSystem> subEmitterBirth1;
    PPtr<ParticleSystem> subEmitterCollision;
    PPtr<ParticleSystem> subEmitterCollision1;
    PPtr<ParticleSystem> subEmitterDeath;
    PPtr<ParticleSystem> subEmitterDeath1;
};
