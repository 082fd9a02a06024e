#pragma once

// Angular velocity by speed. Only its settings are built so far; while enabled the system keeps
// rotational speeds (zero) for its particles.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class RotationBySpeedModule : public ParticleSystemModule
{
  public:
    RotationBySpeedModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "RotationBySpeedModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(range, "range", 0x200000);
    }

    MinMaxCurve curve;
    Vector2f range{0.0f, 1.0f};
};
