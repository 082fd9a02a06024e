/*
 * Runs the sheet animation on single particles and checks the frame it writes, a share of the
 * whole sheet where 0 is the first tile and 0.5 the middle. A helper builds a sheet whose curve
 * rises straight from 0 to 1, so a particle's age is also its curve value. Another sets up one
 * particle of that age and returns its frame. The last test feeds out-of-range settings to the
 * consistency check and reads back the repaired values.
 */
#include "Runtime/Particles/Modules/UVModule.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/XorShiftRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One particle at the given share of its life.
void OneParticle(ParticleArrays& particles, float age, uint32_t seed = 5)
{
    particles.Resize(1);
    particles.startLifetime[0] = 4.0f;
    // The storage keeps the remaining life, not the age: an age of 0.25 leaves 3 of the 4 seconds.
    particles.lifetime[0] = 4.0f * (1.0f - age);
    particles.randomSeed[0] = seed;
}

UVModule LinearSheet(int tilesX, int tilesY)
{
    UVModule module;
    module.tilesX = tilesX;
    module.tilesY = tilesY;
    module.frameOverTime.minMaxState = kMinMaxCurveCurve;
    module.frameOverTime.maxCurve.m_Curve[0].value = 0.0f;
    module.frameOverTime.maxCurve.m_Curve[0].outSlope = 1.0f;
    module.frameOverTime.maxCurve.m_Curve[1].inSlope = 1.0f;
    // The keys were edited in place, so what the curve has cached must be dropped before it is
    // evaluated.
    module.frameOverTime.maxCurve.InvalidateCache();
    module.CheckConsistency();
    return module;
}

float FrameAt(const UVModule& module, float age, uint32_t seed = 5)
{
    ParticleArrays particles;
    OneParticle(particles, age, seed);
    // A share of the sheet is not negative, so -1 would show that Update wrote nothing.
    float frame = -1.0f;
    module.Update(particles, &frame, 0, 1);
    return frame;
}
} // namespace

TEST(UVModule, WholeSheetFramesFollowTheCurveAndItsCycles)
{
    UVModule module = LinearSheet(4, 2);
    EXPECT_NEAR(FrameAt(module, 0.5f), 0.5f, 1e-5f) << "tile 4 of 8";
    EXPECT_NEAR(FrameAt(module, 1.0f), 0.0f, 1e-5f) << "a curve value of 1 is the first frame again";
    module.cycles = 2.0f;
    EXPECT_NEAR(FrameAt(module, 0.5f), 0.0f, 1e-5f);
    EXPECT_NEAR(FrameAt(module, 0.25f), 0.5f, 1e-5f);

    // A particle without a lifetime has no age: the first frame, not NaN.
    ParticleArrays particles;
    OneParticle(particles, 0.0f);
    particles.startLifetime[0] = particles.lifetime[0] = 0.0f;
    float frame = -1.0f;
    module.Update(particles, &frame, 0, 1);
    EXPECT_EQ(frame, 0.0f);
}

TEST(UVModule, SingleRowRunsAlongOneRow)
{
    UVModule module = LinearSheet(4, 2);
    module.animationType = kSheetAnimationSingleRow;
    module.randomRow = false;
    module.rowIndex = 1;
    // Row 1 of two covers shares 0.5 to 1, so half the life gives 0.5 + 0.5 / 2 = 0.75.
    EXPECT_NEAR(FrameAt(module, 0.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(FrameAt(module, 0.5f), 0.75f, 1e-5f);
    EXPECT_NEAR(FrameAt(module, 0.999f), 1.0f, 1e-3f);

    // A random row stays on the sheet, also for a random value of exactly 1.
    module.randomRow = true;
    for (uint32_t seed = 0; seed < 2000; ++seed)
    {
        const float frame = FrameAt(module, 0.0f, seed);
        ASSERT_LE(frame, 0.5f) << seed;
        ASSERT_TRUE(frame == 0.0f || frame == 0.5f) << seed;
    }
    // The seed whose row value is 1: the generator's low 23 bits all set.
    uint32_t topSeed = 0;
    while ((FirstRandomStep(topSeed + ParticleRandomProperty::kSheetRandomRow) & 0x7FFFFFu) != 0x7FFFFFu)
        ++topSeed;
    EXPECT_EQ(FrameAt(module, 0.0f, topSeed), 0.5f) << "the last row, not the one after it";
}

TEST(UVModule, ConsistencyRepairsTilesCyclesRowAndScalar)
{
    UVModule module;
    module.animationType = 7;
    module.tilesX = 0;
    module.tilesY = 2;
    module.rowIndex = 5;
    module.cycles = 0.0f;
    module.frameOverTime.scalar = 3.0f;
    module.CheckConsistency();
    EXPECT_EQ(module.animationType, 1);
    EXPECT_EQ(module.tilesX, 1);
    EXPECT_EQ(module.rowIndex, 1);
    EXPECT_EQ(module.cycles, 1.0f);
    EXPECT_EQ(module.frameOverTime.scalar, 1.0f);
    // Cycles are cut to a whole number, not rounded: 2.7 becomes 2.
    module.cycles = 2.7f;
    module.rowIndex = -3;
    module.CheckConsistency();
    EXPECT_EQ(module.cycles, 2.0f);
    EXPECT_EQ(module.rowIndex, 0);
}
