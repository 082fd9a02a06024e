#pragma once

// Angular velocity over lifetime: adds to each particle's rotational speed of the step (the
// initial module zeroes it first), or, procedurally, the angle turned over the particle's age.

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleArrays;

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

    void Update(ParticleArrays& particles, size_t fromIndex, size_t toIndex) const;
    void UpdateProcedural(ParticleArrays& particles) const;

    // Radians per second over the normalized age.
    MinMaxCurve curve;
};
