/*
 * Checks how many particles an emission module releases per step, by time, by distance and by
 * bursts. Emit leaves the module unchanged and keeps the fraction of a particle in a
 * ParticleEmissionState that the caller passes from step to step. The result gives the total and
 * the part due to the rate, so bursts are the difference. A step whose start time is later than
 * its end time is one that wrapped round the loop.
 */
#include "Runtime/Particles/Modules/EmissionModule.h"

#include <gtest/gtest.h>

namespace
{
EmissionModule RateModule(float rate)
{
    EmissionModule module;
    module.rate = MakeScalarMinMaxCurve(rate);
    return module;
}
} // namespace

TEST(EmissionModule, TheAccumulatorCarriesFractionsFromStepToStep)
{
    const EmissionModule module = RateModule(10.0f);
    ParticleEmissionState state;
    const int expected[] = {0, 0, 0, 1, 0, 0, 0, 1};
    const float carried[] = {0.25f, 0.5f, 0.75f, 0.0f};
    float t = 0.0f;
    for (int i = 0; i < 8; ++i)
    {
        // A step adds 10 x 0.025 = 0.25, so each fourth step releases one particle and takes it
        // off the accumulator. Spacing is the reciprocal of the step's amount, here 4.
        const ParticleEmissionCount count = module.Emit(state, Vector3f::zero, t, t + 0.025f, 0.025f, 5.0f);
        t += 0.025f;
        EXPECT_EQ(count.count, expected[i]) << "step " << i;
        EXPECT_EQ(count.rateCount, expected[i]);
        if (i < 4)
        {
            EXPECT_NEAR(state.toEmitAccumulator, carried[i], 1e-5f) << "step " << i;
        }
        EXPECT_FLOAT_EQ(state.particleSpacing, 1.0f / 0.25f);
    }
}

TEST(EmissionModule, AStepThatWrapsTheLoopCountsBothEnds)
{
    // Rate 3, loop 2, from 1.99 to 0.01: 0.01 x 3 + 0.01 x 3.
    const EmissionModule module = RateModule(3.0f);
    ParticleEmissionState state;
    module.Emit(state, Vector3f::zero, 1.99f, 0.01f, 0.02f, 2.0f);
    EXPECT_NEAR(1.0f / state.particleSpacing, 0.06f, 1e-5f);
    EXPECT_NEAR(state.toEmitAccumulator, 0.06f, 1e-5f);
}

TEST(EmissionModule, BurstsFireAtTheirTimeAndAtTheLoopsEnd)
{
    EmissionModule module = RateModule(0.0f);
    module.burstCount = 2;
    module.burstTime[0] = 0.0f;
    module.burstParticleCount[0] = 30;
    module.burstTime[1] = 2.0f; // the loop's length
    module.burstParticleCount[1] = 5;
    ParticleEmissionState state;
    EXPECT_EQ(module.Emit(state, Vector3f::zero, 0.0f, 0.02f, 0.02f, 2.0f).count, 30) << "first step";
    EXPECT_EQ(module.Emit(state, Vector3f::zero, 0.5f, 0.52f, 0.02f, 2.0f).count, 0);
    // A step covers its start but not its end, so 1.98 to 2.0 leaves out the burst at 2.0; the
    // wrapping step picks it up, 5 + 30.
    EXPECT_EQ(module.Emit(state, Vector3f::zero, 1.98f, 2.0f, 0.02f, 2.0f).count, 0) << "not before the wrap";
    const ParticleEmissionCount wrapped = module.Emit(state, Vector3f::zero, 1.99f, 0.01f, 0.02f, 2.0f);
    EXPECT_EQ(wrapped.count, 35) << "the end's burst and the start's again";
    EXPECT_EQ(wrapped.rateCount, 0);
    // Each burst counts once however far the range runs past the loop, as no loop length is
    // passed.
    EXPECT_EQ(module.CountBursts(0.0f, 10.0f), 35);
}

TEST(EmissionModule, ByDistanceFollowsTheEmittersTravel)
{
    EmissionModule module = RateModule(2.0f);
    module.type = kParticleEmissionByDistance;
    module.burstCount = 1;
    ParticleEmissionState state;
    // 3 units in one step of 0.5 s: 6 particles, no bursts.
    const ParticleEmissionCount count = module.Emit(state, Vector3f(0, 6, 0), 0.0f, 0.5f, 0.5f, 5.0f);
    EXPECT_EQ(count.count, 6);
    EXPECT_EQ(count.rateCount, 6);

    // Next to nothing: spacing 1, the accumulator barely moves.
    ParticleEmissionState still;
    // The step travels 0.00001 units, worth 0.00002 particles. The reciprocal would be 50000, so
    // spacing falls back to 1.
    module.Emit(still, Vector3f(0, 0.0001f, 0), 0.0f, 0.1f, 0.1f, 5.0f);
    EXPECT_EQ(still.particleSpacing, 1.0f);
    EXPECT_LT(still.toEmitAccumulator, 0.0001f);
}

TEST(EmissionModule, ConsistencyClampsRatesBurstTimesAndTheBurstCount)
{
    EmissionModule module;
    module.rate.scalar = -4.0f;
    module.burstCount = 9; // from a damaged file: the arrays hold four
    module.burstTime[2] = -1.0f;
    module.CheckConsistency();
    EXPECT_EQ(module.rate.scalar, 0.0f);
    EXPECT_EQ(module.burstCount, 4);
    EXPECT_EQ(module.burstTime[2], 0.0f);
    // The burst moved from -1 to 0 now falls inside the range, so all four slots count with their
    // default 30.
    EXPECT_EQ(module.CountBursts(0.0f, 1.0f), 4 * 30);
}
