#pragma once

// Fixed, seeded allocation workloads and a runner that times them, shared by the allocator
// benchmarks so every allocator and its glibc peer see exactly the same sequence.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <random>
#include <vector>

struct AllocationOp
{
    uint32_t slot;
    uint32_t size; // scoped workload: 0 frees the slot
};

// Mostly small sizes with a tail up to 64 KB, as engine allocations are.
inline uint32_t MixedSize(std::mt19937& random)
{
    const uint32_t kind = random() % 100;
    if (kind < 60)
        return 8 + random() % 120;
    if (kind < 90)
        return 128 + random() % 1920;
    if (kind < 99)
        return 2048 + random() % 14336;
    return 16384 + random() % 49152;
}

// A steady state: every slot of the live set holds a block; each op frees a random slot's block
// and allocates a new one of a random size in its place, so a pass ends as full as it began.
struct MixedWorkload
{
    std::vector<uint32_t> initialSizes;
    std::vector<AllocationOp> ops;
};

inline MixedWorkload MakeMixedWorkload(size_t opCount, uint32_t slotCount, uint32_t seed)
{
    std::mt19937 random(seed);
    MixedWorkload workload;
    for (uint32_t slot = 0; slot < slotCount; ++slot)
        workload.initialSizes.push_back(MixedSize(random));
    workload.ops.reserve(opCount);
    for (size_t i = 0; i < opCount; ++i)
    {
        const uint32_t slot = uint32_t(random() % slotCount);
        workload.ops.push_back(AllocationOp{slot, MixedSize(random)});
    }
    return workload;
}

// Nested scopes of scratch memory freed in reverse order, as temporary allocations are.
inline std::vector<AllocationOp> MakeScopedWorkload(size_t opCount, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<AllocationOp> ops;
    ops.reserve(opCount + 32);
    uint32_t depth = 0;
    while (ops.size() < opCount)
    {
        const bool push = depth == 0 || (depth < 16 && random() % 2 == 0);
        if (push)
            ops.push_back(AllocationOp{depth++, uint32_t(16 + random() % 2032)});
        else
            ops.push_back(AllocationOp{--depth, 0});
    }
    while (depth > 0)
        ops.push_back(AllocationOp{--depth, 0});
    return ops;
}

struct WorkloadTiming
{
    double maxOpNanoseconds = 0;
    double p999OpNanoseconds = 0;
};

// Performs one op: a replacement (steady workload) or a push or pop (scoped workload).
template <class Alloc, class Free>
inline void RunOp(const AllocationOp& op, std::vector<void*>& slots, bool replace, Alloc& alloc,
                  Free& release)
{
    if (replace || op.size == 0)
        release(slots[op.slot]);
    if (replace || op.size != 0)
    {
        char* p = (char*)alloc(op.size);
        p[0] = 1; // touch it, as a user would
        slots[op.slot] = p;
    }
}

// One pass without per-op clocks (throughput), in seconds.
template <class Alloc, class Free>
double RunWorkload(const std::vector<AllocationOp>& ops, std::vector<void*>& slots, bool replace, Alloc alloc,
                   Free release)
{
    const auto start = std::chrono::steady_clock::now();
    for (const AllocationOp& op : ops)
        RunOp(op, slots, replace, alloc, release);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One pass timing every op (worst case and tail).
template <class Alloc, class Free>
void RunWorkloadLatency(const std::vector<AllocationOp>& ops, std::vector<void*>& slots, bool replace,
                        Alloc alloc, Free release, WorkloadTiming& timing)
{
    std::vector<float> latencies;
    latencies.reserve(ops.size());
    for (const AllocationOp& op : ops)
    {
        const auto start = std::chrono::steady_clock::now();
        RunOp(op, slots, replace, alloc, release);
        latencies.push_back(
            (float)std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(latencies.begin(), latencies.end());
    timing.maxOpNanoseconds = std::max(timing.maxOpNanoseconds, (double)latencies.back());
    timing.p999OpNanoseconds =
        std::max(timing.p999OpNanoseconds, (double)latencies[latencies.size() * 999 / 1000]);
}

// mimalloc as a peer, opened privately (it would otherwise replace malloc for the whole process,
// glibc's measurement included); null entry points without it, and its figures are left out.
struct MimallocEntryPoints
{
    void* (*allocate)(size_t) = nullptr;
    void (*release)(void*) = nullptr;
};

inline const MimallocEntryPoints& Mimalloc()
{
    static const MimallocEntryPoints s_Mimalloc = []
    {
        MimallocEntryPoints entry;
        void* library = dlopen("libmimalloc.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library)
        {
            entry.allocate = (void* (*)(size_t))dlsym(library, "mi_malloc");
            entry.release = (void (*)(void*))dlsym(library, "mi_free");
            if (!entry.allocate || !entry.release)
                entry = MimallocEntryPoints();
        }
        return entry;
    }();
    return s_Mimalloc;
}

// glibc raises its trim and mmap thresholds the first time the process frees a block above its
// mmap threshold; until then it gives memory back (brk) whenever a free leaves more than 128 KB
// free at the top of its heap, and takes it again on the next allocations. Freeing one such block
// first puts glibc in the same state in every case, whichever case ran before (the first case
// ran against an untuned glibc, about ten times slower than in the later ones).
inline void SettleGlibcThresholds()
{
    // Through a volatile, so the compiler can neither drop the pair nor put the block on the stack.
    static void* volatile s_Block;
    s_Block = malloc(size_t(1) << 20);
    free(s_Block);
    s_Block = nullptr;
}
