/*
 * Checks the particle update as a whole: how a frame's time is cut into steps, where emitted
 * particles land, how raycasts are shared out, which bounds result and whether runs repeat. The
 * simulating tests set module fields on systems from the fixture, run frames and read particles or
 * state. The two raycast tests run no frames: they set particle counts by hand and call the
 * distribution directly. The two replay tests reduce a whole run to one chained checksum and
 * compare it between worker counts.
 */
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/RotationBySpeedModule.h"
#include "Runtime/Particles/Modules/RotationModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Tools/ParticlesTool/Scenes/ParticleScenes.h"
#include "tests/Particles/ParticleTestFixture.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
void ExpectBoundsNear(const ParticleSystemRuntimeState& state, const Vector3f& low, const Vector3f& high)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR(state.boundsMin[axis], low[axis], 1e-3f) << "axis " << axis;
        EXPECT_NEAR(state.boundsMax[axis], high[axis], 1e-3f) << "axis " << axis;
    }
}
} // namespace

// The number of steps is the frame time over 0.03, rounded up, and the frame is then divided
// evenly: 0.05 / 0.03 is 1.67, so 2 steps of 0.025. 0.031 just passes the limit and becomes 2
// steps of 0.0155, not one full step and a tiny rest.
TEST(ParticleUpdate, FramesAreCutIntoEqualStepsOfAtMost30Milliseconds)
{
    const struct
    {
        float dt, step;
        int steps;
    } rows[] = {
        {0.05f, 0.025f, 2}, {0.03f, 0.03f, 1}, {0.031f, 0.0155f, 2}, {0.1f, 0.025f, 4}, {0.01f, 0.01f, 1}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.dt);
        const float step = ParticleSystem::GetStepDeltaTime(false, 0.0f, row.dt);
        EXPECT_FLOAT_EQ(step, row.step);
        // The quotient can come out just under a whole number, so half is added before the cast
        // cuts off the fraction.
        EXPECT_EQ(int(row.dt / step + 0.5f), row.steps);
    }
    EXPECT_EQ(ParticleSystem::GetStepDeltaTime(true, 0.02f, 0.05f), 0.02f) << "the fixed timestep";
}

TEST_F(ParticleSystemTest, NothingMovesWithoutTimeOrSpeed)
{
    ParticleSystem& system = MakeSystem();
    Frames(5, 0.02f);
    const float loopTime = system.GetState().loopTime;
    const size_t count = system.GetParticleCount();
    Frame(0.00005f);
    EXPECT_EQ(system.GetState().loopTime, loopTime) << "a frame below 0.0001 s does nothing";
    system.GetSettings().speed = 0.0f;
    // A copy, because a reference into the state would follow any change and the comparison below
    // could not fail.
    const Vector3f low = system.GetState().boundsMin;
    Frames(3, 0.02f);
    EXPECT_EQ(system.GetState().loopTime, loopTime);
    EXPECT_EQ(system.GetParticleCount(), count);
    EXPECT_EQ(system.GetState().boundsMin, low) << "the bounds stay as they were";
}

TEST_F(ParticleSystemTest, RateParticlesSpreadOverTheStepAlongTheEmittersPath)
{
    ParticleSystem& system = MakeSystem();
    // World simulation without shape or speed, so each position comes from the emitter's path
    // alone.
    system.GetSettings().moveWithTransform = false;
    system.GetShapeModule().enabled = false;
    system.GetInitialModule().startSpeed = MakeScalarMinMaxCurve(0.0f);
    // 150 a second: three per step of 0.02, spacing 1/3; and a burst of two at time 0.
    system.GetEmissionModule().rate = MakeScalarMinMaxCurve(150.0f);
    system.GetEmissionModule().burstCount = 1;
    system.GetEmissionModule().burstParticleCount[0] = 2;
    system.Play();
    // The emitter moves 0.2 along x during the frame (10 units a second).
    TransformOf(system).SetPosition(Vector3f(0.2f, 0, 0));
    Frame(0.02f);
    ASSERT_EQ(system.GetParticleCount(), 5u);
    const ParticleArrays& particles = system.GetParticles();
    // Particle k is k thirds of a step old and sits as far back on the path: k = 1 gives lifetime
    // 0.9933 and x = 0.1333, k = 2 gives 0.9867 and 0.0667. The rate particles fill indices 0 to
    // 2, the burst takes 3 and 4.
    for (size_t k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_NEAR(particles.lifetime[k], 1.0f - 0.02f * float(k) / 3.0f, 1e-4f);
        EXPECT_NEAR(particles.position[k].x, 0.2f - 0.2f * float(k) / 3.0f, 1e-4f);
    }
    for (size_t k = 3; k < 5; ++k)
    {
        EXPECT_EQ(particles.lifetime[k], 1.0f) << "burst particles get no age";
        EXPECT_NEAR(particles.position[k].x, 0.2f, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, TheRaycastBudgetIsSharedOutInTwoPasses)
{
    ParticleSystem& big = MakeSystem("Big");
    ParticleSystem& small = MakeSystem("Small");
    ParticleSystem& high = MakeSystem("High");
    for (ParticleSystem* system : {&big, &small, &high})
    {
        system->GetCollisionModule().enabled = true;
        system->GetCollisionModule().type = kParticleCollisionWorld;
        system->GetCollisionModule().quality = kParticleCollisionMedium;
    }
    high.GetCollisionModule().quality = kParticleCollisionHigh;
    big.GetParticles().Resize(300);
    small.GetParticles().Resize(50);
    high.GetParticles().Resize(999);
    // The two medium systems are each offered 256 / 2 = 128 first. Small needs 50 and leaves 78,
    // which the second pass hands to Big, still short of its 300 particles. High takes nothing
    // from the shared budget.
    ParticleSystem::DistributeRaycastBudget(256);
    EXPECT_EQ(big.GetRaycastBudget(), 206) << "128, then 78 of what the other left";
    EXPECT_EQ(small.GetRaycastBudget(), 50);
    EXPECT_EQ(high.GetRaycastBudget(), 999) << "high quality tests every particle";
    big.GetParticles().Resize(0);
    small.GetParticles().Resize(0);
    high.GetParticles().Resize(0);
}

TEST_F(ParticleSystemTest, LowQualityCollidesEveryFifthFrame)
{
    ParticleSystem& system = MakeSystem();
    system.GetCollisionModule().enabled = true;
    system.GetCollisionModule().type = kParticleCollisionWorld;
    system.GetCollisionModule().quality = kParticleCollisionLow;
    system.GetParticles().Resize(10);
    std::vector<int> colliding;
    for (int frame = 1; frame <= 15; ++frame)
    {
        // The distribution call itself advances the frame count. Ten particles would easily fit
        // into 256, so a budget of 0 comes from the low quality alone.
        ParticleSystem::DistributeRaycastBudget(256);
        if (system.GetRaycastBudget() > 0)
            colliding.push_back(frame);
    }
    EXPECT_EQ(colliding, (std::vector<int>{5, 10, 15}));
    system.GetParticles().Resize(0);
}

TEST_F(ParticleSystemTest, BoundsHoldTheParticlesAndTheSizeMargin)
{
    // World simulation: the positions, widened by 0.71 of the largest start size.
    ParticleSystem& world = MakeSystem("World");
    world.GetSettings().moveWithTransform = false;
    world.GetShapeModule().enabled = false;
    world.GetInitialModule().startSpeed = MakeScalarMinMaxCurve(0.0f);
    world.GetInitialModule().startSize = MakeScalarMinMaxCurve(2.0f);
    // One burst particle at rest keeps the box at the emitter: size 2 gives a margin of 0.71 * 2 =
    // 1.42, so x begins at 3.58.
    world.GetEmissionModule().rate = MakeScalarMinMaxCurve(0.0f);
    world.GetEmissionModule().burstCount = 1;
    world.GetEmissionModule().burstParticleCount[0] = 1;
    TransformOf(world).SetPosition(Vector3f(5, 0, 0));
    world.Play();
    Frame(0.02f);
    EXPECT_NEAR(world.GetState().boundsMin.x, 5.0f - 1.42f, 1e-5f);
    EXPECT_NEAR(world.GetState().boundsMax.y, 1.42f, 1e-5f);

    // Local simulation: the reach of the start values, with gravity.
    ParticleSystem& local = MakeSystem("Local");
    local.GetShapeModule().enabled = false;
    local.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(2.0f);
    local.GetInitialModule().startSpeed = MakeScalarMinMaxCurve(3.0f);
    local.GetInitialModule().startSize = MakeScalarMinMaxCurve(1.0f);
    local.GetInitialModule().gravityModifier = 1.0f;
    local.GetEmissionModule().burstCount = 1;
    local.Play();
    Frame(0.02f);
    ASSERT_GT(local.GetParticleCount(), 0u);
    // Speed 3 over a lifetime of 2 reaches z = 6, and gravity drops 9.81 * 2 * 2 / 2 = 19.62 in
    // that time. The box covers the whole lifetime although only 0.02 s have run, so it does not
    // follow the actual positions.
    ExpectBoundsNear(local.GetState(), Vector3f(-0.71f, -19.62f - 0.71f, -0.71f),
                     Vector3f(0.71f, 0.71f, 6.71f));
    // The renderer takes them as its local box once the jobs are finished.
    const AABB& box = RendererOf(local).GetLocalBounds();
    EXPECT_NEAR(box.m_Center.z, 3.0f, 1e-4f);
    EXPECT_NEAR(box.m_Extent.z, 3.71f, 1e-4f);
}

TEST_F(ParticleSystemTest, TheSimulationIsTheSameForEveryWorkerCount)
{
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 12; ++i)
    {
        ParticleSystem& system = MakeSystem("Sim");
        ConfigureSimulationSystem(system, i);
        TransformOf(system).SetPosition(Vector3f(float(i), 0, 0));
        systems.push_back(&system);
    }
    auto run = [&](int workers)
    {
        // The same twelve systems serve every run, so each run first drops the old particles and
        // puts the generators back. Otherwise a later run would go on from the random states of
        // the one before and differ for that reason.
        for (ParticleSystem* system : systems)
        {
            system->Stop();
            system->Clear(true);
            system->GetInitialModule().Reseed(system->GetSettings());
            system->GetShapeModule().Reseed(system->GetSettings());
            system->Play();
        }
        std::unique_ptr<JobScheduler> scheduler =
            workers > 0 ? std::make_unique<JobScheduler>(workers, kJobSchedulerGroupCount) : nullptr;
        uint64_t hash = kFnv1aOffsetBasis;
        for (int frame = 0; frame < 90; ++frame)
        {
            Frame(1.0f / 30.0f, scheduler.get());
            // The frames' positions too: a system moving in a circle.
            TransformOf(*systems[0])
                .SetPosition(Vector3f(std::cos(float(frame) * 0.1f), 0, std::sin(float(frame) * 0.1f)));
        }
        // Each checksum starts from the one before, so a difference in any one system carries
        // through to the final value.
        for (ParticleSystem* system : systems)
            hash = ChecksumParticles(system->GetParticles(), hash);
        return hash;
    };
    // With 0 workers there is no scheduler at all, and this run is the reference for the others.
    const uint64_t inline0 = run(0);
    for (int workers : {1, 3, 7})
        EXPECT_EQ(run(workers), inline0) << workers << " workers";
}

// The benchmarks' scenes: systems whose seed is set after they loaded, some dying into bursts of
// sub-emitters, made after other systems took seeds from the global counter.
TEST_F(ParticleSystemTest, ASeedSetAfterLoadingReplaysForAnyWorkerCountAndEarlierSystems)
{
    // Builds ten systems anew for each run: eight fountains and, for i = 3 and 7, a burst system
    // tied to the death of the fountain's particles.
    auto run = [&](int workers, int earlierSystems)
    {
        // These stay alive, stopped, until teardown. They move the global seed counter on, so the
        // systems below would replay differently if their own seeds did not take effect.
        for (int i = 0; i < earlierSystems; ++i)
            MakeSystem("Unseeded").Stop();
        std::vector<ParticleSystem*> systems;
        for (int i = 0; i < 8; ++i)
        {
            ParticleSystem& system = MakeSystem("Fountain");
            ConfigureFountainSystem(system);
            TransformOf(system).SetPosition(Vector3f(float(i), 0, 0));
            // Fountains get 100 to 107 and the bursts 203 and 207, so no two of them share a seed.
            system.GetSettings().randomSeed = 100u + uint32_t(i);
            if (i % 4 == 3)
            {
                ParticleSystem& burst = MakeSystem("Burst");
                burst.GetSettings().moveWithTransform = false;
                burst.GetEmissionModule().rate = MakeScalarMinMaxCurve(0.0f);
                burst.GetEmissionModule().burstCount = 1;
                burst.GetEmissionModule().burstParticleCount[0] = 10;
                burst.GetSettings().randomSeed = 200u + uint32_t(i);
                burst.Stop();
                burst.Clear(true);
                ReseedParticleSystem(burst);
                system.GetSubModule().enabled = true;
                system.GetSubModule().subEmitterDeath = PPtr<ParticleSystem>(&burst);
                systems.push_back(&burst);
            }
            // The system has been playing since MakeSystem under its first seed. Stopping,
            // clearing and reseeding before Play makes the run start from the seed set above.
            system.Stop();
            system.Clear(true);
            ReseedParticleSystem(system);
            system.Play();
            systems.push_back(&system);
        }
        std::unique_ptr<JobScheduler> scheduler =
            workers > 0 ? std::make_unique<JobScheduler>(workers, kJobSchedulerGroupCount) : nullptr;
        Frames(60, 1.0f / 30.0f, scheduler.get());
        uint64_t hash = kFnv1aOffsetBasis;
        for (ParticleSystem* system : systems)
            hash = ChecksumParticles(system->GetParticles(), hash);
        // Destroyed here so that the next run's frames do not update them as well. Teardown finds
        // their IDs dead and skips them.
        for (ParticleSystem* system : systems)
            DestroyObjectImmediate(system->GetGameObject());
        return hash;
    };
    const uint64_t alone = run(0, 0);
    const struct
    {
        int workers, earlierSystems;
    } rows[] = {{0, 3}, {1, 0}, {1, 2}, {3, 1}, {7, 0}, {7, 4}};
    for (const auto& row : rows)
        EXPECT_EQ(run(row.workers, row.earlierSystems), alone)
            << row.workers << " workers after " << row.earlierSystems << " other systems";
}

TEST_F(ParticleSystemTest, BothRotationModulesAddUpInEachStepAndNothingCarriesOver)
{
    ParticleSystem& system = MakeSystem();
    system.GetRotationModule().enabled = true;
    system.GetRotationModule().curve = MakeScalarMinMaxCurve(2.0f);
    system.GetRotationBySpeedModule().enabled = true;
    system.GetRotationBySpeedModule().curve = MakeScalarMinMaxCurve(1.0f);
    Frame(0.2f);
    const ParticleArrays& particles = system.GetParticles();
    ASSERT_GT(particles.GetParticleCount(), 0u);
    const float before = particles.rotation[0];
    // 0.1 s in four steps of 0.025 s, each at 2 + 1 rad/s.
    Frame(0.1f);
    // 4 * 0.025 * 3 = 0.3. The stored speed reads 3 after any number of steps; if each step added
    // to the value of the last, these four alone would bring it to 12.
    EXPECT_NEAR(particles.rotation[0] - before, 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(particles.rotationalSpeed[0], 3.0f);
}
