#pragma once

// Size by speed: a factor on the render sizes at each particle's speed mapped from range.x to
// range.y. Only its settings are built so far (the particle bounds take its curve's largest
// value); it changes no size yet.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class SizeBySpeedModule : public ParticleSystemModule
{
  public:
    SizeBySpeedModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "SizeBySpeedModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(range, "range", 0x200000);
    }

    MinMaxCurve curve;
    Vector2f range{0.0f, 1.0f};
};
