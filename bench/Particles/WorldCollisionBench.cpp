// Particle world collisions against the physics scene: a 40 x 40 floor and 64 balls above it.
//
//   rays_interface/N   batches of 256 particle steps, each batch around one emitter, through
//                      the engine's ray casts (IRaycast) on N workers (0: the calling thread)
//   rays_kit           the same steps one by one through the kit's own closest-shape ray test,
//                      on the calling thread (the kit's scene query is main-thread only)
//   medium_cache       16 systems of about 500 falling particles in world mode Medium with a
//                      budget of 512 rays a frame: "cache_hit_rate" is the share of particles
//                      served by the plane cache that found a plane there
//   high               the same systems in High: every particle is ray-tested every step
//
// rays_per_ms is the headline figure of the ray benchmarks, us_per_frame of the collision ones.

#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "bench/Particles/BenchPhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr size_t kBatch = 256;
constexpr int kBatches = 64;

// Particle steps as a system's window holds them: around one emitter, short, mostly falling.
std::vector<RaycastSegment> MakeSteps()
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> centre(-8.0f, 8.0f), around(-1.0f, 1.0f), height(0.0f, 2.5f);
    std::vector<RaycastSegment> steps;
    for (int b = 0; b < kBatches; ++b)
    {
        const Vector3f emitter(centre(random), 0.0f, centre(random));
        for (size_t i = 0; i < kBatch; ++i)
        {
            const Vector3f from = emitter + Vector3f(around(random), height(random), around(random));
            const Vector3f step(0.1f * around(random), -0.3f - 0.2f * around(random), 0.1f * around(random));
            steps.push_back(RaycastSegment{int32_t(i), from, from + step});
        }
    }
    return steps;
}

struct BatchWork
{
    const RaycastSegment* segments = nullptr;
    RaycastBatchHit hits[kBatch];
    size_t found = 0;
};

int CastBatch(void* data)
{
    BatchWork& work = *static_cast<BatchWork*>(data);
    work.found = GetRaycast().BatchIntersect(work.segments, kBatch, work.hits, ~0u, false);
    return 0;
}

using Clock = std::chrono::steady_clock;

// By the wall clock: the workers' rays count as the calling thread's.
void ReportRays(benchmark::State& state, size_t rays, size_t hits, Clock::time_point start)
{
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.SetItemsProcessed(int64_t(rays));
    state.counters["rays_per_ms"] = ms > 0.0 ? double(rays) / ms : 0.0;
    state.counters["hit_share"] = rays > 0 ? double(hits) / double(rays) : 0.0;
}

void BM_WorldRays_Interface(benchmark::State& state)
{
    BenchWorld world;
    const std::vector<RaycastSegment> steps = MakeSteps();
    const int workers = int(state.range(0));
    std::unique_ptr<JobScheduler> scheduler =
        workers > 0 ? std::make_unique<JobScheduler>(workers, kJobSchedulerGroupCount) : nullptr;
    std::vector<BatchWork> work(kBatches);
    for (int b = 0; b < kBatches; ++b)
        work[size_t(b)].segments = steps.data() + size_t(b) * kBatch;
    size_t rays = 0, hits = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
    {
        const int group = scheduler != nullptr ? scheduler->OpenGroup(kBatches) : -1;
        for (BatchWork& w : work)
            if (group < 0 || !scheduler->EnqueueJob(group, &CastBatch, &w, nullptr))
                CastBatch(&w);
        if (group >= 0)
            scheduler->CompleteGroup(group);
        for (const BatchWork& w : work)
            hits += w.found;
        rays += steps.size();
    }
    ReportRays(state, rays, hits, start);
}
BENCHMARK(BM_WorldRays_Interface)->Arg(0)->Arg(7)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WorldRays_Kit(benchmark::State& state)
{
    BenchWorld world;
    const std::vector<RaycastSegment> steps = MakeSteps();
    const PkScene* scene = GetPhysicsScene();
    size_t rays = 0, hits = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
    {
        for (const RaycastSegment& step : steps)
        {
            const Vector3f d = step.to - step.from;
            const float length = Magnitude(d);
            PkRaycastHit hit;
            hits += scene->raycastClosestShape(PkRay{step.from, d / length}, kPkAllShapes, hit, ~0u,
                                               length) != nullptr;
            benchmark::DoNotOptimize(hit);
        }
        rays += steps.size();
    }
    ReportRays(state, rays, hits, start);
}
BENCHMARK(BM_WorldRays_Kit)->Unit(benchmark::kMicrosecond);

// 16 fountains over the balls and the floor, colliding in world mode at the quality.
void RunCollisionFrames(benchmark::State& state, int quality)
{
    BenchWorld world;
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 16; ++i)
    {
        ParticleSystem& system =
            world.MakeSparks(Vector3f(-6.0f + 4.0f * float(i % 4), 2.5f, -6.0f + 4.0f * float(i / 4)),
                             40u + uint32_t(i), quality);
        system.GetEmissionModule().rate = MakeScalarMinMaxCurve(250.0f);
        system.Play();
        systems.push_back(&system);
    }
    ParticleUpdateFrame frame;
    // One sub-step a frame, so that the counters of the last step are the frame's.
    frame.deltaTime = 1.0f / 40.0f;
    frame.raycastBudget = 512;
    auto step = [&]
    {
        ParticleSystem::BeginUpdateAll(frame);
        ParticleSystem::EndUpdateAll();
    };
    for (int f = 0; f < 100; ++f) // 2.5 s: as many die as are born
        step();
    size_t served = 0, found = 0, tested = 0, live = 0;
    for (auto _ : state)
    {
        step();
        for (ParticleSystem* system : systems)
        {
            const CollisionModule::Counters& counters = system->GetCollisionModule().GetLastCounters();
            served += size_t(counters.cacheServed);
            found += size_t(counters.cacheHits);
            tested += size_t(counters.rayTested);
            live += system->GetParticleCount();
        }
    }
    const double frames = double(state.iterations());
    state.counters["us_per_frame"] =
        benchmark::Counter(frames * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["live"] = frames > 0 ? double(live) / frames : 0.0;
    state.counters["rays_per_frame"] = frames > 0 ? double(tested) / frames : 0.0;
    state.counters["cache_hit_rate"] = served > 0 ? double(found) / double(served) : 0.0;
}

void BM_WorldCollision_MediumCache(benchmark::State& state)
{
    RunCollisionFrames(state, kParticleCollisionMedium);
}
BENCHMARK(BM_WorldCollision_MediumCache)->Unit(benchmark::kMicrosecond);

void BM_WorldCollision_High(benchmark::State& state)
{
    RunCollisionFrames(state, kParticleCollisionHigh);
}
BENCHMARK(BM_WorldCollision_High)->Unit(benchmark::kMicrosecond);
} // namespace
