// Quads per millisecond for each quad render mode, written into a buffer as the streaming chunk
// would take them (four 52-byte vertices, 208 bytes a particle), against memset of the same bytes
// ("vs_memset": the bandwidth bound over the generator's time); and the distance sort's key sort
// against std::sort of the same 32-bit keys.

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleRenderValues.h"
#include "Runtime/Particles/ParticleSorting.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// Particles per pass in each benchmark. At four 52-byte vertices a particle, a pass writes 21332
// vertices, or 1109264 bytes.
constexpr size_t kQuads = 5333;

// One particle set shared by the benchmarks. values holds raw pointers into colors and sizes, so
// resizing those vectors or copying the struct would leave it pointing at the wrong storage.
struct QuadBenchData
{
    ParticleArrays particles;
    std::vector<ColorRGBA32> colors;
    std::vector<float> sizes;
    std::vector<ParticleVertex> vertices;
    ParticleRenderValues values;
    Matrix4x4f view, inverseView;

    QuadBenchData()
        : colors(kQuads, ColorRGBA32(255, 200, 100, 255)), sizes(kQuads, 0.3f), vertices(4 * kQuads)
    {
        // The fixed seed repeats the same particles from run to run, so timings can be compared.
        std::mt19937 random(3);
        std::uniform_real_distribution<float> spread(-5.0f, 5.0f);
        particles.Resize(kQuads);
        for (size_t i = 0; i < kQuads; ++i)
        {
            particles.position[i] = Vector3f(spread(random), spread(random), spread(random) + 20.0f);
            particles.velocity[i] = Vector3f(spread(random), spread(random), spread(random));
            particles.animatedVelocity[i] = Vector3f::zero;
            particles.rotation[i] = spread(random);
            // Between 0.5 and 1.5 s left of 2 s, so no particle is dead or newborn: the elapsed
            // share of life runs from 0.25 to 0.75.
            particles.lifetime[i] = 1.0f + spread(random) * 0.1f;
            particles.startLifetime[i] = 2.0f;
        }
        values.colors = colors.data();
        values.sizes = sizes.data();
        values.capacity = kQuads;
        view.SetTRInverse(Vector3f(0, 2, -5), Quaternionf(0.1f, 0.0f, 0.0f, 0.995f));
        InvertMatrix4x4Affine(view, inverseView);
    }
};

QuadBenchData& GetQuadBenchData()
{
    // Built on the first call and never deleted. The callers fetch it before their timed loops,
    // which keeps the set-up out of the figures.
    static QuadBenchData* s_Data = new QuadBenchData();
    return *s_Data;
}

// Seconds memset takes for the bytes of one quad: the fastest of 200 passes divided by kQuads. The
// result is kept, so later render modes are held against the same bound.
double MemsetSecondsPerQuad()
{
    static double s_Seconds = 0.0;
    if (s_Seconds > 0.0)
        return s_Seconds;
    // The vector zero-fills its bytes, so the memory has already been written once before the
    // first timed pass.
    std::vector<uint8_t> target(kQuads * 4 * sizeof(ParticleVertex));
    double best = 1e30;
    for (int repeat = 0; repeat < 200; ++repeat)
    {
        const auto start = std::chrono::steady_clock::now();
        std::memset(target.data(), repeat, target.size());
        benchmark::DoNotOptimize(target.data());
        // The minimum drops passes lengthened by interruptions or cold caches, which an average
        // would keep.
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    s_Seconds = best / double(kQuads);
    return s_Seconds;
}

void BM_ParticleQuads(benchmark::State& state)
{
    QuadBenchData& data = GetQuadBenchData();
    ParticleRenderSettings settings;
    settings.renderMode = int(state.range(0));
    settings.velocityScale = 0.05f;
    ParticleCameraInfo camera;
    ParticleRenderParams params;
    BuildParticleRenderParams(params, settings, data.view, camera, 1, 1, false);
    // Own clock beside the library's, because vs_memset needs the elapsed seconds as a number
    // inside this function.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        GenerateParticleGeometry(data.vertices.data(), params, data.particles, data.values, 0, kQuads,
                                 data.view, data.inverseView);
        benchmark::DoNotOptimize(data.vertices.data());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double quads = double(state.iterations()) * double(kQuads);
    state.SetItemsProcessed(int64_t(quads));
    state.SetBytesProcessed(int64_t(quads) * int64_t(4 * sizeof(ParticleVertex)));
    // kIsRate divides by the elapsed seconds, so thousands of quads per second read as quads per
    // millisecond: 5333 quads in 50 us give 5.333 / 0.00005 = 106660.
    state.counters["quads_per_ms"] = benchmark::Counter(quads * 1e-3, benchmark::Counter::kIsRate);
    // Memset's time over the generator's, so higher is better: 0.25 means a quad takes four times
    // as long as filling its bytes.
    state.counters["vs_memset"] = MemsetSecondsPerQuad() / (seconds / quads);
}
BENCHMARK(BM_ParticleQuads)
    ->ArgName("mode")
    ->Arg(kParticleRenderBillboard)
    ->Arg(kParticleRenderStretch)
    ->Arg(kParticleRenderHorizontalBillboard)
    ->Arg(kParticleRenderVerticalBillboard)
    ->Unit(benchmark::kMicrosecond);

void BM_ParticleSortKeys(benchmark::State& state)
{
    QuadBenchData& data = GetQuadBenchData();
    std::vector<ParticleSortKey> keys(kQuads), sorted(kQuads);
    ComputeParticleSortKeys(data.particles, kParticleSortDistance, Vector3f(0.0f, 0.1f, -0.99f), keys.data());
    for (auto _ : state)
    {
        // Sorting works in place, so each pass starts from the unsorted keys again; otherwise all
        // but the first would sort ordered input. The copy is part of the measured time.
        sorted = keys;
        SortParticleKeys(sorted.data(), sorted.size());
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kQuads));
}
BENCHMARK(BM_ParticleSortKeys)->Unit(benchmark::kMicrosecond);

// The peer: std::sort of the bare 32-bit keys.
void BM_StdSortOfKeys(benchmark::State& state)
{
    QuadBenchData& data = GetQuadBenchData();
    std::vector<ParticleSortKey> pairs(kQuads);
    // Same particles, mode and axis as in BM_ParticleSortKeys, so both sorts meet the same key
    // values in the same starting order.
    ComputeParticleSortKeys(data.particles, kParticleSortDistance, Vector3f(0.0f, 0.1f, -0.99f),
                            pairs.data());
    std::vector<int32_t> keys(kQuads), sorted(kQuads);
    for (size_t i = 0; i < kQuads; ++i)
        keys[i] = pairs[i].key;
    for (auto _ : state)
    {
        // Refilled inside the timed loop as in the other sort, so both figures include a copy.
        sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kQuads));
}
BENCHMARK(BM_StdSortOfKeys)->Unit(benchmark::kMicrosecond);
} // namespace
