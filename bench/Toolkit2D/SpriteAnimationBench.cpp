// 300 animated sprites at 30 frames a second, measured inside the player by the benchmark
// behaviour of Scripts/ in one headless run: milliseconds and managed bytes per frame after a
// warm-up, against a plain loop writing the same vertex, texture-coordinate and colour arrays and
// giving them to as many meshes. "over_plain" is the sprites' time over the plain loop's (the aim:
// at most 1.5); "bytes_per_frame" is what the sprites allocate a frame (the aim: 0).
#include "bench/AimCounters.h"
#include "tests/Support/ProgramTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
struct SpriteRun
{
    bool ok = false;
    int sprites = 0;
    double spriteMs = 0, plainMs = 0;
    long long spriteBytes = 0, plainBytes = 0;
};

const SpriteRun& Run()
{
    static const SpriteRun run = []
    {
        SpriteRun found;
        TempFolder home;
        const ProcessResult result =
            RunProgram(VORNA_PLAYER_BINARY, {"--bundle", VORNA_TOOLKIT2D_BENCH_BUNDLE, "--home",
                                             home.Join("Home"), "--null-gfx", "--frames", "5"});
        for (const std::string& line : SplitLines(result.output))
            if (std::sscanf(
                    line.c_str(),
                    "SpriteBench sprites %d sprite_ms %lf sprite_bytes %lld plain_ms %lf plain_bytes %lld",
                    &found.sprites, &found.spriteMs, &found.spriteBytes, &found.plainMs,
                    &found.plainBytes) == 5)
                found.ok = true;
        if (result.status != 0 || !found.ok)
            std::fprintf(stderr, "the benchmark run failed:\n%s\n", result.output.c_str());
        return found;
    }();
    return run;
}

void BM_AnimatedSprites(benchmark::State& state)
{
    const SpriteRun& run = Run();
    if (!run.ok)
    {
        state.SkipWithError("the player run reported no timing");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(run.spriteMs * 1e-3);
    state.counters["sprites"] = run.sprites;
    state.counters["ms_per_frame"] = run.spriteMs;
    state.counters["plain_ms_per_frame"] = run.plainMs;
    state.counters["over_plain"] = run.spriteMs / run.plainMs;
    ReportRatioAndAim(state, run.spriteMs / run.plainMs, 1.5);
    state.counters["bytes_per_frame"] = (double)run.spriteBytes;
    state.counters["plain_bytes_per_frame"] = (double)run.plainBytes;
}

BENCHMARK(BM_AnimatedSprites)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
