#pragma once

// Angular velocity by speed: the curve over the particle's speed mapped from range.x (0) to
// range.y (1), added to the step's rotational speed. No procedural form.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleArrays;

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

    void Update(ParticleArrays& particles, size_t fromIndex, size_t toIndex) const;
    // range.y above range.x, so the mapping's scale is finite.
    void CheckConsistency();

    MinMaxCurve curve;
    Vector2f range{0.0f, 1.0f};
};
