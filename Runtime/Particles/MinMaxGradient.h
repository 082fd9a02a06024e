#pragma once

// A particle colour that may vary: a constant, a gradient, or a blend between two constants or
// two gradients by a byte the caller derives from the particle's seed.

#include "Runtime/Core/Curves/GradientNEW.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Particles/GradientKeyTable.h"

#include <cstdint>

enum MinMaxGradientState : int16_t
{
    kMinMaxGradientColor = 0,
    kMinMaxGradientGradient = 1,
    kMinMaxGradientTwoColors = 2,
    kMinMaxGradientTwoGradients = 3,
};

// Every channel a + floor((c - a) * k / 256): k = 0 gives a, k = 255 stops just short of c.
inline ColorRGBA32 LerpColorBytes(ColorRGBA32 a, ColorRGBA32 c, int k)
{
    ColorRGBA32 out;
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(a[i] + (((int(c[i]) - int(a[i])) * k) >> 8));
    return out;
}

// Every channel (c * (g + 1)) >> 8: a gradient channel of 255 keeps c, 0 clears it.
inline ColorRGBA32 TintColorBytes(ColorRGBA32 c, ColorRGBA32 g)
{
    ColorRGBA32 out;
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t((unsigned(c[i]) * (unsigned(g[i]) + 1u)) >> 8);
    return out;
}

// The key tables a module builds once per update: the maximum gradient's, and in TwoGradients
// the minimum gradient's too.
struct MinMaxGradientKeyTables
{
    GradientKeyTable max;
    GradientKeyTable min;
};

struct MinMaxGradient
{
    GradientNEW maxGradient;
    GradientNEW minGradient;
    ColorRGBA32 minColor{255, 255, 255, 255};
    ColorRGBA32 maxColor{255, 255, 255, 255};
    int16_t minMaxState = kMinMaxGradientColor;

    // t the normalized time, k the random blend byte.
    ColorRGBA32 Evaluate(float t, int k) const
    {
        switch (minMaxState)
        {
        case kMinMaxGradientColor:
            return maxColor;
        case kMinMaxGradientGradient:
            return maxGradient.Evaluate(t);
        case kMinMaxGradientTwoColors:
            return LerpColorBytes(minColor, maxColor, k);
        default:
            return LerpColorBytes(minGradient.Evaluate(t), maxGradient.Evaluate(t), k);
        }
    }
    void BuildKeyTables(MinMaxGradientKeyTables& out) const
    {
        out.max.Build(maxGradient);
        if (minMaxState == kMinMaxGradientTwoGradients)
            out.min.Build(minGradient);
    }
    // As Evaluate, the gradients sampled from tables BuildKeyTables filled.
    ColorRGBA32 Evaluate(const MinMaxGradientKeyTables& tables, float t, int k) const
    {
        switch (minMaxState)
        {
        case kMinMaxGradientColor:
        case kMinMaxGradientTwoColors:
            return Evaluate(t, k);
        case kMinMaxGradientGradient:
            return tables.max.Evaluate(t);
        default:
            return LerpColorBytes(tables.min.Evaluate(t), tables.max.Evaluate(t), k);
        }
    }
    // Whether evaluation reads the random byte.
    bool UsesRandomByte() const
    {
        return minMaxState == kMinMaxGradientTwoColors || minMaxState == kMinMaxGradientTwoGradients;
    }

    static const char* GetTypeString() { return "MinMaxGradient"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(maxGradient, "maxGradient");
        transfer.Transfer(minGradient, "minGradient");
        transfer.Transfer(minColor, "minColor");
        transfer.Transfer(maxColor, "maxColor");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
    }
};
