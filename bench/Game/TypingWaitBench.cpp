// The game's per-frame waits inside the built player (headless, no GL context), measured by the
// benchmark behaviour of Scripts/TypingWaitBench.cs in one run: 20 text meshes typed at once by
// the controller's typewriter, alone, with 500 coroutines waiting on a new WaitForEndOfFrame per
// resume, and with the same waiting on the controller's one cached instance. Milliseconds and
// managed bytes per frame of each; "typing_share_of_frame" is the typing frame against the
// 16.7 ms of a frame at 60 frames a second (the aim: under 0.1), "cached_wait_bytes_per_frame"
// what the cached waits add to the typing's allocations (the aim: 0).
#include "tests/Support/ProgramTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
constexpr double kTypingFrameBudgetMs = 1000.0 / 60.0;

struct TypingRun
{
    bool ok = false;
    double typingMs = 0, newMs = 0, cachedMs = 0;
    long long typingBytes = 0, newBytes = 0, cachedBytes = 0;
};

const TypingRun& Run()
{
    static const TypingRun run = []
    {
        TypingRun found;
        TempFolder home;
        const ProcessResult result =
            RunProgram(VORNA_PLAYER_BINARY,
                       {"--bundle", VORNA_TYPING_BENCH_BUNDLE, "--home", home.Join("Home"), "--null-gfx"});
        for (const std::string& line : SplitLines(result.output))
            if (std::sscanf(
                    line.c_str(),
                    "TypingBench typing_ms %lf typing_bytes %lld new_ms %lf new_bytes %lld cached_ms %lf "
                    "cached_bytes %lld",
                    &found.typingMs, &found.typingBytes, &found.newMs, &found.newBytes, &found.cachedMs,
                    &found.cachedBytes) == 6)
                found.ok = true;
        if (result.status != 0 || !found.ok)
            std::fprintf(stderr, "the benchmark run failed:\n%s\n", result.output.c_str());
        return found;
    }();
    return run;
}

void BM_TypingWithFrameWaits(benchmark::State& state)
{
    const TypingRun& run = Run();
    if (!run.ok)
    {
        state.SkipWithError("the player run reported no timing");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(run.cachedMs * 1e-3);
    state.counters["typing_ms_per_frame"] = run.typingMs;
    state.counters["typing_share_of_frame"] = run.typingMs / kTypingFrameBudgetMs;
    state.counters["typing_bytes_per_frame"] = (double)run.typingBytes;
    state.counters["new_wait_ms_per_frame"] = run.newMs;
    state.counters["new_wait_bytes_per_frame"] = (double)(run.newBytes - run.typingBytes);
    state.counters["cached_wait_ms_per_frame"] = run.cachedMs;
    state.counters["cached_wait_bytes_per_frame"] = (double)(run.cachedBytes - run.typingBytes);
}
BENCHMARK(BM_TypingWithFrameWaits)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
