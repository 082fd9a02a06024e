/*
 * Times two hash functions over 4 KiB and 64 KiB buffers, with a memcpy of the same buffer timed
 * in the same iteration. Each benchmark passes a lambda with a fixed seed to one template, which
 * keeps its own clock totals for the hash and the copy. The counters come from those totals,
 * whereas the library's own time per iteration covers both.
 */
#include "Runtime/Core/Strings/MurmurHash.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace
{
// Hash throughput against memcpy bandwidth over the same bytes in the same iterations.
template <class Hash> void CompareWithMemcpy(benchmark::State& state, Hash hash)
{
    using Clock = std::chrono::steady_clock;
    const size_t size = size_t(state.range(0));
    std::vector<unsigned char> source(size);
    std::vector<unsigned char> target(size);
    for (size_t i = 0; i < size; ++i)
        source[i] = static_cast<unsigned char>(i * 131 + 7);
    double hashNanoseconds = 0;
    double copyNanoseconds = 0;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(hash(source.data(), size));
        const auto middle = Clock::now();
        std::memcpy(target.data(), source.data(), size);
        // The target is never read, so without this the compiler could drop the copy.
        benchmark::ClobberMemory();
        const auto end = Clock::now();
        hashNanoseconds += std::chrono::duration<double, std::nano>(middle - start).count();
        copyNanoseconds += std::chrono::duration<double, std::nano>(end - middle).count();
    }
    const double bytes = double(state.iterations()) * double(size);
    state.SetBytesProcessed(int64_t(bytes));
    // Bytes per nanosecond equal GB per second: 4096 bytes in 1024 ns give 4.
    state.counters["hash_GBps"] = hashNanoseconds > 0 ? bytes / hashNanoseconds : 0;
    state.counters["memcpy_GBps"] = copyNanoseconds > 0 ? bytes / copyNanoseconds : 0;
    // Both sides handle the same bytes, so the inverse ratio of times is the ratio of speeds: 0.25
    // is a quarter of memcpy's rate.
    state.counters["ratio_to_memcpy"] = hashNanoseconds > 0 ? copyNanoseconds / hashNanoseconds : 0;
}

void MurmurHash2AVsMemcpy(benchmark::State& state)
{
    CompareWithMemcpy(state, [](const void* data, size_t size)
                      { return ComputeMurmurHash2(data, size, 0x9747b28c); });
}
void MurmurHash64AVsMemcpy(benchmark::State& state)
{
    CompareWithMemcpy(state,
                      [](const void* data, size_t size) { return ComputeMurmurHash64A(data, size, 0); });
}
} // namespace

BENCHMARK(MurmurHash2AVsMemcpy)->Arg(4096)->Arg(64 * 1024);
BENCHMARK(MurmurHash64AVsMemcpy)->Arg(4096)->Arg(64 * 1024);
