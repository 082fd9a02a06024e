// The decision map's recount of every alliance (each marked changed, as a member change does) at
// 112 nations in 4 and in 12 alliances: nanoseconds and managed bytes per update, against the
// same statistics summed by a plain managed loop over arrays in the same run.
#include "bench/Game/GameBenchScripts.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
constexpr int kUpdatesPerRound = 1000;

double SecondsOf(MonoMethod* method, int64_t& result)
{
    const auto start = std::chrono::steady_clock::now();
    result = InvokeGameBench(method, kUpdatesPerRound);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The managed bytes the method allocates, as the collector counts them (the method's own count
// reads 0 under this runtime's collector).
double SecondsAndBytesOf(MonoMethod* method, int64_t& bytes)
{
    const int64_t before = ManagedBytesAllocated();
    int64_t ignored = 0;
    const double seconds = SecondsOf(method, ignored);
    bytes = ManagedBytesAllocated() - before;
    return seconds;
}

void BM_DecisionMapUpdate(benchmark::State& state)
{
    const int nations = static_cast<int>(state.range(0));
    const int alliances = static_cast<int>(state.range(1));
    MonoMethod* setup = GameBenchMethod("DecisionMapBench", "Setup", 2);
    MonoMethod* update = GameBenchMethod("DecisionMapBench", "UpdateMap", 1);
    MonoMethod* loop = GameBenchMethod("DecisionMapBench", "PlainLoop", 1);
    MonoMethod* total = GameBenchMethod("DecisionMapBench", "MapRocketTotal", 0);
    if (!setup || !update || !loop || !total)
    {
        state.SkipWithError("the benchmark's managed methods are missing");
        return;
    }
    InvokeGameBench(setup, nations, alliances);
    // Both paths once (compiled), and they must have counted the same.
    if (InvokeGameBench(update, 1) < 0 || InvokeGameBench(loop, 1) != InvokeGameBench(total))
    {
        state.SkipWithError("the decision map and the plain loop disagree");
        return;
    }
    double mapSeconds = 0;
    double loopSeconds = 0;
    int64_t bytes = 0;
    for (auto _ : state)
    {
        int64_t allocated = 0;
        const double seconds = SecondsAndBytesOf(update, allocated);
        mapSeconds += seconds;
        bytes += allocated;
        state.SetIterationTime(seconds);
        int64_t checksum = 0;
        loopSeconds += SecondsOf(loop, checksum);
        benchmark::DoNotOptimize(checksum);
    }
    const double updates = static_cast<double>(state.iterations()) * kUpdatesPerRound;
    state.counters["ns_per_update"] = mapSeconds / updates * 1e9;
    state.counters["loop_ns_per_update"] = loopSeconds / updates * 1e9;
    state.counters["ratio_to_loop"] = mapSeconds / loopSeconds;
    state.counters["bytes_per_update"] = static_cast<double>(bytes) / updates;
    state.counters["bytes_per_member"] = static_cast<double>(bytes) / updates / nations;
    state.SetItemsProcessed(static_cast<int64_t>(updates));
}
BENCHMARK(BM_DecisionMapUpdate)
    ->Args({112, 4})
    ->Args({112, 12})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
} // namespace
