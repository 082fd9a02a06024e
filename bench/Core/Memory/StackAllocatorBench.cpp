// The per-thread temporary allocator against glibc malloc/free on the same nested-scope
// workload, measured in the same run: once through AllocateWithLabel with TempAlloc (as the
// engine calls it) and once on a StackAllocator directly. ratio_vs_glibc above 1 means more ops
// per second; max_ns is per op. The TempAlloc case also times a StackAllocator of its own in the
// same run: time_vs_stack is what the memory manager's routing costs on top (1 is nothing).
// "ratio" is the time over glibc's (aim 0.5: a stack has no reason to be slower than a heap).

#include "Runtime/Core/Memory/EngineMemoryManager.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "bench/AimCounters.h"
#include "bench/Core/Memory/AllocationWorkload.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
constexpr size_t kStackOps = 100000;

template <class Alloc, class Free>
void MeasureAgainstGlibc(benchmark::State& state, Alloc tempAlloc, Free tempFree, bool againstStack)
{
    const std::vector<AllocationOp> ops = MakeScopedWorkload(kStackOps, 99);
    std::vector<void*> slots(32);
    auto glibcAlloc = [](size_t n) { return malloc(n); };
    auto glibcFree = [](void* p) { free(p); };
    StackAllocator stack(EngineMemoryManager::kMainThreadTempSize, "bench stack");
    auto stackAlloc = [&](size_t n) { return stack.Allocate(n, 16); };
    auto stackFree = [&](void* p) { stack.Deallocate(p); };
    RunWorkload(ops, slots, false, tempAlloc, tempFree);
    RunWorkload(ops, slots, false, glibcAlloc, glibcFree);
    if (againstStack)
        RunWorkload(ops, slots, false, stackAlloc, stackFree);

    double seconds = 0, glibcSeconds = 0, stackSeconds = 0;
    for (auto _ : state)
    {
        const double pass = RunWorkload(ops, slots, false, tempAlloc, tempFree);
        state.SetIterationTime(pass);
        seconds += pass;
        glibcSeconds += RunWorkload(ops, slots, false, glibcAlloc, glibcFree);
        if (againstStack)
            stackSeconds += RunWorkload(ops, slots, false, stackAlloc, stackFree);
    }
    if (againstStack)
        state.counters["time_vs_stack"] = seconds / stackSeconds;
    WorkloadTiming latency, glibcLatency;
    for (int i = 0; i < 2; ++i)
    {
        RunWorkloadLatency(ops, slots, false, tempAlloc, tempFree, latency);
        RunWorkloadLatency(ops, slots, false, glibcAlloc, glibcFree, glibcLatency);
    }
    const double total = double(ops.size()) * double(state.iterations());
    state.counters["ops_per_s"] = benchmark::Counter(total / seconds);
    state.counters["glibc_ops_per_s"] = benchmark::Counter(total / glibcSeconds);
    state.counters["ratio_vs_glibc"] = glibcSeconds / seconds;
    ReportRatioAndAim(state, seconds / glibcSeconds, 0.5);
    state.counters["max_ns"] = latency.maxOpNanoseconds;
    state.counters["glibc_max_ns"] = glibcLatency.maxOpNanoseconds;
}

void BM_TempAlloc_NestedScopes(benchmark::State& state)
{
    if (!GetMemoryManager().AreAllocatorsCreated())
        AttachCurrentThreadToMemoryManager();
    MeasureAgainstGlibc(
        state, [](size_t n) { return AllocateWithLabel(n, 16, MemoryLabel::TempAlloc, 0, "", 0); },
        [](void* p) { FreeWithLabel(p, MemoryLabel::TempAlloc); }, true);
}

void BM_StackAllocator_NestedScopes(benchmark::State& state)
{
    StackAllocator stack(EngineMemoryManager::kMainThreadTempSize, "bench stack");
    MeasureAgainstGlibc(
        state, [&](size_t n) { return stack.Allocate(n, 16); }, [&](void* p) { stack.Deallocate(p); }, false);
}
} // namespace

BENCHMARK(BM_TempAlloc_NestedScopes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StackAllocator_NestedScopes)->UseManualTime()->Unit(benchmark::kMillisecond);
