#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

// Runs the kernel and its peer (memcpy of the same bytes, a library doing the same job, or the
// output's write bandwidth) alternately in every iteration, so both see the same cache state. The
// reported time is the kernel's; counters give both rates in the unit per run and
// kernel_over_peer, the kernel's time over the peer's (1.0: as fast as the peer).
template <class Kernel, class Peer>
void RunImageKernelAgainstPeer(benchmark::State& state, double unitsPerRun, const char* rateName,
                               const char* peerRateName, Kernel kernel, Peer peer)
{
    using Clock = std::chrono::steady_clock;
    double kernelSeconds = 0, peerSeconds = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        kernel();
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        peer();
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double k = std::chrono::duration<double>(t1 - t0).count();
        kernelSeconds += k;
        peerSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(k);
    }
    const double units = double(state.iterations()) * unitsPerRun;
    state.counters[rateName] = kernelSeconds > 0 ? units / kernelSeconds : 0;
    state.counters[peerRateName] = peerSeconds > 0 ? units / peerSeconds : 0;
    state.counters["kernel_over_peer"] = peerSeconds > 0 ? kernelSeconds / peerSeconds : 0;
}
