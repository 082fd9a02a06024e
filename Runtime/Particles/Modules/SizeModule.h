#pragma once

// Size over lifetime: a factor on the render sizes at each particle's normalized age. Only its
// settings are built so far (the particle bounds take its curve's largest value); it changes no
// size yet.

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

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

    MinMaxCurve curve;
};
