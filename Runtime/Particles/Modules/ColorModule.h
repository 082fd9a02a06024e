#pragma once

// Colour over lifetime: tints the render colours (never the stored particle colours) by a
// gradient at each particle's normalized age. Runs when the renderer fills its render values.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleArrays;

class ColorModule : public ParticleSystemModule
{
  public:
    ColorModule() : ParticleSystemModule(false) {}

    // Render colours fromIndex .. toIndex-1 of the particles.
    void Update(const ParticleArrays& particles, ColorRGBA32* renderColors, size_t fromIndex,
                size_t toIndex) const;

    static const char* GetTypeString() { return "ColorModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(gradient, "gradient");
    }

    MinMaxGradient gradient;
};
