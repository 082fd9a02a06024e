#pragma once

// Wind zones acting on particles. Only its setting is built so far; it applies no wind yet.

#include "Runtime/Particles/ParticleSystemModule.h"

class ExternalForcesModule : public ParticleSystemModule
{
  public:
    ExternalForcesModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "ExternalForcesModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }

    // Factor on the strength of every wind source.
    float multiplier = 1.0f;
};
