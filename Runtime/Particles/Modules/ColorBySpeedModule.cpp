/*
 * Tints the render colours in place by a gradient read at each particle's total speed, and relies
 * on CheckConsistency to keep the speed range wider than zero, because Update divides by its
 * width.
 */
#include "Runtime/Particles/Modules/ColorBySpeedModule.h"

#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/XorShiftRandom.h"

#include <algorithm>

void ColorBySpeedModule::Update(const ParticleArrays& particles, ColorRGBA32* renderColors, size_t fromIndex,
                                size_t toIndex) const
{
    const float scale = 1.0f / (range.y - range.x);
    // A range of 2 to 6 gives scale 0.25 and offset -0.5, so a speed of 5 lands at 0.75.
    const float offset = -range.x * scale;
    const bool random = gradient.UsesRandomByte();
    MinMaxGradientKeyTables tables;
    gradient.BuildKeyTables(tables);
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        const float speed = Magnitude(particles.velocity[i] + particles.animatedVelocity[i]);
        float p = speed * scale + offset;
        p = p < 0.0f ? 0.0f : std::min(p, 1.0f);
        // The byte is derived from the particle's own seed, and only when the gradient uses it.
        const int byte = random ? RandomColorByte(FirstRandomStep(particles.randomSeed[i] +
                                                                  ParticleRandomProperty::kColorBySpeed))
                                : 0;
        renderColors[i] = TintColorBytes(renderColors[i], gradient.Evaluate(tables, p, byte));
    }
}

void ColorBySpeedModule::CheckConsistency()
{
    // Only the lower end gives way: a range of 5 to 5 becomes 4.999 to 5.
    range.x = std::min(range.x, range.y - 0.001f);
}
