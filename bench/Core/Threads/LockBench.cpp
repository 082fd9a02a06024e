/*
 * Measures lock and unlock pairs on a single thread for two mutex classes, each beside a standard
 * mutex. The lock and unlock calls are template arguments, so one timing function serves both
 * classes and calls them through small free functions. Each iteration runs a batch on one lock and
 * then a batch on the other, with clock reads between them, and the counters are averages per
 * pair.
 */
#include "Runtime/Core/Threads/LightweightMutex.h"
#include "Runtime/Core/Threads/Mutex.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <mutex>

namespace
{
// Uncontended lock and unlock, each against the standard library's lock of the same kind,
// timed side by side in the same iterations.
template <class Ours, class Peer, void (*LockOurs)(Ours&), void (*UnlockOurs)(Ours&)>
void CompareUncontended(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    // A single pair is short beside a clock read, so 1000 pairs share the cost of the reads around
    // them.
    constexpr int kOperations = 1000;
    Ours ours;
    Peer peer;
    double oursNanoseconds = 0;
    double peerNanoseconds = 0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        for (int i = 0; i < kOperations; ++i)
        {
            LockOurs(ours);
            UnlockOurs(ours);
            // Makes the compiler treat memory as changed after each pair, so it can't carry values
            // over from one pair to the next.
            benchmark::ClobberMemory();
        }
        const auto middle = Clock::now();
        for (int i = 0; i < kOperations; ++i)
        {
            peer.lock();
            peer.unlock();
            benchmark::ClobberMemory();
        }
        const auto end = Clock::now();
        oursNanoseconds += std::chrono::duration<double, std::nano>(middle - start).count();
        peerNanoseconds += std::chrono::duration<double, std::nano>(end - middle).count();
    }
    // Counts pairs, not calls: 3 iterations make 3000, and 60000 ns over them is 20 ns per pair.
    const double operations = double(state.iterations()) * kOperations;
    state.SetItemsProcessed(int64_t(operations));
    state.counters["ns_per_lock"] = oursNanoseconds / operations;
    state.counters["peer_ns_per_lock"] = peerNanoseconds / operations;
    state.counters["ratio_to_peer"] = peerNanoseconds > 0 ? oursNanoseconds / peerNanoseconds : 0;
}

void LockLightweight(LightweightMutex& m)
{
    m.Lock();
}
void UnlockLightweight(LightweightMutex& m)
{
    m.Unlock();
}
void LockRecursive(Mutex& m)
{
    m.Lock();
}
void UnlockRecursive(Mutex& m)
{
    m.Unlock();
}

void LightweightMutexVsStdMutex(benchmark::State& state)
{
    CompareUncontended<LightweightMutex, std::mutex, &LockLightweight, &UnlockLightweight>(state);
}
void MutexVsStdRecursiveMutex(benchmark::State& state)
{
    CompareUncontended<Mutex, std::recursive_mutex, &LockRecursive, &UnlockRecursive>(state);
}
} // namespace

BENCHMARK(LightweightMutexVsStdMutex);
BENCHMARK(MutexVsStdRecursiveMutex);
