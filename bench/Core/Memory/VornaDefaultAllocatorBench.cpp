// The labelled default allocator against glibc malloc/free (the process's own heap, nothing
// preloaded) and mimalloc (opened privately, when installed) on the same mixed-size steady
// workload (each op frees one block and allocates another in its place), measured in the same
// run, with 1, 2, 4 and 8 threads each on a workload of its own: run it on as many cores as
// threads (taskset). "ratio" is the allocator's time over glibc's (aim 1: no slower than the
// system heap at any thread count); time_vs_mimalloc the same over mimalloc's. The allocator
// keeps freed blocks per thread as the engine's do (not under the address sanitizer).

#include "Runtime/Core/Memory/VornaDefaultAllocator.h"
#include "bench/AimCounters.h"
#include "bench/Core/Memory/AllocationWorkload.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
constexpr size_t kDefaultAllocatorOps = 100000;
constexpr uint32_t kDefaultAllocatorLiveBlocks = 1024;

struct Peer
{
    using Allocate = void* (*)(void* context, size_t size);
    using Release = void (*)(void* context, void* p);
    Peer(Allocate a, Release r, void* c) : allocate(a), release(r), context(c) {}
    Allocate allocate;
    Release release;
    void* context;
    std::vector<std::vector<void*>> slots;
    double seconds = 0;
};

// Each thread runs its own seeded workload, replacing blocks in place; returns the slowest
// thread's seconds per pass.
double RunThreads(const std::vector<MixedWorkload>& workloads, Peer& peer)
{
    auto alloc = [&](size_t n) { return peer.allocate(peer.context, n); };
    auto release = [&](void* p) { peer.release(peer.context, p); };
    std::vector<double> seconds(workloads.size());
    std::vector<std::thread> threads;
    for (size_t t = 0; t < workloads.size(); ++t)
        threads.emplace_back(
            [&, t] { seconds[t] = RunWorkload(workloads[t].ops, peer.slots[t], true, alloc, release); });
    for (std::thread& thread : threads)
        thread.join();
    double slowest = 0;
    for (double s : seconds)
        slowest = s > slowest ? s : slowest;
    return slowest;
}

void BM_VornaDefaultAllocator_MixedSizes(benchmark::State& state)
{
    SettleGlibcThresholds();
    const size_t threadCount = (size_t)state.range(0);
    std::vector<MixedWorkload> workloads;
    for (size_t t = 0; t < threadCount; ++t)
        workloads.push_back(
            MakeMixedWorkload(kDefaultAllocatorOps, kDefaultAllocatorLiveBlocks, 4321 + uint32_t(t)));
    VornaDefaultAllocator allocator("bench default");
    const MimallocEntryPoints& mimalloc = Mimalloc();
    std::vector<Peer> peers;
    peers.emplace_back([](void* a, size_t n) { return ((VornaDefaultAllocator*)a)->Allocate(n, 16); },
                       [](void* a, void* p) { ((VornaDefaultAllocator*)a)->Deallocate(p); }, &allocator);
    peers.emplace_back([](void*, size_t n) { return malloc(n); }, [](void*, void* p) { free(p); }, nullptr);
    if (mimalloc.allocate)
        peers.emplace_back([](void* m, size_t n) { return ((const MimallocEntryPoints*)m)->allocate(n); },
                           [](void* m, void* p) { ((const MimallocEntryPoints*)m)->release(p); },
                           (void*)&mimalloc);

    for (Peer& peer : peers)
    {
        peer.slots.resize(threadCount);
        for (size_t t = 0; t < threadCount; ++t)
            for (uint32_t size : workloads[t].initialSizes)
                peer.slots[t].push_back(peer.allocate(peer.context, size));
        // One untimed pass each, so none pays for first touching its memory.
        RunThreads(workloads, peer);
    }
    for (auto _ : state)
    {
        for (Peer& peer : peers)
        {
            const double pass = RunThreads(workloads, peer);
            peer.seconds += pass;
            if (&peer == &peers[0])
                state.SetIterationTime(pass);
        }
    }
    for (Peer& peer : peers)
        for (const std::vector<void*>& slots : peer.slots)
            for (void* p : slots)
                peer.release(peer.context, p);

    const double ops = double(kDefaultAllocatorOps) * double(threadCount) * double(state.iterations());
    state.counters["ops_per_s"] = benchmark::Counter(ops / peers[0].seconds);
    state.counters["glibc_ops_per_s"] = benchmark::Counter(ops / peers[1].seconds);
    ReportRatioAndAim(state, peers[0].seconds / peers[1].seconds, 1);
    if (peers.size() > 2)
    {
        state.counters["mimalloc_ops_per_s"] = benchmark::Counter(ops / peers[2].seconds);
        state.counters["time_vs_mimalloc"] = peers[0].seconds / peers[2].seconds;
    }
}
} // namespace

BENCHMARK(BM_VornaDefaultAllocator_MixedSizes)
    ->ArgNames({"threads"})
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
