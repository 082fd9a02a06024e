// The sprite toolkit's UI manager inside the player (headless, no GL context), measured by the
// benchmark behaviour of Scripts/UIManagerBench.cs in one run: three UI cameras, 200 item
// colliders seen by the back one, the mouse alone and then five touches held on five items (the
// timeline ui-touches.txt). Each case reports the pass's microseconds and managed bytes against
// the same physics ray casts done alone: "over_rays" is the pass's time over theirs (the aim: at
// most 1.5), "bytes_per_pass" what the pass allocates (the aim: 0, no touch array a frame).
#include "bench/AimCounters.h"
#include "tests/Support/ProgramTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace
{
struct UICase
{
    int touches = 0, rays = 0;
    double passUs = 0, rayUs = 0;
    long long passBytes = 0, rayBytes = 0;
};

const std::map<std::string, UICase>& RunUI()
{
    static const std::map<std::string, UICase> run = []
    {
        std::map<std::string, UICase> found;
        TempFolder home;
        const ProcessResult result = RunProgram(
            VORNA_PLAYER_BINARY, {"--bundle", VORNA_TOOLKIT2D_UI_BENCH_BUNDLE, "--home", home.Join("Home"),
                                  "--null-gfx", "--screen", "960x640", "--frames", "30", "--timeline",
                                  VORNA_TOOLKIT2D_BENCH_DIR "/ui-touches.txt"});
        for (const std::string& line : SplitLines(result.output))
        {
            char what[16] = {};
            UICase c;
            if (std::sscanf(
                    line.c_str(),
                    "UIBench %15s touches %d rays %d pass_us %lf pass_bytes %lld ray_us %lf ray_bytes %lld",
                    what, &c.touches, &c.rays, &c.passUs, &c.passBytes, &c.rayUs, &c.rayBytes) == 7)
                found[what] = c;
        }
        if (result.status != 0 || found.size() != 2)
            std::fprintf(stderr, "the benchmark run failed:\n%s\n", result.output.c_str());
        return found;
    }();
    return run;
}

void BM_UIManagerPass(benchmark::State& state, const char* what)
{
    const auto found = RunUI().find(what);
    if (found == RunUI().end())
    {
        state.SkipWithError("the player run reported no timing");
        return;
    }
    const UICase& c = found->second;
    for (auto _ : state)
        state.SetIterationTime(c.passUs * 1e-6);
    state.counters["touches"] = c.touches;
    state.counters["rays"] = c.rays;
    state.counters["us_per_pass"] = c.passUs;
    state.counters["rays_us"] = c.rayUs;
    state.counters["over_rays"] = c.passUs / c.rayUs;
    ReportRatioAndAim(state, c.passUs / c.rayUs, 1.5);
    state.counters["bytes_per_pass"] = (double)c.passBytes;
    state.counters["rays_bytes"] = (double)c.rayBytes;
}

BENCHMARK_CAPTURE(BM_UIManagerPass, mouse, "mouse")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UIManagerPass, five_touches, "touches")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);
} // namespace
