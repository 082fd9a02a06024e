#pragma once

// Colour by speed: tints the render colours by a gradient at each particle's speed, mapped from
// range.x (0) to range.y (1) and clamped.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleArrays;

class ColorBySpeedModule : public ParticleSystemModule
{
  public:
    ColorBySpeedModule() : ParticleSystemModule(false) {}

    void Update(const ParticleArrays& particles, ColorRGBA32* renderColors, size_t fromIndex,
                size_t toIndex) const;
    // range.x stays below range.y (by 0.001 at least).
    void CheckConsistency();

    static const char* GetTypeString() { return "ColorBySpeedModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(gradient, "gradient");
        transfer.Transfer(range, "range", 0x200000);
    }

    MinMaxGradient gradient;
    Vector2f range{0.0f, 1.0f};
};
