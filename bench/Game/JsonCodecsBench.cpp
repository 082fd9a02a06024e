// The game's JSON codec and the service kit's decoding the same text of about a megabyte, in the
// same run: MB/s and managed bytes allocated per decode of each.
#include "bench/Game/GameBenchScripts.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
constexpr int kCharacters = 1 << 20;

int64_t PreparedLength()
{
    static const int64_t s_Length =
        InvokeGameBench(GameBenchMethod("JsonCodecsBench", "Prepare", 1), kCharacters);
    return s_Length;
}

void Run(benchmark::State& state, const char* method)
{
    const int64_t length = PreparedLength();
    MonoMethod* decode = GameBenchMethod("JsonCodecsBench", method, 1);
    if (!decode || length <= 0)
    {
        state.SkipWithError("the benchmark's managed side is missing");
        return;
    }
    int64_t allocated = 0;
    for (auto _ : state)
    {
        const int64_t before = ManagedBytesAllocated();
        const auto start = std::chrono::steady_clock::now();
        const int64_t members = InvokeGameBench(decode, 1);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        allocated += ManagedBytesAllocated() - before;
        if (members != 1)
        {
            state.SkipWithError("the text did not decode to its one member");
            return;
        }
    }
    // The text is ASCII: a byte a character.
    state.SetBytesProcessed(state.iterations() * length);
    state.counters["bytes_allocated"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

void BM_GameJsonDecode(benchmark::State& state)
{
    Run(state, "DecodeGame");
}
BENCHMARK(BM_GameJsonDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_KitJsonDecode(benchmark::State& state)
{
    Run(state, "DecodeKit");
}
BENCHMARK(BM_KitJsonDecode)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
