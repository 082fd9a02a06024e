#pragma once

// Force over lifetime, one acceleration curve per axis. Only its settings and its generator are
// built so far; it applies no force yet.

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"
#include "Runtime/Particles/XorShiftRandom.h"

class ForceModule : public ParticleSystemModule
{
  public:
    ForceModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "ForceModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Transfer(randomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    // Seeded with 0 and never reseeded; serves randomizePerFrame only.
    XorShiftRandom random;
};
