// One frame of particle systems with the initial, colour and sheet modules: the update (two
// sub-steps of 1/60 s: gravity, integration, deaths, emission) and the render values (colour
// over lifetime, sheet frames) of every particle. Steady state: the systems emit as many as die.
//
//   one_10k      one system of about 10,000 particles, update and render values (one job: a
//                single system never scales)
//   64x1k/N      the update alone of 64 systems of about 1,000 on N workers (the render values
//                are the renderer's, on the main thread); "checksum" is the same for every N
//   plain_soa    the same arithmetic (gravity, integration, ageing, the fade gradient and the
//                sheet curve) as plain loops over the same arrays, without modules or emission
//                bookkeeping: "vs_plain" is the engine's time over it (aim: below 2)
//   memcpy       the bytes one particle step touches, copied: "vs_memcpy" is the bandwidth
//                bound over the engine's time per particle step
//   live/N       one system of about N live particles (1k to 64k), update and render values,
//                frame by frame alternated with the plain loop over N particles: "ratio" is the
//                engine's time per particle step over the plain loop's at the same size, so a
//                cost that grows faster than the count shows as ns_per_particle_step rising
//                with N where the plain loop's stays flat
//
// us_per_frame and ns_per_particle_step are the headline figures.

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/Modules/UVModule.h"
#include "Runtime/Particles/ParticleRenderValues.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/XorShiftRandom.h"
#include "Tools/ParticlesTool/Scenes/ParticleScenes.h"
#include "bench/AimCounters.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr float kFrame = 1.0f / 30.0f;
constexpr int kStepsPerFrame = 2;
// What a particle step reads and writes: position, velocity, animated velocity (read, write),
// lifetime (read, write), rotation, size, colour, seed, start lifetime (read) and the render
// colour, size and frame (write).
constexpr double kBytesPerParticleStep = 2 * (12 + 12 + 12 + 4) + 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4;

class BenchGravity : public IPhysics
{
  public:
    Vector3f GetGravity() const override { return Vector3f(0.0f, -9.81f, 0.0f); }
};
BenchGravity s_BenchGravity;

// count systems of about particles each, in the steady state.
struct BenchScene
{
    std::vector<GameObject*> objects;
    std::vector<ParticleSystem*> systems;
    std::vector<ColorRGBA32> colors;
    std::vector<float> sizes, frames;

    BenchScene(int count, int particles)
    {
        SetIPhysics(&s_BenchGravity);
        for (int i = 0; i < count; ++i)
        {
            GameObject* object =
                CreateGameObjectWithComponents("Bench", {"Transform", "ParticleSystem", nullptr});
            object->QueryTransform()->SetPosition(Vector3f(float(i), 0.0f, 0.0f));
            auto* system =
                static_cast<ParticleSystem*>(object->FindComponentOfExactClass(ParticleSystem::kClassID));
            ConfigureFountainSystem(*system);
            system->GetSettings().randomSeed = 100u + uint32_t(i);
            system->GetInitialModule().startLifetime = MakeScalarMinMaxCurve(2.0f);
            system->GetInitialModule().maxNumParticles = particles * 2;
            system->GetEmissionModule().rate = MakeScalarMinMaxCurve(float(particles) / 2.0f);
            AddFadeOut(*system);
            AddSheetAnimation(*system);
            system->Stop();
            system->Clear(true);
            ReseedParticleSystem(*system);
            system->Play();
            objects.push_back(object);
            systems.push_back(system);
        }
        colors.resize(size_t(particles) * 3);
        sizes.resize(colors.size());
        frames.resize(colors.size());
        Run(75, nullptr); // 2.5 s: past the lifetime, so as many die as are born
    }
    ~BenchScene()
    {
        ParticleSystem::SyncJobs();
        for (GameObject* object : objects)
            DestroyObjectImmediate(object);
        SetIPhysics(nullptr);
    }
    size_t Live() const
    {
        size_t live = 0;
        for (ParticleSystem* system : systems)
            live += system->GetParticleCount();
        return live;
    }
    void Run(int count, JobScheduler* scheduler, bool renderValues = true)
    {
        for (int f = 0; f < count; ++f)
        {
            StepParticleFrames(1, kFrame, scheduler);
            if (!renderValues)
                continue;
            for (ParticleSystem* system : systems)
            {
                ParticleRenderValues values;
                values.colors = colors.data();
                values.sizes = sizes.data();
                values.sheetFrames = frames.data();
                values.capacity = colors.size();
                const size_t n = std::min(system->GetParticleCount(), colors.size());
                system->EvaluateRenderModules(system->GetParticles(), values, 0, n);
            }
        }
    }
};

void ReportFrame(benchmark::State& state, size_t particleSteps)
{
    state.SetItemsProcessed(int64_t(particleSteps));
    state.counters["us_per_frame"] = benchmark::Counter(
        double(state.iterations()) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ns_per_particle_step"] = benchmark::Counter(
        double(particleSteps) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The plain loop's and memcpy's speeds in the same run, in seconds per particle step.
double PlainSecondsPerParticleStep();
double MemcpySecondsPerParticleStep();

void BM_ParticleUpdate_One10k(benchmark::State& state)
{
    BenchScene scene(1, 10000);
    size_t steps = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        steps += scene.Live() * kStepsPerFrame;
        scene.Run(1, nullptr);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ReportFrame(state, steps);
    state.counters["live"] = double(scene.Live());
    if (steps > 0)
    {
        const double perStep = seconds / double(steps);
        state.counters["vs_plain"] = perStep / PlainSecondsPerParticleStep();
        state.counters["vs_memcpy"] = MemcpySecondsPerParticleStep() / perStep;
    }
}
BENCHMARK(BM_ParticleUpdate_One10k)->Unit(benchmark::kMicrosecond);

void BM_ParticleUpdate_64x1k(benchmark::State& state)
{
    const int workers = int(state.range(0));
    std::unique_ptr<JobScheduler> scheduler =
        workers > 0 ? std::make_unique<JobScheduler>(workers, kJobSchedulerGroupCount) : nullptr;
    {
        // The same 30 frames from the same start for every worker count.
        BenchScene fixed(64, 1000);
        fixed.Run(30, scheduler.get(), false);
        uint64_t hash = kFnv1aOffsetBasis;
        for (ParticleSystem* system : fixed.systems)
            hash = ChecksumParticles(system->GetParticles(), hash);
        state.counters["checksum"] = double(hash & 0xFFFFFFu);
    }
    BenchScene scene(64, 1000);
    size_t steps = 0;
    for (auto _ : state)
    {
        steps += scene.Live() * kStepsPerFrame;
        scene.Run(1, scheduler.get(), false);
    }
    ReportFrame(state, steps);
}
BENCHMARK(BM_ParticleUpdate_64x1k)
    ->Arg(0)
    ->Arg(1)
    ->Arg(3)
    ->Arg(7)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The peer: the same arithmetic over plain arrays of the same layout: gravity, integration and
// ageing (a dead particle is born again in place, standing in for the emission), then the fade
// gradient and the sheet curve of the render values, through the same curve and gradient code.
struct PlainParticles
{
    std::vector<Vector3f> position, velocity, animated;
    std::vector<float> lifetime, startLifetime, size, rotation, frames, renderSizes;
    std::vector<ColorRGBA32> color, renderColors;
    std::vector<uint32_t> seed;
    GradientNEW fade;
    MinMaxCurve sheet;

    explicit PlainParticles(size_t n)
        : position(n), velocity(n, Vector3f(0, 3, 0)), animated(n), lifetime(n), startLifetime(n, 2.0f),
          size(n, 0.2f), rotation(n), frames(n), renderSizes(n), color(n, ColorRGBA32(255, 220, 140, 255)),
          renderColors(n), seed(n)
    {
        for (size_t i = 0; i < n; ++i)
        {
            lifetime[i] = 2.0f * float(i) / float(n) + 0.01f;
            seed[i] = uint32_t(i * 2654435761u);
        }
        fade.m_Keys[1] = ColorRGBA32(255, 90, 30, 0);
        sheet.minMaxState = kMinMaxCurveCurve;
        sheet.maxCurve.m_Curve[0].value = 0.0f;
        sheet.maxCurve.m_Curve[0].outSlope = 1.0f;
        sheet.maxCurve.m_Curve[1].inSlope = 1.0f;
        sheet.maxCurve.InvalidateCache();
        sheet.BuildCurves();
    }
    void Step(float dt)
    {
        const Vector3f dv(0.0f, -4.905f * dt, 0.0f);
        const size_t n = position.size();
        for (size_t i = 0; i < n; ++i)
        {
            velocity[i] += dv;
            animated[i] = Vector3f::zero;
            lifetime[i] -= dt;
            if (lifetime[i] < 0.0f)
                lifetime[i] += startLifetime[i];
            position[i] += (velocity[i] + animated[i]) * dt;
        }
    }
    void RenderValues()
    {
        const size_t n = position.size();
        for (size_t i = 0; i < n; ++i)
        {
            const float age = (startLifetime[i] - lifetime[i]) / startLifetime[i];
            renderColors[i] = TintColorBytes(color[i], fade.Evaluate(age));
            renderSizes[i] = size[i];
            const float f =
                sheet.Evaluate(age, ParticleRandom01(seed[i], ParticleRandomProperty::kSheetFrameCurve));
            frames[i] = f - std::floor(f);
        }
    }
};

double PlainSecondsPerParticleStep()
{
    static double s_Seconds = 0.0;
    if (s_Seconds > 0.0)
        return s_Seconds;
    PlainParticles plain(10000);
    const int frames = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f)
    {
        for (int s = 0; s < kStepsPerFrame; ++s)
            plain.Step(kFrame / kStepsPerFrame);
        plain.RenderValues();
    }
    benchmark::DoNotOptimize(plain.position.data());
    s_Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                (double(frames) * kStepsPerFrame * 10000.0);
    return s_Seconds;
}

double MemcpySecondsPerParticleStep()
{
    static double s_Seconds = 0.0;
    if (s_Seconds > 0.0)
        return s_Seconds;
    constexpr size_t kBytes = size_t(64) << 20;
    std::vector<uint8_t> from(kBytes, 1), to(kBytes);
    double best = 1e30;
    for (int repeat = 0; repeat < 5; ++repeat)
    {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // A copy moves each byte twice (read and write): bytes per second of traffic.
    const double bytesPerSecond = 2.0 * double(kBytes) / best;
    s_Seconds = kBytesPerParticleStep / bytesPerSecond;
    return s_Seconds;
}

// The engine's frame against the plain loop's at the same size, alternated frame by frame so
// both meet the same load; the reported time is the engine's.
void BM_ParticleUpdate_Live(benchmark::State& state)
{
    const size_t n = size_t(state.range(0));
    BenchScene scene(1, int(n));
    PlainParticles plain(scene.Live());
    double ours = 0.0, peer = 0.0;
    size_t steps = 0, plainSteps = 0;
    for (auto _ : state)
    {
        steps += scene.Live() * kStepsPerFrame;
        auto start = std::chrono::steady_clock::now();
        scene.Run(1, nullptr);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ours += seconds;
        start = std::chrono::steady_clock::now();
        for (int s = 0; s < kStepsPerFrame; ++s)
            plain.Step(kFrame / kStepsPerFrame);
        plain.RenderValues();
        peer += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        plainSteps += plain.position.size() * kStepsPerFrame;
        state.SetIterationTime(seconds);
    }
    benchmark::DoNotOptimize(plain.position.data());
    state.counters["live"] = double(scene.Live());
    if (steps > 0 && plainSteps > 0)
    {
        const double perStep = ours / double(steps), plainPerStep = peer / double(plainSteps);
        state.counters["ns_per_particle_step"] = perStep * 1e9;
        state.counters["plain_ns_per_particle_step"] = plainPerStep * 1e9;
        ReportRatioAndAim(state, perStep / plainPerStep, 2.0);
    }
}
BENCHMARK(BM_ParticleUpdate_Live)
    ->ArgName("live")
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

void BM_ParticleUpdate_PlainSoA(benchmark::State& state)
{
    PlainParticles plain(10000);
    for (auto _ : state)
    {
        for (int s = 0; s < kStepsPerFrame; ++s)
            plain.Step(kFrame / kStepsPerFrame);
        plain.RenderValues();
    }
    benchmark::DoNotOptimize(plain.position.data());
    ReportFrame(state, size_t(state.iterations()) * kStepsPerFrame * 10000);
}
BENCHMARK(BM_ParticleUpdate_PlainSoA)->Unit(benchmark::kMicrosecond);

void BM_Memcpy64MB(benchmark::State& state)
{
    constexpr size_t kBytes = size_t(64) << 20;
    std::vector<uint8_t> from(kBytes, 1), to(kBytes);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_Memcpy64MB)->Unit(benchmark::kMillisecond);
} // namespace
