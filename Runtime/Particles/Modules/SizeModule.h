#pragma once

// Size over lifetime: a factor on the render sizes at each particle's normalized age (the stored
// sizes stay); a negative factor hides the particle.

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleArrays;

class SizeModule : public ParticleSystemModule
{
  public:
    SizeModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "SizeModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(curve, "curve");
    }

    void Update(const ParticleArrays& particles, float* renderSizes, size_t fromIndex, size_t toIndex) const;

    MinMaxCurve curve;
};
