// The segregated-fit heap against glibc malloc/free and mimalloc on the same mixed-size steady
// workload (each op frees one block and allocates another in its place), measured in the same
// run. time_vs_glibc and time_vs_mimalloc are the heap's time over the peer's: above 1 means the
// heap is slower. max_ns and p999_ns are per op. mimalloc is opened privately (it would otherwise
// replace malloc for the whole process, glibc's measurement included); without it its figures
// are left out.

#include "Runtime/Core/Memory/DynamicHeapAllocator.h"
#include "bench/Core/Memory/AllocationWorkload.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
constexpr size_t kOps = 100000;

void BM_DynamicHeapAllocator_MixedSizes(benchmark::State& state)
{
    SettleGlibcThresholds();
    const uint32_t slots = uint32_t(state.range(0));
    const bool locking = state.range(1) != 0;
    const MixedWorkload workload = MakeMixedWorkload(kOps, slots, 1234);
    DynamicHeapAllocator heap(1024 * 1024, 0, locking, "bench heap");
    auto heapAlloc = [&](size_t n) { return heap.Allocate(n, 16); };
    auto heapFree = [&](void* p) { heap.Deallocate(p); };
    auto glibcAlloc = [](size_t n) { return malloc(n); };
    auto glibcFree = [](void* p) { free(p); };
    const MimallocEntryPoints& mimalloc = Mimalloc();
    const bool withMimalloc = mimalloc.allocate != nullptr;
    auto miAlloc = [&](size_t n) { return mimalloc.allocate(n); };
    auto miFree = [&](void* p) { mimalloc.release(p); };

    std::vector<void*> heapSlots, glibcSlots, miSlots;
    for (uint32_t size : workload.initialSizes)
    {
        heapSlots.push_back(heapAlloc(size));
        glibcSlots.push_back(glibcAlloc(size));
        if (withMimalloc)
            miSlots.push_back(miAlloc(size));
    }
    // One untimed pass each, so none pays for first touching its memory.
    RunWorkload(workload.ops, heapSlots, true, heapAlloc, heapFree);
    RunWorkload(workload.ops, glibcSlots, true, glibcAlloc, glibcFree);
    if (withMimalloc)
        RunWorkload(workload.ops, miSlots, true, miAlloc, miFree);

    double seconds = 0, glibcSeconds = 0, miSeconds = 0;
    for (auto _ : state)
    {
        const double pass = RunWorkload(workload.ops, heapSlots, true, heapAlloc, heapFree);
        state.SetIterationTime(pass);
        seconds += pass;
        glibcSeconds += RunWorkload(workload.ops, glibcSlots, true, glibcAlloc, glibcFree);
        if (withMimalloc)
            miSeconds += RunWorkload(workload.ops, miSlots, true, miAlloc, miFree);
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
        if (withMimalloc)
            miFree(miSlots[i]);
    }

    const double ops = double(workload.ops.size()) * double(state.iterations());
    state.counters["ops_per_s"] = benchmark::Counter(ops / seconds);
    state.counters["glibc_ops_per_s"] = benchmark::Counter(ops / glibcSeconds);
    state.counters["time_vs_glibc"] = seconds / glibcSeconds;
    if (withMimalloc)
    {
        state.counters["mimalloc_ops_per_s"] = benchmark::Counter(ops / miSeconds);
        state.counters["time_vs_mimalloc"] = seconds / miSeconds;
    }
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
