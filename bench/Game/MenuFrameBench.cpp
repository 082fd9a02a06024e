// The radial menu's frame inside the built player (headless, no GL context), measured by the
// benchmark behaviour of Scripts/MenuFrameBench.cs in one run: the menu open and moving with ten
// auto-drawn world circles that it scales, under a still camera and under one that orbits (every
// line and the zoom recomputed each frame), against the same frames with the menu hidden and the
// circles gone. "added_ms_per_frame" is what the menu and its circles add under the still camera
// (the aim: under 1 ms, "aim_ratio" the added time over it), "orbiting_added_ms_per_frame" under
// the orbiting one.
#include "tests/Support/ProgramTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
const double kAimAddedMs = 1.0;

struct MenuFrameRun
{
    bool ok = false;
    double orbitingMs = 0, stillMs = 0, hiddenMs = 0;
    long long orbitingBytes = 0, stillBytes = 0, hiddenBytes = 0;
};

const MenuFrameRun& MenuFrameResult()
{
    static const MenuFrameRun run = []
    {
        MenuFrameRun found;
        TempFolder home;
        const ProcessResult result =
            RunProgram(VORNA_PLAYER_BINARY, {"--bundle", VORNA_MENU_FRAME_BENCH_BUNDLE, "--home",
                                             home.Join("Home"), "--null-gfx"});
        for (const std::string& line : SplitLines(result.output))
            if (std::sscanf(
                    line.c_str(),
                    "MenuFrameBench orbiting_ms %lf orbiting_bytes %lld still_ms %lf still_bytes %lld "
                    "hidden_ms %lf hidden_bytes %lld",
                    &found.orbitingMs, &found.orbitingBytes, &found.stillMs, &found.stillBytes,
                    &found.hiddenMs, &found.hiddenBytes) == 6)
                found.ok = true;
        if (result.status != 0 || !found.ok)
            std::fprintf(stderr, "the benchmark run failed:\n%s\n", result.output.c_str());
        return found;
    }();
    return run;
}

void BM_MenuFrameWithCircles(benchmark::State& state)
{
    const MenuFrameRun& run = MenuFrameResult();
    if (!run.ok)
    {
        state.SkipWithError("the player run reported no timing");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(run.stillMs * 1e-3);
    state.counters["hidden_ms_per_frame"] = run.hiddenMs;
    state.counters["added_ms_per_frame"] = run.stillMs - run.hiddenMs;
    state.counters["added_bytes_per_frame"] = (double)(run.stillBytes - run.hiddenBytes);
    state.counters["orbiting_added_ms_per_frame"] = run.orbitingMs - run.hiddenMs;
    state.counters["orbiting_added_bytes_per_frame"] = (double)(run.orbitingBytes - run.hiddenBytes);
    state.counters["aim_added_ms"] = kAimAddedMs;
    state.counters["aim_ratio"] = (run.stillMs - run.hiddenMs) / kAimAddedMs;
}
BENCHMARK(BM_MenuFrameWithCircles)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
