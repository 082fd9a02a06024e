#pragma once

// Size by speed: a factor on the render sizes at each particle's speed mapped from range.x (0)
// to range.y (1); the stored sizes stay.

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleArrays;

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

    void Update(const ParticleArrays& particles, float* renderSizes, size_t fromIndex, size_t toIndex) const;
    // range.x below range.y.
    void CheckConsistency();

    MinMaxCurve curve;
    Vector2f range{0.0f, 1.0f};
};
