#pragma once

#include "bench/AimCounters.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

// Runs a kernel and a bandwidth-bound peer (the same bytes read and written with no work)
// alternately in every iteration, so both see the same cache state. The reported time is the
// kernel's (manual time); counters give both rates and kernel_over_bound, the kernel's time
// over the peer's (1.0 means the kernel runs at the memory limit), which is also the row's
// "ratio" against its aim.
constexpr double kKernelOverBoundAim = 1.5;

template <class Kernel, class Bound>
void RunAgainstBandwidthBound(benchmark::State& state, size_t bytesPerRun, int repeats, Kernel kernel,
                              Bound bound, double aim = kKernelOverBoundAim)
{
    using Clock = std::chrono::steady_clock;
    double kernelSeconds = 0, boundSeconds = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        for (int r = 0; r < repeats; ++r)
            kernel();
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        for (int r = 0; r < repeats; ++r)
            bound();
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double k = std::chrono::duration<double>(t1 - t0).count();
        kernelSeconds += k;
        boundSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(k);
    }
    const double bytes = double(state.iterations()) * repeats * double(bytesPerRun);
    state.SetBytesProcessed(int64_t(bytes));
    state.counters["kernel_GBps"] = kernelSeconds > 0 ? bytes / kernelSeconds * 1e-9 : 0;
    state.counters["bound_GBps"] = boundSeconds > 0 ? bytes / boundSeconds * 1e-9 : 0;
    state.counters["kernel_over_bound"] = boundSeconds > 0 ? kernelSeconds / boundSeconds : 0;
    ReportRatioAndAim(state, state.counters["kernel_over_bound"], aim);
}
