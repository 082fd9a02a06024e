// The segregated-fit heap against glibc malloc/free on the same mixed-size steady workload
// (each op frees one block and allocates another in its place), measured in the same run. ratio_vs_glibc
// above 1 means the heap does more ops per second; max_ns and p999_ns are per op.

#include "Runtime/Core/Memory/DynamicHeapAllocator.h"
#include "bench/Core/Memory/AllocationWorkload.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
constexpr size_t kOps = 100000;

void BM_DynamicHeapAllocator_MixedSizes(benchmark::State& state)
{
    const uint32_t slots = uint32_t(state.range(0));
    const bool locking = state.range(1) != 0;
    const MixedWorkload workload = MakeMixedWorkload(kOps, slots, 1234);
    DynamicHeapAllocator heap(1024 * 1024, 0, locking, "bench heap");
    auto heapAlloc = [&](size_t n) { return heap.Allocate(n, 16); };
    auto heapFree = [&](void* p) { heap.Deallocate(p); };
    auto glibcAlloc = [](size_t n) { return malloc(n); };
    auto glibcFree = [](void* p) { free(p); };

    std::vector<void*> heapSlots, glibcSlots;
    for (uint32_t size : workload.initialSizes)
    {
        heapSlots.push_back(heapAlloc(size));
        glibcSlots.push_back(glibcAlloc(size));
    }
    // One untimed pass each, so neither pays for first touching its memory.
    RunWorkload(workload.ops, heapSlots, true, heapAlloc, heapFree);
    RunWorkload(workload.ops, glibcSlots, true, glibcAlloc, glibcFree);

    double seconds = 0, glibcSeconds = 0;
    for (auto _ : state)
    {
        const double pass = RunWorkload(workload.ops, heapSlots, true, heapAlloc, heapFree);
        state.SetIterationTime(pass);
        seconds += pass;
        glibcSeconds += RunWorkload(workload.ops, glibcSlots, true, glibcAlloc, glibcFree);
    }
    WorkloadTiming latency, glibcLatency;
    for (int i = 0; i < 2; ++i)
    {
        RunWorkloadLatency(workload.ops, heapSlots, true, heapAlloc, heapFree, latency);
        RunWorkloadLatency(workload.ops, glibcSlots, true, glibcAlloc, glibcFree, glibcLatency);
    }
    for (size_t i = 0; i < heapSlots.size(); ++i)
    {
        heapFree(heapSlots[i]);
        glibcFree(glibcSlots[i]);
    }

    const double ops = double(workload.ops.size()) * double(state.iterations());
    state.counters["ops_per_s"] = benchmark::Counter(ops / seconds);
    state.counters["glibc_ops_per_s"] = benchmark::Counter(ops / glibcSeconds);
    state.counters["ratio_vs_glibc"] = glibcSeconds / seconds;
    state.counters["max_ns"] = latency.maxOpNanoseconds;
    state.counters["glibc_max_ns"] = glibcLatency.maxOpNanoseconds;
    state.counters["p999_ns"] = latency.p999OpNanoseconds;
    state.counters["glibc_p999_ns"] = glibcLatency.p999OpNanoseconds;
}
} // namespace

// Live sets of 256 blocks (about 0.4 MB, cache-resident) and 4096 blocks (about 6.5 MB); with and
// without the heap's lock.
BENCHMARK(BM_DynamicHeapAllocator_MixedSizes)
    ->ArgNames({"live", "locking"})
    ->ArgsProduct({{256, 4096}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
