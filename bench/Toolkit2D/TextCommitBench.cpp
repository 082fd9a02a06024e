// Text commits inside the player (headless, no GL context), measured by the benchmark behaviour
// of Scripts/TextCommitBench.cs in one run: 100 labels of 32 characters and one paragraph of 256
// re-set every frame and committed through the update manager, against a plain loop laying out
// the same glyph quads from the glyph table into as many meshes. "over_plain" is the text meshes'
// time over the plain loop's (the aim: at most 2); "bytes_per_commit" is what one text's commit
// allocates when only its text changes (the aim: 0, no reallocation).
#include "tests/Support/ProgramTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
struct TextRun
{
    bool ok = false;
    double labelsMs = 0, labelsPlainMs = 0, paragraphMs = 0, paragraphPlainMs = 0;
    long long labelsBytes = 0, labelsPlainBytes = 0, paragraphBytes = 0, paragraphPlainBytes = 0;
};

const TextRun& RunTextBench()
{
    static const TextRun run = []
    {
        TextRun found;
        TempFolder home;
        const ProcessResult result =
            RunProgram(VORNA_PLAYER_BINARY, {"--bundle", VORNA_TOOLKIT2D_TEXT_BENCH_BUNDLE, "--home",
                                             home.Join("Home"), "--null-gfx", "--frames", "5"});
        for (const std::string& line : SplitLines(result.output))
            if (std::sscanf(
                    line.c_str(),
                    "TextBench labels_ms %lf labels_bytes %lld labels_plain_ms %lf labels_plain_bytes %lld "
                    "paragraph_ms %lf paragraph_bytes %lld paragraph_plain_ms %lf paragraph_plain_bytes %lld",
                    &found.labelsMs, &found.labelsBytes, &found.labelsPlainMs, &found.labelsPlainBytes,
                    &found.paragraphMs, &found.paragraphBytes, &found.paragraphPlainMs,
                    &found.paragraphPlainBytes) == 8)
                found.ok = true;
        if (result.status != 0 || !found.ok)
            std::fprintf(stderr, "the benchmark run failed:\n%s\n", result.output.c_str());
        return found;
    }();
    return run;
}

void ReportText(benchmark::State& state, double ms, double plainMs, long long bytes, long long plainBytes)
{
    for (auto _ : state)
        state.SetIterationTime(ms * 1e-3);
    state.counters["ms_per_frame"] = ms;
    state.counters["plain_ms_per_frame"] = plainMs;
    state.counters["over_plain"] = ms / plainMs;
    state.counters["bytes_per_commit"] = (double)bytes;
    state.counters["plain_bytes_per_commit"] = (double)plainBytes;
}

void BM_TextLabels(benchmark::State& state)
{
    const TextRun& run = RunTextBench();
    if (!run.ok)
    {
        state.SkipWithError("the player run reported no timing");
        return;
    }
    ReportText(state, run.labelsMs, run.labelsPlainMs, run.labelsBytes, run.labelsPlainBytes);
}

void BM_TextParagraph(benchmark::State& state)
{
    const TextRun& run = RunTextBench();
    if (!run.ok)
    {
        state.SkipWithError("the player run reported no timing");
        return;
    }
    ReportText(state, run.paragraphMs, run.paragraphPlainMs, run.paragraphBytes, run.paragraphPlainBytes);
}

BENCHMARK(BM_TextLabels)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextParagraph)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
