// The global operator new and delete of small blocks (a 17-byte string body, a small node) with
// the memory manager active, against glibc malloc/free of the same sizes in the same run. Each
// round takes `live` blocks and then frees them in the same order. time_vs_glibc is new/delete's
// time over glibc's: above 1 means new/delete is slower (the row's "ratio", aim 1).

#include "Runtime/Core/Memory/EngineMemoryManager.h"
#include "bench/AimCounters.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

namespace
{
constexpr int kBlocksPerPass = 4096;

template <class Alloc, class Free>
double TimePass(size_t size, std::vector<void*>& live, Alloc alloc, Free release)
{
    const auto start = std::chrono::steady_clock::now();
    for (int done = 0; done < kBlocksPerPass; done += (int)live.size())
    {
        for (void*& slot : live)
        {
            // Read-only DoNotOptimize: the read-write form ("+m,r") is miscompiled in sanitized
            // GCC builds, and the pointer freed later is not the one allocated.
            void* p = alloc(size);
            benchmark::DoNotOptimize(static_cast<const void*>(p));
            slot = p;
        }
        for (void* p : live)
            release(p);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// sized: the delete names the block's size, as a delete expression of a complete type and the
// standard containers' allocator do; otherwise the plain delete.
void BM_GlobalNewDelete(benchmark::State& state)
{
    if (!GetMemoryManager().AreAllocatorsCreated())
        AttachCurrentThreadToMemoryManager();
    const size_t size = (size_t)state.range(0);
    std::vector<void*> live((size_t)state.range(1));
    auto newAlloc = [](size_t n) { return ::operator new(n); };
    const bool sized = state.range(2) != 0;
    auto newFree = [sized, size](void* p)
    {
        if (sized)
            ::operator delete(p, size);
        else
            ::operator delete(p);
    };
    auto glibcAlloc = [](size_t n) { return malloc(n); };
    auto glibcFree = [](void* p) { free(p); };
    TimePass(size, live, newAlloc, newFree);
    TimePass(size, live, glibcAlloc, glibcFree);

    double seconds = 0, glibcSeconds = 0;
    for (auto _ : state)
    {
        const double pass = TimePass(size, live, newAlloc, newFree);
        state.SetIterationTime(pass);
        seconds += pass;
        glibcSeconds += TimePass(size, live, glibcAlloc, glibcFree);
    }
    const double pairs = double(kBlocksPerPass) * double(state.iterations());
    state.counters["ns_per_pair"] = seconds * 1e9 / pairs;
    state.counters["glibc_ns_per_pair"] = glibcSeconds * 1e9 / pairs;
    state.counters["time_vs_glibc"] = seconds / glibcSeconds;
    ReportRatioAndAim(state, seconds / glibcSeconds, 1.0);
}
} // namespace

BENCHMARK(BM_GlobalNewDelete)
    ->ArgNames({"size", "live", "sized"})
    ->ArgsProduct({{17, 64}, {1, 64}, {0, 1}})
    ->UseManualTime();
