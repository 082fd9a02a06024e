// The demo console holding 10,000 log lines, in the built player (headless, no GL context),
// measured by the benchmark behaviour of Scripts/DemoConsoleBench.cs in one run: the wall time
// of a frame, whose GUI passes lay out the console's text, with the console shown and its line
// cap (the newest 200 lines) against the same console keeping every line, and with the console
// hidden. "cap_speedup" is the uncapped frame time over the capped one; with the cap the frame
// stays near the hidden one however many lines were logged ("capped_added_ms").
#include "tests/Support/ProgramTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
struct DemoConsoleRun
{
    bool ok = false;
    double hiddenMs = 0, cappedMs = 0, uncappedMs = 0;
    int cappedLines = 0, uncappedLines = 0, shown = 0;
};

const DemoConsoleRun& DemoConsoleResult()
{
    static const DemoConsoleRun run = []
    {
        DemoConsoleRun found;
        TempFolder home;
        const ProcessResult result = RunProgram(
            VORNA_PLAYER_BINARY, {"--bundle", VORNA_DEMO_CONSOLE_BUNDLE, "--home", home.Join("Home"),
                                  "--null-gfx", "--frames", "400", "--timeline", VORNA_DEMO_CONSOLE_TAPS});
        for (const std::string& line : SplitLines(result.output))
            if (std::sscanf(line.c_str(),
                            "DemoConsoleBench hidden_ms %lf capped_ms %lf uncapped_ms %lf capped_lines %d "
                            "uncapped_lines %d shown %d",
                            &found.hiddenMs, &found.cappedMs, &found.uncappedMs, &found.cappedLines,
                            &found.uncappedLines, &found.shown) == 6)
                found.ok = found.shown == 1;
        if (result.status != 0 || !found.ok)
            std::fprintf(stderr, "the benchmark run failed:\n%s\n", result.output.c_str());
        return found;
    }();
    return run;
}

void BM_DemoConsoleFrameWith10000Lines(benchmark::State& state)
{
    const DemoConsoleRun& run = DemoConsoleResult();
    if (!run.ok)
    {
        state.SkipWithError("the player run reported no timing, or a console was not shown");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(run.cappedMs * 1e-3);
    state.counters["hidden_ms"] = run.hiddenMs;
    state.counters["uncapped_ms"] = run.uncappedMs;
    state.counters["capped_added_ms"] = run.cappedMs - run.hiddenMs;
    state.counters["cap_speedup"] = run.cappedMs > 0 ? run.uncappedMs / run.cappedMs : 0;
    state.counters["capped_lines"] = run.cappedLines;
    state.counters["uncapped_lines"] = run.uncappedLines;
}
BENCHMARK(BM_DemoConsoleFrameWith10000Lines)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
