// The first launch's device report: 30 analytics events built and queued in the offline cache,
// in microseconds, and as a share of one frame at 30 frames a second.
#include "bench/ManagedServices/ManagedBenchCalls.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_DeviceReportQueued(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state)
    {
        const double seconds = CallBenchDouble("DeviceReportBench", "Report");
        if (seconds < 0)
        {
            state.SkipWithError("the report did not queue 30 hits");
            return;
        }
        total += seconds;
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * 30);
    state.counters["frame_share"] = total / static_cast<double>(state.iterations()) * 30.0;
}
BENCHMARK(BM_DeviceReportQueued)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
