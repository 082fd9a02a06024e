// What one frame of 100 particle systems costs the main thread on N workers (0: every job on it): 45 rockets
// whose particles die into bursts of 10 in 45 sub-emitters, and 10 fountains colliding with the physics scene
// in world mode (Medium, "OnParticleCollision" on).
//
//   begin_us   BeginUpdateAll: the preparation of every system, the jobs handed out, and the
//              colliding systems' jobs, which finish before it returns
//   end_us     EndUpdateAll once the other jobs are done: SyncJobs finishing every system with the
//              sub-emitter births, then the collision messages and the list cleanup
//   main_us    both: the main thread's share ("aim": 1000 or less); frame_us is the frame with
//              BeginUpdateAll, the workers' time and EndUpdateAll back to back
//
// The time between the two calls, when the workers run on their own, is left out of main_us.

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "bench/AimCounters.h"
#include "bench/Particles/BenchPhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

void BuildRockets(BenchWorld& world)
{
    for (int i = 0; i < 45; ++i)
    {
        const Vector3f position(-9.0f + 2.0f * float(i % 10), 3.0f, -4.0f + 2.0f * float(i / 10));
        ParticleSystem& burst = *BenchWorld::Add<ParticleSystem>(*world.Make("Burst", position));
        burst.GetSettings().moveWithTransform = false;
        burst.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(0.5f);
        burst.GetEmissionModule().rate = MakeScalarMinMaxCurve(0.0f);
        burst.GetEmissionModule().burstCount = 1;
        burst.GetEmissionModule().burstParticleCount[0] = 10;
        burst.GetSettings().randomSeed = 20u + uint32_t(i);
        burst.Stop();
        burst.Clear(true);
        ReseedParticleSystem(burst);

        ParticleSystem& rocket = *BenchWorld::Add<ParticleSystem>(*world.Make("Rocket", position));
        rocket.GetSettings().randomSeed = 70u + uint32_t(i);
        rocket.GetSettings().moveWithTransform = false;
        rocket.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(0.4f);
        rocket.GetInitialModule().startSpeed = MakeScalarMinMaxCurve(3.0f);
        rocket.GetEmissionModule().rate = MakeScalarMinMaxCurve(60.0f);
        rocket.GetSubModule().enabled = true;
        rocket.GetSubModule().subEmitterDeath = PPtr<ParticleSystem>(&burst);
        rocket.Stop();
        rocket.Clear(true);
        ReseedParticleSystem(rocket);
        rocket.Play();
    }
    for (int i = 0; i < 10; ++i)
    {
        ParticleSystem& sparks =
            world.MakeSparks(Vector3f(-7.0f + 2.0f * float(i % 8), 2.5f, 6.0f - 2.0f * float(i / 8)),
                             90u + uint32_t(i), kParticleCollisionMedium);
        sparks.GetEmissionModule().rate = MakeScalarMinMaxCurve(100.0f);
        sparks.GetCollisionModule().collisionMessages = true;
        sparks.Play();
    }
}

void BM_MainThreadShare100(benchmark::State& state)
{
    BenchWorld world;
    BuildRockets(world);
    const int workers = int(state.range(0));
    JobScheduler scheduler(workers, kJobSchedulerGroupCount);
    ParticleUpdateFrame frame;
    frame.deltaTime = 1.0f / 30.0f;
    frame.raycastBudget = 256;
    frame.scheduler = &scheduler;
    for (int f = 0; f < 75; ++f) // 2.5 s: as many die as are born
    {
        ParticleSystem::BeginUpdateAll(frame);
        ParticleSystem::EndUpdateAll();
    }
    double begin = 0.0, end = 0.0, whole = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point t0 = Clock::now();
        ParticleSystem::BeginUpdateAll(frame);
        const Clock::time_point t1 = Clock::now();
        // Long enough for the workers to finish the frame's jobs by themselves.
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        const Clock::time_point t2 = Clock::now();
        ParticleSystem::EndUpdateAll();
        const Clock::time_point t3 = Clock::now();
        begin += Microseconds(t1 - t0);
        end += Microseconds(t3 - t2);
        state.SetIterationTime(std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count());

        const Clock::time_point w0 = Clock::now();
        ParticleSystem::BeginUpdateAll(frame);
        ParticleSystem::EndUpdateAll();
        whole += Microseconds(Clock::now() - w0);
    }
    const double n = double(state.iterations());
    if (n > 0)
    {
        state.counters["begin_us"] = begin / n;
        state.counters["end_us"] = end / n;
        state.counters["main_us"] = (begin + end) / n;
        ReportAim(state, 1000.0);
        state.counters["frame_us"] = whole / n;
    }
}
BENCHMARK(BM_MainThreadShare100)->Arg(0)->Arg(3)->Arg(7)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
