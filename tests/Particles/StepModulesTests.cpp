// The modules that act in every simulation step (rotation, velocity, force, wind, velocity
// clamp) and the size modules of the render values, on hand-made particles.
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Meshes/WindZone.h"
#include "Runtime/Particles/Modules/ClampVelocityModule.h"
#include "Runtime/Particles/Modules/ExternalForcesModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/RotationBySpeedModule.h"
#include "Runtime/Particles/Modules/RotationModule.h"
#include "Runtime/Particles/Modules/SizeBySpeedModule.h"
#include "Runtime/Particles/Modules/SizeModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/XorShiftRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// n particles of start lifetime 2 with the given remaining lifetimes (halfway by default), at
// rest at the origin, seeds 1000 apart.
void MakeStepParticles(ParticleArrays& particles, size_t n, float remaining = 1.0f)
{
    // Remaining lifetime 1 of 2 puts a particle at normalized age 0.5, so a straight curve from a
    // to b is expected to give (a + b) / 2. With 0.5 remaining the age is 1.5 seconds, the value
    // the procedural tests work with.
    particles.Resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        particles.position[i] = particles.velocity[i] = particles.animatedVelocity[i] = Vector3f::zero;
        particles.startLifetime[i] = 2.0f;
        particles.lifetime[i] = remaining;
        particles.rotation[i] = 0.0f;
        particles.size[i] = 1.0f;
        // Seeds 7, 1007, 2007 and so on are fixed, so the tests can redraw a particle's random
        // values from its seed and predict the blend a module makes.
        particles.randomSeed[i] = uint32_t(i * 1000 + 7);
    }
}

// Both keys carry the slope to - from over a time span of 1, which makes the cubic between them a
// straight line. LinearStepCurve(0, 4) is therefore 2 at 0.5.
AnimationCurve LinearStepCurve(float from, float to)
{
    AnimationCurve curve;
    curve.m_Curve.push_back(Keyframe(0.0f, from, to - from, to - from));
    curve.m_Curve.push_back(Keyframe(1.0f, to, to - from, to - from));
    // The keys went straight into m_Curve, so the curve's cache has to be dropped by hand before
    // the first evaluation.
    curve.InvalidateCache();
    return curve;
}

// Both curves are flat, with slope 0, so first keys, whole curves and built caches hold the same
// values. Tests that use it don't depend on the age of the particle.
MinMaxCurve StepTwoScalars(float low, float high)
{
    MinMaxCurve curve;
    curve.minMaxState = kMinMaxCurveTwoScalars;
    curve.minCurve = LinearStepCurve(low, low);
    curve.maxCurve = LinearStepCurve(high, high);
    curve.BuildCurves();
    return curve;
}

// Two constants whose curves still ramp, 1 to 3 and 5 to 9 (2 and 7 at half age), caches not
// built: the general evaluation reads only the first keys, the loops the whole curves.
MinMaxCurve StepRampingTwoScalars()
{
    MinMaxCurve curve;
    curve.minMaxState = kMinMaxCurveTwoScalars;
    curve.minCurve = LinearStepCurve(1.0f, 3.0f);
    curve.maxCurve = LinearStepCurve(5.0f, 9.0f);
    return curve;
}

// Compares axis by axis, so a failure shows which component is off.
void ExpectStepVectorNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Matrix4x4f StepRotationZ(float degrees)
{
    Matrix4x4f m;
    // The Euler angles are in radians, hence the conversion. A turn of 90 degrees carries x to y
    // and y to -x.
    m.SetTR(Vector3f::zero, EulerToQuaternion(Vector3f(0.0f, 0.0f, degrees * 3.14159265f / 180.0f)));
    return m;
}

// A wind zone of the tests' own: nothing in the system makes one.
class StepTestWindZone : public WindZone
{
  public:
    // Joining the list on construction is what lets a zone on the stack be found by
    // PrepareWindSources. The destructor takes it off again, so it doesn't outlive its test in the
    // list.
    StepTestWindZone() { AddToWindZoneList(); }
    ~StepTestWindZone() { RemoveFromWindZoneList(); }
    Vector3f GetWorldPosition() const override { return position; }
    Vector3f GetWorldForward() const override { return forward; }
    // Plain fields behind the two overrides, so a test can move or turn the zone between two calls
    // of PrepareWindSources.
    Vector3f position = Vector3f::zero;
    Vector3f forward = Vector3f::zAxis;
};
} // namespace

TEST(ClampVelocityModule, DampenRemovesItsShareOfTheExcessPerStep)
{
    ParticleArrays particles;
    MakeStepParticles(particles, 1);
    ParticleSystemSerializedState settings;
    ParticleSystemRuntimeState state;
    ClampVelocityModule module;
    module.magnitude = MakeScalarMinMaxCurve(2.0f);
    module.dampen = 0.5f;
    particles.velocity[0] = Vector3f(0, 0, 6);
    // Each call removes half of what exceeds the limit of 2: 6 has an excess of 4 and falls to 4,
    // then 3, then 2.5. Update gets no time step, so the share counts per call.
    for (float expected : {4.0f, 3.0f, 2.5f})
    {
        module.Update(settings, state, particles, 0, 1);
        EXPECT_FLOAT_EQ(particles.velocity[0].z, expected);
    }

    // The direction of velocity + animated velocity stays; only its length changes.
    module.dampen = 1.0f;
    // The sum (3, 4, 0) has length 5. Full dampening cuts it to 2, a factor of 0.4, which gives
    // (1.2, 1.6, 0).
    particles.velocity[0] = Vector3f(3, 0, 0);
    particles.animatedVelocity[0] = Vector3f(0, 4, 0);
    module.Update(settings, state, particles, 0, 1);
    // The sum is compared because the limit applies to the total motion, not to the stored
    // velocity alone.
    ExpectStepVectorNear(particles.velocity[0] + particles.animatedVelocity[0], Vector3f(1.2f, 1.6f, 0));

    // At rest the velocity becomes the negated animated velocity.
    particles.velocity[0] = Vector3f(0, -4, 0);
    // The two velocities now cancel out. A sum of length 0 has no direction to normalize, so this
    // step must leave the velocity finite and unchanged.
    module.Update(settings, state, particles, 0, 1);
    ExpectStepVectorNear(particles.velocity[0], Vector3f(0, -4, 0));

    // Separate axes keep their signs.
    module.separateAxis = true;
    // With dampen still at 1, each axis is cut to 2 in one step: -5 becomes -2, while 0 and 1 are
    // within the limit and stay.
    module.x = module.y = module.z = MakeScalarMinMaxCurve(2.0f);
    // Cleared so that the expected values are those of the stored velocity by itself.
    particles.animatedVelocity[0] = Vector3f::zero;
    particles.velocity[0] = Vector3f(-5, 0, 1);
    module.Update(settings, state, particles, 0, 1);
    ExpectStepVectorNear(particles.velocity[0], Vector3f(-2, 0, 1));
}

TEST(ClampVelocityModule, MagnitudeLimitsArePerParticleFromTheCaches)
{
    ParticleArrays particles;
    MakeStepParticles(particles, 2);
    ParticleSystemSerializedState settings;
    ParticleSystemRuntimeState state;
    // The test leaves dampen at its default. Reaching the exact limit after one step needs that
    // default to be 1.
    ClampVelocityModule module;
    module.magnitude = StepRampingTwoScalars();
    // The expected limits come from the built caches, so the test stops here if they can't be
    // built.
    ASSERT_TRUE(module.magnitude.BuildCurves());
    // The second pass starts from the same velocity and must find the same limits, since they
    // depend on the seed and not on the step. Updating one particle at a time also checks that a
    // range that doesn't begin at 0 uses the right seed.
    for (int step = 0; step < 2; ++step)
        for (size_t i = 0; i < 2; ++i)
        {
            particles.velocity[i] = Vector3f(100, 0, 0);
            module.Update(settings, state, particles, i, i + 1);
            // The draw must use the module's own property id, as another id would give another
            // value for the same seed. At half age the limit lies between 2 (r = 0) and 7 (r = 1).
            const float r = ParticleRandom01(particles.randomSeed[i], ParticleRandomProperty::kVelocityClamp);
            EXPECT_NEAR(particles.velocity[i].x, r * 7.0f + (1.0f - r) * 2.0f, 1e-4f) << "particle " << i;
        }
    // Guards against one limit being shared by the whole range.
    EXPECT_NE(particles.velocity[0].x, particles.velocity[1].x);
}

TEST(ClampVelocityModule, LocalLimitsInAWorldSimulationActAlongTheEmittersAxes)
{
    // The emitter is turned 30 degrees about z: its x axis points at (cos 30, sin 30) in the world.
    ParticleArrays particles;
    MakeStepParticles(particles, 1);
    ParticleSystemSerializedState settings;
    // Particles now live in world space, so the per-axis limits, which belong to the emitter, need
    // its rotation to be applied.
    settings.moveWithTransform = false;
    ParticleSystemRuntimeState state;
    state.localToWorld = StepRotationZ(30.0f);
    ClampVelocityModule module;
    module.separateAxis = true;
    module.x = MakeScalarMinMaxCurve(1.0f);
    // 100 is far above the speeds used here, so only the local x axis is really limited.
    module.y = module.z = MakeScalarMinMaxCurve(100.0f);
    const Vector3f localX(std::cos(3.14159265f / 6), std::sin(3.14159265f / 6), 0);
    const Vector3f localY(-localX.y, localX.x, 0);
    // In world axes this is about (3.33, 4.23, 0). Clamping local x from 5 to 1 gives about
    // (-0.13, 2.23, 0), whereas a clamp along world x would leave y at 4.23.
    particles.velocity[0] = localX * 5.0f + localY * 2.0f;
    module.Update(settings, state, particles, 0, 1);
    ExpectStepVectorNear(particles.velocity[0], localX * 1.0f + localY * 2.0f);
}

// Dampen is a share and is brought into 0 to 1, while a value already inside, such as 0.25, is
// kept. A limit is a length, so its scalar can't stay below 0.
TEST(ClampVelocityModule, ConsistencyRepairsDampenAndNegativeLimits)
{
    const struct
    {
        float dampen, expected;
    } rows[] = {{3.0f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& row : rows)
    {
        ClampVelocityModule module;
        module.dampen = row.dampen;
        // Written directly to the field, past any rebuild, so CheckConsistency has to repair the
        // scalar and refresh what is evaluated from it.
        module.x.scalar = -2.0f;
        module.CheckConsistency();
        EXPECT_EQ(module.dampen, row.expected);
        EXPECT_EQ(module.x.scalar, 0.0f);
        EXPECT_EQ(module.x.Evaluate(0.5f), 0.0f) << "the caches follow the new scalar";
    }
}

TEST(ForceModule, ConstantForcesAndTheirSpace)
{
    ParticleArrays particles;
    MakeStepParticles(particles, 2);
    ParticleSystemSerializedState settings;
    ParticleSystemRuntimeState state;
    ForceModule module;
    module.x = MakeScalarMinMaxCurve(0.0f);
    module.y = MakeScalarMinMaxCurve(-9.81f);
    module.z = MakeScalarMinMaxCurve(0.0f);
    // A force adds itself times the step: -9.81 * 0.5 = -4.905.
    module.Update(settings, state, particles, 0, 2, 0.5f);
    ExpectStepVectorNear(particles.velocity[0], Vector3f(0, -4.905f, 0));
    ExpectStepVectorNear(particles.velocity[1], Vector3f(0, -4.905f, 0));

    // A world force in a local simulation turned 180 degrees about z.
    MakeStepParticles(particles, 1);
    module.x = MakeScalarMinMaxCurve(1.0f);
    module.y = MakeScalarMinMaxCurve(0.0f);
    module.inWorldSpace = true;
    // The world force has to be brought into the turned local space, where world +x is -x. A half
    // turn is its own inverse, so either direction of the conversion gives this result.
    state.localToWorld = StepRotationZ(180.0f);
    module.Update(settings, state, particles, 0, 1, 1.0f);
    ExpectStepVectorNear(particles.velocity[0], Vector3f(-1, 0, 0));
}

TEST(ForceModule, RandomValuesStayPerParticleUnlessRandomizedPerFrame)
{
    ParticleArrays particles;
    MakeStepParticles(particles, 2);
    ParticleSystemSerializedState settings;
    ParticleSystemRuntimeState state;
    ForceModule module;
    module.x = module.y = module.z = StepTwoScalars(0.0f, 10.0f);
    module.Update(settings, state, particles, 0, 2, 1.0f);
    const Vector3f first = particles.velocity[0];
    EXPECT_NE(first, particles.velocity[1]) << "two particles, two draws";
    // The seeds are unchanged, so the second step draws the same force and the velocity doubles.
    module.Update(settings, state, particles, 0, 2, 1.0f);
    ExpectStepVectorNear(particles.velocity[0], first * 2.0f);

    module.randomizePerFrame = true;
    // This copy has to be taken before Update, because it replays the generator from the same
    // starting state.
    XorShiftRandom expected = module.random;
    MakeStepParticles(particles, 2);
    module.Update(settings, state, particles, 0, 2, 1.0f);
    // Two particles with three axes each make six draws.
    for (int i = 0; i < 6; ++i)
        expected.Next();
    EXPECT_EQ(module.random.w, expected.w) << "three steps per particle and step";
    // The x axis of the first particle takes the first draw, and a blend of 0 and 10 by r is 10 *
    // r. This also fixes the module's generator to start as seed 0 does.
    EXPECT_NEAR(particles.velocity[0].x, 10.0f * XorShiftRandom(0).Next01(), 1e-4f);
}

// Here x is a curve and y a pair of constants. Once the modes differ, no axis is blended at
// random, so y gives its maximum of 3 whatever the seed.
TEST(ForceModule, MixedModesOverCachesFollowTheMaxCurveAlone)
{
    ParticleArrays particles;
    MakeStepParticles(particles, 1);
    ParticleSystemSerializedState settings;
    ParticleSystemRuntimeState state;
    ForceModule module;
    module.x.minMaxState = kMinMaxCurveCurve;
    module.x.maxCurve = LinearStepCurve(0.0f, 4.0f);
    module.y = StepTwoScalars(1.0f, 3.0f);
    module.z = MakeScalarMinMaxCurve(0.0f);
    for (MinMaxCurve* curve : {&module.x, &module.y})
        ASSERT_TRUE(curve->BuildCurves());
    // A step of 1 makes the velocity gained equal to the force.
    module.Update(settings, state, particles, 0, 1, 1.0f);
    EXPECT_NEAR(particles.velocity[0].x, 2.0f, 1e-4f) << "the curve at half its life";
    EXPECT_NEAR(particles.velocity[0].y, 3.0f, 1e-4f) << "the two-value axis takes its max";
}

// The procedural form takes no step length, as it computes the whole effect from the age at once.
// With age 2 - 0.5 = 1.5 the velocity is 4.5 and the position 3 * 2.25 / 2 = 3.375 on each axis.
TEST(ForceModule, ProceduralFormIsTheExactEffectOverTheAge)
{
    // Flat at a = 3: a particle of age s gets a s on its velocity and a s^2 / 2 on its position.
    ParticleArrays particles;
    MakeStepParticles(particles, 1, 0.5f);
    ParticleSystemSerializedState settings;
    ParticleSystemRuntimeState state;
    ForceModule module;
    module.x = module.y = module.z = MakeScalarMinMaxCurve(3.0f);
    module.UpdateProcedural(settings, state, particles);
    const float s = 1.5f;
    ExpectStepVectorNear(particles.velocity[0], Vector3f(3 * s, 3 * s, 3 * s), 1e-3f);
    ExpectStepVectorNear(particles.position[0], Vector3f(1.5f * s * s, 1.5f * s * s, 1.5f * s * s), 1e-3f);
}

TEST(ExternalForcesModule, WindZonesPushAlongOrTowards)
{
    StepTestWindZone zone;
    // Without the pulse the wind is constant, so the expected velocities don't depend on time.
    zone.windPulseMagnitude = 0.0f;
    zone.windMain = 2.0f;
    zone.mode = kWindZoneSpherical;
    zone.radius = 10.0f;
    zone.position = Vector3f(5, 0, 0);
    ParticleArrays particles;
    MakeStepParticles(particles, 1);
    ParticleSystemSerializedState settings;
    ParticleSystemRuntimeState state;
    // The bounds decide which spherical zones can reach the system. Here they are a single point
    // at the origin, 5 away from the centre of a zone of radius 10.
    state.boundsMin = state.boundsMax = Vector3f::zero;
    ExternalForcesModule module;
    // Update works from the sources gathered in the state, so the test gathers them again after
    // each change to the zone.
    ExternalForcesModule::PrepareWindSources(state);
    ASSERT_EQ(state.windSources.size(), 1u);
    module.Update(settings, state, particles, 0, 1, 0.1f);
    // 2 * (1 - 0.5^2) * 0.1, towards the centre.
    ExpectStepVectorNear(particles.velocity[0], Vector3f(0.15f, 0, 0));

    // Out of reach of the bounds: skipped. A directional zone acts whatever the bounds.
    zone.position = Vector3f(50, 0, 0);
    // The centre is now 50 away with a radius of 10, so the velocity must stay as the last step
    // left it.
    ExternalForcesModule::PrepareWindSources(state);
    module.Update(settings, state, particles, 0, 1, 0.1f);
    ExpectStepVectorNear(particles.velocity[0], Vector3f(0.15f, 0, 0));
    zone.mode = kWindZoneDirectional;
    // The forward vector has length 2 and counts at that length: 2 * 0.5 * 0.1 * 2 = 0.2 along z.
    zone.forward = Vector3f(0, 0, 2);
    module.multiplier = 0.5f;
    ExternalForcesModule::PrepareWindSources(state);
    module.Update(settings, state, particles, 0, 1, 0.1f);
    ExpectStepVectorNear(particles.velocity[0], Vector3f(0.15f, 0, 0.2f));

    // A spherical zone of radius 0 acts on nothing (a particle at its centre got a NaN velocity).
    zone.mode = kWindZoneSpherical;
    zone.radius = 0.0f;
    // The velocity steps haven't moved the particle, so its distance to the centre is exactly 0.
    // Distance over radius would then be 0 / 0.
    zone.position = particles.position[0];
    ExternalForcesModule::PrepareWindSources(state);
    module.Update(settings, state, particles, 0, 1, 0.1f);
    ExpectStepVectorNear(particles.velocity[0], Vector3f(0.15f, 0, 0.2f));

    // Releasing has to give the memory back too. A plain clear() would empty the vector but keep
    // its capacity.
    ExternalForcesModule::ReleaseWindSources(state);
    EXPECT_TRUE(state.windSources.empty());
    EXPECT_EQ(state.windSources.capacity(), 0u);
}

TEST(VelocityModule, ConstantCurvesAndTheirSpace)
{
    ParticleArrays particles;
    MakeStepParticles(particles, 1);
    ParticleSystemSerializedState settings;
    ParticleSystemRuntimeState state;
    // The emitter's y axis points along world -x. The first update, in a local simulation, must
    // ignore this.
    state.localToWorld = StepRotationZ(90.0f);
    VelocityModule module;
    module.x = MakeScalarMinMaxCurve(0.0f);
    module.y = MakeScalarMinMaxCurve(1.0f);
    module.z = MakeScalarMinMaxCurve(0.0f);
    module.Update(settings, state, particles, 0, 1);
    {
        SCOPED_TRACE("a local simulation: as given");
        ExpectStepVectorNear(particles.animatedVelocity[0], Vector3f(0, 1, 0));
    }
    EXPECT_EQ(particles.velocity[0], Vector3f::zero) << "only the animated velocity";

    settings.moveWithTransform = false;
    // Reset before each update, so that every result is that of one call and not a sum.
    particles.animatedVelocity[0] = Vector3f::zero;
    module.Update(settings, state, particles, 0, 1);
    {
        SCOPED_TRACE("the emitter's up axis");
        ExpectStepVectorNear(particles.animatedVelocity[0], Vector3f(-1, 0, 0));
    }

    module.inWorldSpace = true;
    particles.animatedVelocity[0] = Vector3f::zero;
    module.Update(settings, state, particles, 0, 1);
    {
        SCOPED_TRACE("world in world: no conversion");
        ExpectStepVectorNear(particles.animatedVelocity[0], Vector3f(0, 1, 0));
    }
}

// The three ways to evaluate are taken in turn: caches with mixed modes, caches with every axis
// random, and key curves as soon as one axis has no valid cache.
TEST(VelocityModule, CurvePathsAndTheProceduralOffset)
{
    ParticleArrays particles;
    MakeStepParticles(particles, 1);
    ParticleSystemSerializedState settings;
    ParticleSystemRuntimeState state;
    VelocityModule module;
    module.x.minMaxState = kMinMaxCurveCurve;
    module.x.maxCurve = LinearStepCurve(0.0f, 2.0f);
    module.y = StepTwoScalars(1.0f, 3.0f);
    module.z = StepTwoScalars(1.0f, 3.0f);
    module.x.BuildCurves();
    module.Update(settings, state, particles, 0, 1);
    {
        SCOPED_TRACE("mixed modes: max caches only");
        ExpectStepVectorNear(particles.animatedVelocity[0], Vector3f(1, 3, 3));
    }

    // Every axis random: each blends by its own value.
    module.x = StepTwoScalars(1.0f, 3.0f);
    particles.animatedVelocity[0] = Vector3f::zero;
    module.Update(settings, state, particles, 0, 1);
    float rx, ry, rz;
    // One seed yields three separate draws, one per axis. Blending 1 and 3 by r gives 1 + 2 * r.
    ParticleRandom3(particles.randomSeed[0], ParticleRandomProperty::kVelocityOverLifetime, rx, ry, rz);
    ExpectStepVectorNear(particles.animatedVelocity[0], Vector3f(1 + 2 * rx, 1 + 2 * ry, 1 + 2 * rz));

    // One axis without caches: every axis from its key curves, only TwoCurves blended.
    module.x.minMaxState = kMinMaxCurveTwoCurves;
    module.x.minCurve = LinearStepCurve(0.0f, 2.0f);
    module.x.maxCurve = LinearStepCurve(4.0f, 8.0f);
    // Clearing this one flag is enough to send all three axes to their key curves.
    module.y.polynomialValid = false;
    module.z = MakeScalarMinMaxCurve(5.0f);
    module.z.maxCurve = LinearStepCurve(0.0f, 1.0f);
    particles.animatedVelocity[0] = Vector3f::zero;
    module.Update(settings, state, particles, 0, 1);
    // At half age x blends 1 and 6 by the rx drawn above, since the seed is the same. The two
    // constants of y aren't blended and give the maximum of 3, and z is its curve value 0.5 times
    // the scalar 5.
    ExpectStepVectorNear(particles.animatedVelocity[0], Vector3f(rx * 6.0f + (1 - rx) * 1.0f, 3.0f, 2.5f));

    // Procedural: a constant c moves a particle of age a by c * a.
    MakeStepParticles(particles, 1, 0.5f);
    module.x = MakeScalarMinMaxCurve(4.0f);
    module.y = module.z = MakeScalarMinMaxCurve(0.0f);
    module.UpdateProcedural(settings, state, particles);
    // Age 1.5 times velocity 4 gives an offset of 6. The animated velocity is set as well, so code
    // that reads speeds sees the motion.
    ExpectStepVectorNear(particles.position[0], Vector3f(6, 0, 0), 1e-3f);
    ExpectStepVectorNear(particles.animatedVelocity[0], Vector3f(4, 0, 0));
}

TEST(RotationModules, AddToTheStepsRotationalSpeed)
{
    ParticleArrays particles;
    MakeStepParticles(particles, 3);
    RotationModule rotation;
    RotationBySpeedModule bySpeed;
    rotation.curve = MakeScalarMinMaxCurve(2.0f);
    rotation.Update(particles, 0, 3);
    bySpeed.Update(particles, 0, 3);
    EXPECT_EQ(particles.rotation[0], 0.0f) << "no rotational speed array: nothing changes";

    // The rotational speed array is optional. The expected value of 2 after one update also relies
    // on it starting at 0.
    particles.SetUsesRotationalSpeed();
    rotation.Update(particles, 0, 3);
    EXPECT_EQ(particles.rotationalSpeed[0], 2.0f);

    // By speed over (0, 10): speeds 0, 5 and 20 sample the curve at 0, 0.5 and 1.
    bySpeed.curve.minMaxState = kMinMaxCurveCurve;
    bySpeed.curve.maxCurve = LinearStepCurve(0.0f, 4.0f);
    bySpeed.curve.BuildCurves();
    bySpeed.range = Vector2f(0.0f, 10.0f);
    const float speeds[] = {0.0f, 5.0f, 20.0f};
    for (size_t i = 0; i < 3; ++i)
    {
        particles.velocity[i] = Vector3f(speeds[i], 0, 0);
        // A start value of 1 tells adding from overwriting: the curve gives 0, 2 and 4, so the
        // results are 1, 3 and 5. Speed 20 is beyond the range and takes the end of the curve.
        particles.rotationalSpeed[i] = 1.0f;
    }
    bySpeed.Update(particles, 0, 3);
    EXPECT_NEAR(particles.rotationalSpeed[0], 1.0f, 1e-5f);
    EXPECT_NEAR(particles.rotationalSpeed[1], 3.0f, 1e-5f);
    EXPECT_NEAR(particles.rotationalSpeed[2], 5.0f, 1e-5f);

    // Two constants: two particles spin at their own speeds.
    rotation.curve = StepTwoScalars(0.0f, 6.28f);
    particles.rotationalSpeed[0] = particles.rotationalSpeed[1] = 0.0f;
    rotation.Update(particles, 0, 2);
    EXPECT_NE(particles.rotationalSpeed[0], particles.rotationalSpeed[1]);
}

TEST(RotationModules, TheLoopsTakeTheCachesWhenValidElseTheMaxCurve)
{
    ParticleArrays particles;
    MakeStepParticles(particles, 1);
    particles.SetUsesRotationalSpeed();
    RotationModule rotation;
    rotation.curve = StepRampingTwoScalars();
    rotation.Update(particles, 0, 1);
    EXPECT_NEAR(particles.rotationalSpeed[0], 7.0f, 1e-5f) << "no caches: the max curve alone";

    rotation.curve.BuildCurves();
    // The module adds to the speed, so the 7 of the uncached update must be cleared first.
    particles.rotationalSpeed[0] = 0.0f;
    rotation.Update(particles, 0, 1);
    const float r = ParticleRandom01(particles.randomSeed[0], ParticleRandomProperty::kRotationOverLifetime);
    EXPECT_NEAR(particles.rotationalSpeed[0], r * 7.0f + (1.0f - r) * 2.0f, 1e-5f) << "the caches, blended";
}

TEST(RotationModules, ProceduralAngleAndRangeRepair)
{
    ParticleArrays particles;
    MakeStepParticles(particles, 1, 0.5f);
    RotationModule rotation;
    rotation.curve = MakeScalarMinMaxCurve(2.0f);
    // The procedural form writes the angle itself and works without the rotational speed array,
    // which this test never turns on.
    rotation.UpdateProcedural(particles);
    EXPECT_NEAR(particles.rotation[0], 3.0f, 1e-4f) << "2 rad/s over 1.5 s";

    const struct
    {
        // A range whose upper end isn't above its lower end gets the upper end moved to 0.001
        // above the lower one. In the row 5 to 2 the lower end is kept and the ends aren't
        // swapped.
        Vector2f range, expected;
    } rows[] = {{{3, 3}, {3, 3.001f}}, {{5, 2}, {5, 5.001f}}, {{0, 1}, {0, 1}}};
    for (const auto& row : rows)
    {
        RotationBySpeedModule module;
        module.range = row.range;
        module.CheckConsistency();
        EXPECT_FLOAT_EQ(module.range.y, row.expected.y);
    }
}

TEST(SizeModules, ScaleTheRenderSizesOnly)
{
    ParticleArrays particles;
    MakeStepParticles(particles, 2);
    // The render sizes are a separate array that the modules multiply in place: 2 * 0.5 = 1.
    std::vector<float> sizes(2, 2.0f);
    SizeModule size;
    size.curve = MakeScalarMinMaxCurve(0.5f);
    size.Update(particles, sizes.data(), 0, 2);
    EXPECT_EQ(sizes[0], 1.0f);
    EXPECT_EQ(particles.size[0], 1.0f) << "the stored size stays";
    size.curve = MakeScalarMinMaxCurve(-1.0f);
    // The factor is held at 0 or above, so the size of 1 left by the first update becomes 0 and
    // not -1.
    size.Update(particles, sizes.data(), 0, 2);
    EXPECT_EQ(sizes[1], 0.0f) << "a negative factor hides the particle";

    // The same particle keeps its blend from frame to frame.
    size.curve = StepTwoScalars(0.0f, 1.0f);
    // Both arrays start equal, so equal results mean that the factors were equal too.
    std::vector<float> first(2, 1.0f), second(2, 1.0f);
    size.Update(particles, first.data(), 0, 2);
    size.Update(particles, second.data(), 0, 2);
    EXPECT_EQ(first, second);

    // Ramping constants: without caches the max curve alone counts, with them they blend.
    size.curve = StepRampingTwoScalars();
    std::vector<float> uncached(2, 1.0f);
    // Only the first particle is in the range here. Its size starts at 1, so the result is the
    // factor itself.
    size.Update(particles, uncached.data(), 0, 1);
    EXPECT_NEAR(uncached[0], 7.0f, 1e-5f);
    ASSERT_TRUE(size.curve.BuildCurves());
    std::vector<float> cached(2, 1.0f);
    size.Update(particles, cached.data(), 0, 1);
    const float r = ParticleRandom01(particles.randomSeed[0], ParticleRandomProperty::kSizeOverLifetime);
    EXPECT_NEAR(cached[0], r * 7.0f + (1.0f - r) * 2.0f, 1e-5f);

    // By speed over (0, 1): speed 2 samples 1; below the range 0.
    SizeBySpeedModule bySpeed;
    bySpeed.curve.minMaxState = kMinMaxCurveCurve;
    bySpeed.curve.maxCurve = LinearStepCurve(1.0f, 3.0f);
    bySpeed.curve.BuildCurves();
    // Speeds map from 0.5 to 1 onto the curve and are held at its ends. The first particle, at
    // speed 2, takes the end value 3, and the second, at rest, takes the start value 1.
    bySpeed.range = Vector2f(0.5f, 1.0f);
    particles.velocity[0] = Vector3f(2, 0, 0);
    std::vector<float> scaled(2, 1.0f);
    bySpeed.Update(particles, scaled.data(), 0, 2);
    EXPECT_NEAR(scaled[0], 3.0f, 1e-5f);
    EXPECT_NEAR(scaled[1], 1.0f, 1e-5f);

    bySpeed.range = Vector2f(1.0f, 1.0f);
    bySpeed.CheckConsistency();
    // This module widens an empty range by lowering the lower end, to 0.999, while
    // RotationBySpeedModule raises the upper one. A range without width couldn't map speeds to the
    // curve.
    EXPECT_FLOAT_EQ(bySpeed.range.x, 0.999f);
}
