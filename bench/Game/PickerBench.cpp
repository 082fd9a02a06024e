// The nation picker on the generated globe of 112 nations inside the built player (headless, no
// GL context), measured by the benchmark behaviour of Scripts/PickerBench.cs in one run against
// the ray casts alone in the same run: building the colour table against the table's 112 rays,
// and a pick per tap against the tap's ray. "added_share" is what the texel reads and the table
// search add to the rays (the aim: under 0.1; "aim_ratio" the share over it). The same run measures the
// nation set-up (Scripts/NationSetupBench.cs): its grid of vertices against comparing every vertex pair of
// every two shapes, with the lists of both checked equal ("speedup": the aim at least 20).
#include "tests/Support/ProgramTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
const double kAimAddedShare = 0.1;

struct PickerRun
{
    bool ok = false;
    int nations = 0;
    double tableMs = 0, raysMs = 0, tapUs = 0, rayUs = 0;
    bool setUp = false;
    int setUpNations = 0, sameLists = 0;
    double gridMs = 0, pairwiseMs = 0;
};

const PickerRun& PickerResult()
{
    static const PickerRun run = []
    {
        PickerRun found;
        TempFolder home;
        const ProcessResult result =
            RunProgram(VORNA_PLAYER_BINARY,
                       {"--bundle", VORNA_PICKER_BENCH_BUNDLE, "--home", home.Join("Home"), "--null-gfx"});
        for (const std::string& line : SplitLines(result.output))
            if (std::sscanf(line.c_str(),
                            "PickerBench nations %d table_ms %lf rays_ms %lf tap_us %lf ray_us %lf",
                            &found.nations, &found.tableMs, &found.raysMs, &found.tapUs, &found.rayUs) == 5)
                found.ok = true;
            else if (std::sscanf(
                         line.c_str(), "NationSetupBench nations %d grid_ms %lf pairwise_ms %lf same %d",
                         &found.setUpNations, &found.gridMs, &found.pairwiseMs, &found.sameLists) == 4)
                found.setUp = true;
        if (result.status != 0 || !found.ok)
            std::fprintf(stderr, "the benchmark run failed:\n%s\n", result.output.c_str());
        return found;
    }();
    return run;
}

void BM_PickerColourTable(benchmark::State& state)
{
    const PickerRun& run = PickerResult();
    if (!run.ok)
    {
        state.SkipWithError("the player run reported no timing");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(run.tableMs * 1e-3);
    state.counters["nations"] = run.nations;
    state.counters["rays_alone_ms"] = run.raysMs;
    state.counters["added_share"] = (run.tableMs - run.raysMs) / run.raysMs;
}
BENCHMARK(BM_PickerColourTable)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PickerTap(benchmark::State& state)
{
    const PickerRun& run = PickerResult();
    if (!run.ok)
    {
        state.SkipWithError("the player run reported no timing");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(run.tapUs * 1e-6);
    state.counters["ray_alone_us"] = run.rayUs;
    state.counters["added_share"] = (run.tapUs - run.rayUs) / run.rayUs;
    state.counters["aim_share"] = kAimAddedShare;
    state.counters["aim_ratio"] = (run.tapUs - run.rayUs) / run.rayUs / kAimAddedShare;
}
BENCHMARK(BM_PickerTap)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_NationSetupGrid(benchmark::State& state)
{
    const PickerRun& run = PickerResult();
    if (!run.setUp)
    {
        state.SkipWithError("the player run reported no set-up timing");
        return;
    }
    if (run.sameLists != run.setUpNations)
    {
        state.SkipWithError("the grid's lists differ from the pairwise compare's");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(run.gridMs * 1e-3);
    state.counters["nations"] = run.setUpNations;
    state.counters["pairwise_ms"] = run.pairwiseMs;
    state.counters["speedup"] = run.pairwiseMs / run.gridMs;
}
BENCHMARK(BM_NationSetupGrid)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
