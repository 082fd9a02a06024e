#pragma once

// Angular velocity over lifetime. Only its settings are built so far; while enabled the system
// keeps rotational speeds (zero) for its particles.

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class RotationModule : public ParticleSystemModule
{
  public:
    RotationModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "RotationModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(curve, "curve");
    }

    // Radians per second over the normalized age.
    MinMaxCurve curve;
};
