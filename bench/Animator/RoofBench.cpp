// The roofs the kernels are read against: memory bandwidth as a copy and a triad over 1 GiB in
// all (bytes counted as read plus written), and arithmetic as a loop of independent fused
// multiply-adds (two flops each).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr size_t kRoofBytes = size_t(1) << 30;

void BM_RoofStreamCopy(benchmark::State& state)
{
    const size_t count = kRoofBytes / 2 / sizeof(float);
    std::vector<float> a(count, 1.0f), b(count, 0.0f);
    for (auto _ : state)
    {
        std::memcpy(b.data(), a.data(), count * sizeof(float));
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 * count * sizeof(float)));
}
BENCHMARK(BM_RoofStreamCopy)->Unit(benchmark::kMillisecond);

void BM_RoofStreamTriad(benchmark::State& state)
{
    const size_t count = kRoofBytes / 3 / sizeof(float);
    std::vector<float> a(count, 0.0f), b(count, 1.0f), c(count, 2.0f);
    const float scalar = 3.0f;
    for (auto _ : state)
    {
        for (size_t i = 0; i < count; ++i)
            a[i] = b[i] + scalar * c[i];
        benchmark::DoNotOptimize(a.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(3 * count * sizeof(float)));
}
BENCHMARK(BM_RoofStreamTriad)->Unit(benchmark::kMillisecond);

void BM_RoofFma(benchmark::State& state)
{
    constexpr int kLanes = 16;
    constexpr int kSteps = 4096;
    float accumulators[kLanes];
    for (int i = 0; i < kLanes; ++i)
        accumulators[i] = float(i);
    const float multiplier = 0.999999f, addend = 1e-7f;
    for (auto _ : state)
    {
        for (int step = 0; step < kSteps; ++step)
            for (int i = 0; i < kLanes; ++i)
                accumulators[i] = std::fma(accumulators[i], multiplier, addend);
        benchmark::DoNotOptimize(accumulators);
    }
    state.counters["flops"] =
        benchmark::Counter(double(state.iterations()) * kSteps * kLanes * 2, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RoofFma);
} // namespace
