/*
 * Checks the module that gives new particles their start values, adds gravity each step and
 * rebuilds particles from a procedural batch. Reseed comes before Start or EmitProcedural so that
 * the values can be repeated, and each living particle then takes two numbers from the generator.
 * The tests run a second XorShiftRandom from the same seed alongside, so the number and order of
 * its Next calls have to match the module's. Gravity also depends on whether the simulation runs
 * in world or local space.
 */
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "tests/Support/MathExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(InitialModule, ConsistencyClampsLifetimeSizeAndTheLimit)
{
    const struct
    {
        float lifetime, size;
        int limit;
        float expectedLifetime, expectedSize;
        int expectedLimit;
    } rows[] = {
        {0.01f, 1.0f, 10, 0.05f, 1.0f, 10},
        {1e6f, -2.0f, -5, 100000.0f, 0.0f, 0},
        {3.0f, 0.5f, 0, 3.0f, 0.5f, 0},
    };
    for (const auto& row : rows)
    {
        InitialModule module;
        module.startLifetime.scalar = row.lifetime;
        module.startSize.scalar = row.size;
        module.maxNumParticles = row.limit;
        module.CheckConsistency();
        EXPECT_FLOAT_EQ(module.startLifetime.scalar, row.expectedLifetime);
        EXPECT_FLOAT_EQ(module.startSize.scalar, row.expectedSize);
        EXPECT_EQ(module.maxNumParticles, row.expectedLimit);
        // The scalar was written directly, so Evaluate has to return the clamped value and not one
        // cached before the change.
        EXPECT_FLOAT_EQ(module.startLifetime.Evaluate(0.5f, 0.5f), row.expectedLifetime) << "caches rebuilt";
    }
}

TEST(InitialModule, StartGivesEachParticleItsValuesFromTwoSteps)
{
    ParticleSystemSerializedState settings;
    settings.randomSeed = 77;
    InitialModule module;
    // In this state the two bounds are the first keys of minCurve and maxCurve, blended by a
    // random v. For lifetimes from -1 to 3, v = 0.5 gives 1, and a v below 0.25 gives a negative
    // that becomes 0.
    module.startLifetime.minMaxState = kMinMaxCurveTwoScalars;
    module.startLifetime.minCurve.m_Curve[0].value = -1.0f; // negative lifetimes become 0
    module.startLifetime.maxCurve.m_Curve[0].value = 3.0f;
    module.startSize.minMaxState = kMinMaxCurveTwoScalars;
    module.startSize.minCurve.m_Curve[0].value = -1.0f;
    module.startSize.maxCurve.m_Curve[0].value = 2.0f;
    module.startRotation.minMaxState = kMinMaxCurveTwoScalars;
    module.startRotation.minCurve.m_Curve[0].value = -3.0f;
    module.startColor.minMaxState = kMinMaxGradientTwoColors;
    module.startColor.minColor = ColorRGBA32(0, 0, 0, 0);
    module.Reseed(settings);

    ParticleArrays particles;
    particles.SetUsesRotationalSpeed();
    particles.SetUsesAxisOfRotation();
    particles.Resize(40);
    Matrix4x4f emit;
    emit.SetTR(Vector3f(1, 2, 3), Quaternionf::identity);
    module.Start(settings, particles, emit, 0, 1.0f);

    XorShiftRandom replay(77);
    bool negativeRotation = false;
    for (size_t i = 0; i < 40; ++i)
    {
        // The first number drives lifetime and colour alike; the second becomes the particle's
        // seed. That second Next sits inside a check below, so removing the check would put the
        // replay out of step.
        const uint32_t r1 = replay.Next();
        const float v = Random01(r1);
        EXPECT_EQ(particles.lifetime[i], particles.startLifetime[i]);
        EXPECT_GE(particles.lifetime[i], 0.0f);
        EXPECT_GE(particles.size[i], 0.0f);
        EXPECT_FLOAT_EQ(particles.lifetime[i], std::max(0.0f, (1 - v) * -1.0f + v * 3.0f));
        EXPECT_EQ(particles.color[i], LerpColorBytes(ColorRGBA32(0, 0, 0, 0), ColorRGBA32(255, 255, 255, 255),
                                                     RandomColorByte(r1)));
        EXPECT_EQ(particles.randomSeed[i], replay.Next());
        EXPECT_EQ(particles.position[i], Vector3f(1, 2, 3));
        EXPECT_EQ(particles.velocity[i], Vector3f(0, 0, 1));
        EXPECT_EQ(particles.axisOfRotation[i], Vector3f(0, 0, 1));
        EXPECT_EQ(particles.rotationalSpeed[i], 0.0f);
        negativeRotation = negativeRotation || particles.rotation[i] < 0.0f;
    }
    EXPECT_TRUE(negativeRotation) << "rotations are not clamped";

    // A restart with the same seed replays the same start values.
    ParticleArrays again;
    // The optional arrays are not switched on here and the seeds still match, so those arrays take
    // no draws of their own.
    again.Resize(40);
    module.Reseed(settings);
    module.Start(settings, again, emit, 0, 1.0f);
    for (size_t i = 0; i < 40; ++i)
        EXPECT_EQ(again.randomSeed[i], particles.randomSeed[i]);
}

TEST(InitialModule, GravityActsInTheSimulationSpace)
{
    ParticleSystemSerializedState settings;
    ParticleSystemRuntimeState state;
    state.physicsGravity = Vector3f(0, -10, 0);
    InitialModule module;
    module.gravityModifier = 0.5f;
    // World simulation: unchanged.
    settings.moveWithTransform = false;
    state.localToWorld.SetTR(Vector3f(4, 5, 6), AxisAngleRotation(Vector3f(1, 0, 0), kTestPi / 2));
    ExpectVectorNear(Vector3f(0, -5, 0), module.GetGravity(settings, state), 1e-5f);
    // Local simulation of a system turned 90 degrees about x: world down is local -z... turned.
    settings.moveWithTransform = true;
    // Undoing a 90 degree turn about x takes y to -z, so (0, -5, 0) becomes (0, 0, 5). The
    // translation plays no part, gravity being a direction.
    ExpectVectorNear(Vector3f(0, 0, 5), module.GetGravity(settings, state), 1e-5f);
    // A matrix without inverse gives none.
    state.localToWorld.SetZero();
    ExpectVectorNear(Vector3f(0, 0, 0), module.GetGravity(settings, state), 0.0f);
}

TEST(InitialModule, TheStepAddsGravityAndClearsTheStepsAccumulators)
{
    ParticleSystemSerializedState settings;
    settings.moveWithTransform = false;
    ParticleSystemRuntimeState state;
    ParticleArrays particles;
    particles.SetUsesRotationalSpeed();
    particles.Resize(2);
    for (size_t i = 0; i < 2; ++i)
    {
        particles.velocity[i] = Vector3f(1, 1, 1);
        particles.animatedVelocity[i] = Vector3f(9, 9, 9);
        particles.rotationalSpeed[i] = 3.0f;
    }
    InitialModule module;
    // Modifier 0: velocities untouched, accumulators cleared all the same.
    state.physicsGravity = Vector3f(0, -9.81f, 0);
    // animatedVelocity and rotationalSpeed are sums for one step, so they restart from zero even
    // when gravity has nothing to add; old values would otherwise carry over into the next step.
    module.Update(settings, state, particles, 0, 2, 0.5f);
    EXPECT_EQ(particles.velocity[0], Vector3f(1, 1, 1));
    EXPECT_EQ(particles.animatedVelocity[1], Vector3f(0, 0, 0));
    EXPECT_EQ(particles.rotationalSpeed[1], 0.0f);
    module.gravityModifier = 1.0f;
    // The range takes in its start and leaves out its end, so only particle 1 gets -9.81 x 0.5 =
    // -4.905.
    module.Update(settings, state, particles, 1, 2, 0.5f);
    EXPECT_EQ(particles.velocity[0], Vector3f(1, 1, 1)) << "outside the range";
    ExpectVectorNear(Vector3f(1, 1 - 4.905f, 1), particles.velocity[1], 1e-5f);
}

TEST(InitialModule, AProceduralBatchBringsBackOnlyItsLivingParticles)
{
    ParticleSystemSerializedState settings;
    settings.moveWithTransform = false;
    settings.randomSeed = 5;
    ParticleSystemRuntimeState state;
    state.localToWorld.SetTR(Vector3f(1, 2, 3), AxisAngleRotation(Vector3f(1, 0, 0), kTestPi / 2));
    InitialModule module;
    module.Reseed(settings);
    // Lifetime 1: three rate particles 0.25 s apart (half an interval in), two burst particles,
    // the batch 0.5 s old. The third rate particle is 1.125 s old: gone.
    ProceduralEmissionRecord record{0.0f, 0.5f, 0.5f, 0.25f, 5, 3, 0};
    ParticleArrays particles;
    module.EmitProcedural(settings, state, particles, record);
    ASSERT_EQ(particles.GetParticleCount(), 4u);
    // Lifetime less age: the rate particles are 0.5 + 0.125 and 0.5 + 0.375 old, leaving 0.375 and
    // 0.125, and both burst particles are 0.5 old.
    const float remaining[] = {0.375f, 0.125f, 0.5f, 0.5f};
    XorShiftRandom replay(5);
    for (size_t i = 0; i < 4; ++i)
    {
        replay.Next();
        EXPECT_EQ(particles.randomSeed[i], replay.Next());
        // The dead particle lies between the second rate particle and the bursts, so its single
        // draw must be skipped here or the burst seeds would not match.
        if (i == 1)
            replay.Next(); // the dead one drew its first step only
        EXPECT_FLOAT_EQ(particles.lifetime[i], remaining[i]);
        EXPECT_FLOAT_EQ(particles.startLifetime[i], 1.0f);
        // Position and velocity come back as they were at birth, not moved on by the age.
        EXPECT_EQ(particles.position[i], Vector3f(1, 2, 3));
        EXPECT_EQ(particles.velocity[i], state.localToWorld.GetAxisZ());
    }
}
