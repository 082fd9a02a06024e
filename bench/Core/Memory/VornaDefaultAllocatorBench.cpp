// The labelled default allocator (membership map and exact counters under its mutex) against
// glibc malloc/free on the same mixed-size steady workload (each op frees one block and
// allocates another in its place), measured in the same run, with one thread and with four
// threads each on a workload of its own. time_vs_glibc is the allocator's time over glibc's:
// above 1 means the allocator is slower.

#include "Runtime/Core/Memory/VornaDefaultAllocator.h"
#include "bench/Core/Memory/AllocationWorkload.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
constexpr size_t kDefaultAllocatorOps = 100000;
constexpr uint32_t kDefaultAllocatorLiveBlocks = 1024;

// Each thread runs its own seeded workload, replacing blocks in place; returns the slowest
// thread's seconds per pass.
template <class Alloc, class Free>
double RunDefaultAllocatorThreads(const std::vector<MixedWorkload>& workloads,
                                  std::vector<std::vector<void*>>& slots, Alloc alloc, Free release)
{
    std::vector<double> seconds(workloads.size());
    std::vector<std::thread> threads;
    for (size_t t = 0; t < workloads.size(); ++t)
        threads.emplace_back([&, t]
                             { seconds[t] = RunWorkload(workloads[t].ops, slots[t], true, alloc, release); });
    for (std::thread& thread : threads)
        thread.join();
    double slowest = 0;
    for (double s : seconds)
        slowest = s > slowest ? s : slowest;
    return slowest;
}

void BM_VornaDefaultAllocator_MixedSizes(benchmark::State& state)
{
    const size_t threadCount = (size_t)state.range(0);
    std::vector<MixedWorkload> workloads;
    for (size_t t = 0; t < threadCount; ++t)
        workloads.push_back(
            MakeMixedWorkload(kDefaultAllocatorOps, kDefaultAllocatorLiveBlocks, 4321 + uint32_t(t)));
    VornaDefaultAllocator allocator("bench default");
    auto ownAlloc = [&](size_t n) { return allocator.Allocate(n, 16); };
    auto ownFree = [&](void* p) { allocator.Deallocate(p); };
    auto glibcAlloc = [](size_t n) { return malloc(n); };
    auto glibcFree = [](void* p) { free(p); };

    std::vector<std::vector<void*>> ownSlots(threadCount), glibcSlots(threadCount);
    for (size_t t = 0; t < threadCount; ++t)
        for (uint32_t size : workloads[t].initialSizes)
        {
            ownSlots[t].push_back(ownAlloc(size));
            glibcSlots[t].push_back(glibcAlloc(size));
        }
    // One untimed pass each, so neither pays for first touching its memory.
    RunDefaultAllocatorThreads(workloads, ownSlots, ownAlloc, ownFree);
    RunDefaultAllocatorThreads(workloads, glibcSlots, glibcAlloc, glibcFree);

    double seconds = 0, glibcSeconds = 0;
    for (auto _ : state)
    {
        const double pass = RunDefaultAllocatorThreads(workloads, ownSlots, ownAlloc, ownFree);
        state.SetIterationTime(pass);
        seconds += pass;
        glibcSeconds += RunDefaultAllocatorThreads(workloads, glibcSlots, glibcAlloc, glibcFree);
    }
    for (size_t t = 0; t < threadCount; ++t)
        for (size_t i = 0; i < ownSlots[t].size(); ++i)
        {
            ownFree(ownSlots[t][i]);
            glibcFree(glibcSlots[t][i]);
        }

    const double ops = double(kDefaultAllocatorOps) * double(threadCount) * double(state.iterations());
    state.counters["ops_per_s"] = benchmark::Counter(ops / seconds);
    state.counters["glibc_ops_per_s"] = benchmark::Counter(ops / glibcSeconds);
    state.counters["time_vs_glibc"] = seconds / glibcSeconds;
}
} // namespace

BENCHMARK(BM_VornaDefaultAllocator_MixedSizes)
    ->ArgNames({"threads"})
    ->Arg(1)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
