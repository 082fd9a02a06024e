// One strategist tick in Balanced at 112 nations in 4 and in 11 alliances (the most there are):
// nanoseconds at the median and the 99th percentile against the 16.7 ms of one frame at 60
// frames a second, and managed bytes per tick, the first and the last quarter of a run apart
// (they must not grow).
#include "bench/Game/GameBenchScripts.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
constexpr int kRoundsPerQuarter = 100;
constexpr double kFrameBudgetNs = 1e9 / 60.0;

void BM_StrategistTick(benchmark::State& state)
{
    const int nations = static_cast<int>(state.range(0));
    const int alliances = static_cast<int>(state.range(1));
    MonoMethod* setup = GameBenchMethod("StrategistTickBench", "Setup", 2);
    MonoMethod* run = GameBenchMethod("StrategistTickBench", "RunTicks", 2);
    MonoMethod* percentile = GameBenchMethod("StrategistTickBench", "Percentile", 1);
    if (!setup || !run || !percentile)
    {
        state.SkipWithError("the benchmark's managed methods are missing");
        return;
    }
    InvokeGameBench(setup, nations, alliances);
    if (InvokeGameBench(run, 4, 0) < 0)
    {
        state.SkipWithError("the ticks failed");
        return;
    }
    double ticks = 0, bytes = 0, firstQuarter = 0, lastQuarter = 0, p50 = 0, p99 = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int quarter = 0; quarter < 4; ++quarter)
        {
            const int64_t before = ManagedBytesAllocated();
            ticks += static_cast<double>(InvokeGameBench(run, kRoundsPerQuarter, quarter));
            const double allocated = static_cast<double>(ManagedBytesAllocated() - before);
            bytes += allocated;
            if (quarter == 0)
                firstQuarter += allocated;
            if (quarter == 3)
                lastQuarter += allocated;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        p50 += static_cast<double>(InvokeGameBench(percentile, 500));
        p99 += static_cast<double>(InvokeGameBench(percentile, 990));
    }
    const double runs = static_cast<double>(state.iterations());
    const double quarterTicks = ticks / 4.0;
    state.counters["p50_ns"] = p50 / runs;
    state.counters["p99_ns"] = p99 / runs;
    state.counters["p99_share_of_frame"] = p99 / runs / kFrameBudgetNs;
    state.counters["bytes_per_tick"] = bytes / ticks;
    state.counters["bytes_per_tick_first_quarter"] = firstQuarter / quarterTicks;
    state.counters["bytes_per_tick_last_quarter"] = lastQuarter / quarterTicks;
    state.SetItemsProcessed(static_cast<int64_t>(ticks));
}
BENCHMARK(BM_StrategistTick)->Args({112, 4})->Args({112, 11})->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
