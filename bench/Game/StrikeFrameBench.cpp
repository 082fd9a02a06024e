// A heavy missile's strike frame and a restart on the generated globe of 112 nations inside the
// built player, drawn by Mesa headless, measured by the benchmark behaviour of
// Scripts/StrikeFrameBench.cs: the strike with its craters held in memory and uploaded once
// against painting texel by texel with an upload per crater, in the same run, at a nation near
// the equator and one near a pole, at the map's size and four times its width and height
// ("speedup": the aim at least 5, and the strike within a 60 Hz frame); the level manager's
// restart against a copy of the same texture bytes and their upload, each first in its frame
// ("ratio": the aim at most 3).
#include "tests/Support/ProgramTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
struct StrikeSize
{
    int width = 0, height = 0, steps = 0, same = 0;
    double bulkEquatorMs = 0, texelsEquatorMs = 0, bulkPoleMs = 0, texelsPoleMs = 0;
    // The same strike without craters: the probes, picks and countdowns alone.
    double uncrateredEquatorMs = 0, uncrateredPoleMs = 0;
};

struct StrikeRun
{
    bool ok = false;
    std::vector<StrikeSize> sizes;
    bool restarted = false;
    double restartMs = 0, copyMs = 0, paintersMs = 0, nationsMs = 0;
    long long bytes = 0;
    int nations = 0;
};

const double kRunLimitSeconds = 600;
const double kAimStrikeSpeedup = 5.0;
const double kAimRestartRatio = 3.0;

const StrikeRun& StrikeResult()
{
    static const StrikeRun run = []
    {
        StrikeRun found;
        TempFolder home;
        // A script that fails before it quits would leave the player running: the run has a limit.
        const ProcessResult result = RunProgram(
            VORNA_PLAYER_BINARY, {"--bundle", VORNA_STRIKE_BENCH_BUNDLE, "--home", home.Join("Home")},
            std::string(), 0, std::string(), std::string(), kRunLimitSeconds);
        for (const std::string& line : SplitLines(result.output))
        {
            StrikeSize size;
            if (std::sscanf(
                    line.c_str(),
                    "StrikeFrameBench size %dx%d bulk_equator_ms %lf texels_equator_ms %lf bulk_pole_ms %lf "
                    "texels_pole_ms %lf steps %d same %d uncratered_equator_ms %lf uncratered_pole_ms %lf",
                    &size.width, &size.height, &size.bulkEquatorMs, &size.texelsEquatorMs, &size.bulkPoleMs,
                    &size.texelsPoleMs, &size.steps, &size.same, &size.uncrateredEquatorMs,
                    &size.uncrateredPoleMs) == 10)
                found.sizes.push_back(size);
            else if (std::sscanf(line.c_str(),
                                 "StrikeFrameBench restart_ms %lf copy_upload_ms %lf bytes %lld nations %d "
                                 "painters_ms %lf nations_ms %lf",
                                 &found.restartMs, &found.copyMs, &found.bytes, &found.nations,
                                 &found.paintersMs, &found.nationsMs) == 6)
                found.restarted = true;
        }
        found.ok = found.sizes.size() == 2;
        if (result.timedOut || result.status != 0 || !found.ok || !found.restarted)
            std::fprintf(stderr, "the benchmark run failed:\n%s\n", result.output.c_str());
        return found;
    }();
    return run;
}

// Size 0 the map's, 1 four times larger; place 0 the equator, 1 near a pole.
void BM_StrikeFrame(benchmark::State& state)
{
    const StrikeRun& run = StrikeResult();
    if (!run.ok)
    {
        state.SkipWithError("the player run reported no strike timing");
        return;
    }
    const StrikeSize& size = run.sizes[state.range(0)];
    if (!size.same)
    {
        state.SkipWithError("the bulk strike left other pixels or damage than painting texel by texel");
        return;
    }
    const bool pole = state.range(1) == 1;
    const double bulk = pole ? size.bulkPoleMs : size.bulkEquatorMs;
    const double texels = pole ? size.texelsPoleMs : size.texelsEquatorMs;
    for (auto _ : state)
        state.SetIterationTime(bulk * 1e-3);
    state.counters["width"] = size.width;
    state.counters["height"] = size.height;
    state.counters["steps"] = size.steps;
    state.counters["texels_ms"] = texels;
    state.counters["uncratered_ms"] = pole ? size.uncrateredPoleMs : size.uncrateredEquatorMs;
    state.counters["speedup"] = texels / bulk;
    state.counters["frame_share"] = bulk / 16.7;
    state.counters["aim_speedup"] = kAimStrikeSpeedup;
    state.counters["aim_ratio"] = kAimStrikeSpeedup / (texels / bulk);
}
BENCHMARK(BM_StrikeFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"large", "pole"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_Restart(benchmark::State& state)
{
    const StrikeRun& run = StrikeResult();
    if (!run.restarted)
    {
        state.SkipWithError("the player run reported no restart timing");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(run.restartMs * 1e-3);
    state.counters["nations"] = run.nations;
    state.counters["texture_bytes"] = static_cast<double>(run.bytes);
    state.counters["copy_upload_ms"] = run.copyMs;
    // The restart's two largest parts timed on their own.
    state.counters["painters_ms"] = run.paintersMs;
    state.counters["nation_resets_ms"] = run.nationsMs;
    state.counters["ratio"] = run.restartMs / run.copyMs;
    state.counters["aim_ratio"] = run.restartMs / run.copyMs / kAimRestartRatio;
}
BENCHMARK(BM_Restart)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
