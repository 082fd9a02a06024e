/*
 * Checks how the two colour modules tint a buffer of render colours, by age and by speed, while
 * the stored particle colours stay as they are. A shared helper sets up three particles with known
 * ages, speeds and seeds, and a white to black gradient makes the sampled position readable from
 * the result. Random blends are checked by recomputing the particle's byte from its seed plus a
 * per-property offset. The fixture test runs both modules through a ParticleSystem, where their
 * order shows in the rounding.
 */
#include "Runtime/Particles/Modules/ColorBySpeedModule.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleRenderValues.h"
#include "Runtime/Particles/XorShiftRandom.h"
#include "tests/Particles/ParticleTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
GradientNEW WhiteToBlack()
{
    GradientNEW gradient;
    gradient.m_Keys[0] = ColorRGBA32(255, 255, 255, 255);
    gradient.m_Keys[1] = ColorRGBA32(0, 0, 0, 0);
    return gradient;
}

// Ages: at birth, halfway, about to die; speeds 0, 3, 10.
void MakeParticles(ParticleArrays& particles)
{
    particles.Resize(3);
    const float remaining[] = {2.0f, 1.0f, 0.0001f};
    const float speeds[] = {0.0f, 3.0f, 10.0f};
    for (size_t i = 0; i < 3; ++i)
    {
        particles.startLifetime[i] = 2.0f;
        // lifetime is the time left, so the age is 1 - lifetime / startLifetime: 0, 0.5 and
        // 0.99995.
        particles.lifetime[i] = remaining[i];
        // Half the speed goes into each velocity, so a module has to add the two to see 3; either
        // one alone would give 1.5.
        particles.velocity[i] = Vector3f(0, speeds[i] * 0.5f, 0);
        particles.animatedVelocity[i] = Vector3f(0, speeds[i] * 0.5f, 0);
        particles.color[i] = ColorRGBA32(200, 200, 200, 200);
        particles.randomSeed[i] = uint32_t(i * 1000);
    }
}
} // namespace

TEST(ColorModule, TintsTheRenderColoursByTheGradientAtTheParticlesAge)
{
    ParticleArrays particles;
    MakeParticles(particles);
    ColorModule module;
    module.gradient.minMaxState = kMinMaxGradientGradient;
    module.gradient.maxGradient = WhiteToBlack();
    std::vector<ColorRGBA32> colors(3, ColorRGBA32(200, 200, 200, 200));
    module.Update(particles, colors.data(), 0, 3);
    EXPECT_EQ(colors[0], ColorRGBA32(200, 200, 200, 200)) << "birth samples t = 0";
    EXPECT_EQ(colors[1].r, (200 * 128) >> 8) << "halfway: 127 + 1";
    EXPECT_LE(colors[2].r, 1) << "about to die samples almost 1";
    EXPECT_EQ(particles.color[1], ColorRGBA32(200, 200, 200, 200)) << "the stored colour never changes";

    // Two colours blend by each particle's own byte: the same in every frame.
    module.gradient.minMaxState = kMinMaxGradientTwoColors;
    // maxColor keeps its default, which the expected blend below takes as opaque white.
    module.gradient.minColor = ColorRGBA32(0, 0, 0, 0);
    std::vector<ColorRGBA32> first(3, ColorRGBA32(255, 255, 255, 255)), second = first;
    module.Update(particles, first.data(), 0, 3);
    module.Update(particles, second.data(), 0, 3);
    EXPECT_EQ(first, second);
    const int byte = RandomColorByte(
        FirstRandomStep(particles.randomSeed[1] + ParticleRandomProperty::kColorOverLifetime));
    EXPECT_EQ(first[1],
              TintColorBytes(ColorRGBA32(255, 255, 255, 255),
                             LerpColorBytes(ColorRGBA32(0, 0, 0, 0), ColorRGBA32(255, 255, 255, 255), byte)));
}

TEST(ColorBySpeedModule, MapsTheSpeedOverItsRange)
{
    ParticleArrays particles;
    MakeParticles(particles);
    ColorBySpeedModule module;
    // The range maps to 0..1 with clamping: speed 3 gives (3 - 2) / (4 - 2) = 0.5, speed 0 falls
    // below the range and speed 10 above it.
    module.range = Vector2f(2.0f, 4.0f);
    module.gradient.minMaxState = kMinMaxGradientGradient;
    module.gradient.maxGradient = WhiteToBlack();
    std::vector<ColorRGBA32> colors(3, ColorRGBA32(255, 255, 255, 255));
    module.Update(particles, colors.data(), 0, 3);
    EXPECT_EQ(colors[0], ColorRGBA32(255, 255, 255, 255)) << "at rest: 0";
    EXPECT_EQ(colors[1], TintColorBytes(ColorRGBA32(255, 255, 255, 255), WhiteToBlack().Evaluate(0.5f)))
        << "speed 3: 0.5";
    EXPECT_EQ(colors[2], ColorRGBA32(0, 0, 0, 0)) << "speed 10: 1";

    // Two gradients blend by the particle's colour-by-speed byte.
    module.gradient.minMaxState = kMinMaxGradientTwoGradients;
    module.gradient.minGradient = GradientNEW();
    std::vector<ColorRGBA32> blended(3, ColorRGBA32(255, 255, 255, 255));
    module.Update(particles, blended.data(), 0, 3);
    const int byte =
        RandomColorByte(FirstRandomStep(particles.randomSeed[1] + ParticleRandomProperty::kColorBySpeed));
    EXPECT_EQ(blended[1], TintColorBytes(ColorRGBA32(255, 255, 255, 255),
                                         LerpColorBytes(GradientNEW().Evaluate(0.5f),
                                                        WhiteToBlack().Evaluate(0.5f), byte)));
}

TEST_F(ParticleSystemTest, TheColourModulesTintTheRenderColoursInTurn)
{
    ParticleSystem& system = MakeSystem();
    ParticleArrays particles;
    particles.Resize(1);
    particles.color[0] = ColorRGBA32(255, 255, 255, 255);
    particles.startLifetime[0] = particles.lifetime[0] = 1.0f;
    ColorRGBA32 color;
    float size = 0.0f;
    ParticleRenderValues values;
    values.colors = &color;
    values.sizes = &size;
    values.capacity = 1;
    system.GetColorModule().enabled = true;
    // Tinting multiplies by the tint plus one and shifts right by 8: 255 x 128 >> 8 is 127, then
    // 127 x 201 >> 8 is 99. Reversed, 255 x 201 >> 8 is 200 and 200 x 128 >> 8 is 100.
    system.GetColorModule().gradient.maxColor = ColorRGBA32(127, 127, 127, 127);
    system.GetColorBySpeedModule().enabled = true;
    system.GetColorBySpeedModule().gradient.maxColor = ColorRGBA32(200, 200, 200, 200);
    system.EvaluateRenderModules(particles, values, 0, 1);
    // 255 halved to 127 first, then by 200: 99 (the other way round gives 100).
    EXPECT_EQ(color, ColorRGBA32(99, 99, 99, 99));
    EXPECT_EQ(particles.color[0], ColorRGBA32(255, 255, 255, 255));
    // Each evaluation starts again from particles.color; if it worked on from the last result, the
    // buffer would still hold 99.
    system.GetColorModule().enabled = false;
    system.GetColorBySpeedModule().enabled = false;
    system.EvaluateRenderModules(particles, values, 0, 1);
    EXPECT_EQ(color, ColorRGBA32(255, 255, 255, 255)) << "switched off: untinted again";
}

TEST(ColorBySpeedModule, ConsistencyKeepsTheRangeOpen)
{
    const struct
    {
        Vector2f range, expected;
    } rows[] = {{{4, 4}, {3.999f, 4}}, {{5, 2}, {1.999f, 2}}, {{0, 1}, {0, 1}}};
    // An upper bound at or below the lower one pulls the lower to 0.001 below the upper, so 5..2
    // becomes 1.999..2. The width then stays above zero, which mapping a speed to 0..1 needs.
    for (const auto& row : rows)
    {
        ColorBySpeedModule module;
        module.range = row.range;
        module.CheckConsistency();
        EXPECT_FLOAT_EQ(module.range.x, row.expected.x);
        EXPECT_FLOAT_EQ(module.range.y, row.expected.y);
    }
}
