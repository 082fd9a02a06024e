// JSON decode and encode of a friends-list reply of about a megabyte (MB/s and bytes allocated
// per pass), against one pass over the same characters that only classifies them, measured in
// the same run: "over_classify" is how many such passes one decode or encode costs.
#include "bench/ManagedServices/ManagedBenchCalls.h"

#include <benchmark/benchmark.h>
#include <cstddef>

// The runtime's collector (Boehm): every byte it ever handed out, never decreasing.
extern "C" size_t GC_get_total_bytes(void);

namespace
{
constexpr int kCharacters = 1 << 20;

int PreparedLength()
{
    static const int s_Length = CallBenchInt("JsonBench", "Prepare", kCharacters);
    return s_Length;
}

void Run(benchmark::State& state, const char* method, bool overEncoded, int characters)
{
    double codec = 0;
    double classify = 0;
    size_t allocated = 0;
    for (auto _ : state)
    {
        const size_t before = GC_get_total_bytes();
        const double seconds = CallBenchDouble("JsonBench", method, 1);
        allocated += GC_get_total_bytes() - before;
        classify += CallBenchDouble("JsonBench", "Classify", 1, overEncoded);
        codec += seconds;
        state.SetIterationTime(seconds);
    }
    // The text is ASCII: a byte a character, as it comes over the wire.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(characters));
    state.counters["characters"] = characters;
    state.counters["bytes_allocated"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(CallBenchInt64("JsonBench", "Classes"));
    state.counters["over_classify"] = codec / classify;
}

void BM_JsonDecode(benchmark::State& state)
{
    Run(state, "Decode", false, PreparedLength());
}
BENCHMARK(BM_JsonDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_JsonEncode(benchmark::State& state)
{
    PreparedLength();
    Run(state, "Encode", true, CallBenchInt("JsonBench", "EncodedLength"));
}
BENCHMARK(BM_JsonEncode)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
