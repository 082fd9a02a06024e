/*
 * Tints a range of render colours in place, multiplying nothing back into the particles
 * themselves. The gradient's key tables are built once per call and shared by the whole range.
 */
#include "Runtime/Particles/Modules/ColorModule.h"

#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/XorShiftRandom.h"

void ColorModule::Update(const ParticleArrays& particles, ColorRGBA32* renderColors, size_t fromIndex,
                         size_t toIndex) const
{
    // A single gradient or colour draws no random byte.
    const bool random = gradient.UsesRandomByte();
    MinMaxGradientKeyTables tables;
    gradient.BuildKeyTables(tables);
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        const float age = NormalizedParticleAge(particles, i);
        // The byte comes from the particle's own seed, so the particle keeps the same random pick
        // on every call.
        const int byte = random ? RandomColorByte(FirstRandomStep(particles.randomSeed[i] +
                                                                  ParticleRandomProperty::kColorOverLifetime))
                                : 0;
        renderColors[i] = TintColorBytes(renderColors[i], gradient.Evaluate(tables, age, byte));
    }
}
