// The point-cloud recognizer's costs, measured inside the player by Scripts/PointCloudBench.cs in
// one headless run and reported here: the greedy match of two 32-point clouds against the same
// number of bare point distances in a flat float loop (7,392 per match), the recognition at lift
// with 1, 4, 16 and 64 templates in ms and managed bytes per lift (aim: under 1 ms at 16 templates
// and 0 bytes) against the bare distances those templates would cost, and the normalisation of
// recordings of 64, 256 and 1,024 raw points. "ratio" is the recognizer's time over the bare loop's.
#include "tests/Support/ProgramTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace
{
struct CloudFigures
{
    double matchMicroseconds = -1;
    double bareMicroseconds = 0;
    std::map<int, double> liftMilliseconds, liftBareMilliseconds, liftBytes;
    std::map<int, double> normalizeMicroseconds, normalizeBytes;
};

const CloudFigures& Figures()
{
    static const CloudFigures figures = []
    {
        CloudFigures found;
        TempFolder home;
        const ProcessResult run =
            RunProgram(VORNA_PLAYER_BINARY,
                       {"--bundle", VORNA_GESTURES_BENCH_BUNDLE, "--home", home.Join("Home"), "--null-gfx",
                        "--refresh-rate", "64", "--screen", "1600x400", "--frames", "3"});
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);)
        {
            int count = 0;
            double a = 0, b = 0, c = 0;
            if (std::sscanf(line.c_str(), "PointCloudBench match points 32 us %lf bare_us %lf", &a, &b) == 2)
            {
                found.matchMicroseconds = a;
                found.bareMicroseconds = b;
            }
            else if (std::sscanf(line.c_str(),
                                 "PointCloudBench lift templates %d ms %lf bare_ms %lf bytes %lf", &count, &a,
                                 &b, &c) == 4)
            {
                found.liftMilliseconds[count] = a;
                found.liftBareMilliseconds[count] = b;
                found.liftBytes[count] = c;
            }
            else if (std::sscanf(line.c_str(), "PointCloudBench normalize points %d us %lf bytes %lf", &count,
                                 &a, &b) == 3)
            {
                found.normalizeMicroseconds[count] = a;
                found.normalizeBytes[count] = b;
            }
        }
        if (found.matchMicroseconds < 0)
            std::fprintf(stderr, "the point-cloud benchmark run failed:\n%s\n", run.output.c_str());
        return found;
    }();
    return figures;
}

void BM_GreedyCloudMatch(benchmark::State& state)
{
    const CloudFigures& f = Figures();
    if (f.matchMicroseconds < 0)
    {
        state.SkipWithError("the player run reported no match figures");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(f.matchMicroseconds * 1e-6);
    state.counters["match_us"] = f.matchMicroseconds;
    state.counters["bare_us"] = f.bareMicroseconds;
    state.counters["ratio"] = f.bareMicroseconds > 0 ? f.matchMicroseconds / f.bareMicroseconds : 0;
}
BENCHMARK(BM_GreedyCloudMatch)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_RecognizeAtLift(benchmark::State& state)
{
    const CloudFigures& f = Figures();
    const int templates = static_cast<int>(state.range(0));
    const auto found = f.liftMilliseconds.find(templates);
    if (found == f.liftMilliseconds.end())
    {
        state.SkipWithError("the player run reported no such template count");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(found->second * 1e-3);
    const double bare = f.liftBareMilliseconds.at(templates);
    state.counters["lift_ms"] = found->second;
    state.counters["bare_ms"] = bare;
    state.counters["ratio"] = bare > 0 ? found->second / bare : 0;
    state.counters["bytes"] = f.liftBytes.at(templates);
}
BENCHMARK(BM_RecognizeAtLift)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);

void BM_NormalizeRecording(benchmark::State& state)
{
    const CloudFigures& f = Figures();
    const int points = static_cast<int>(state.range(0));
    const auto found = f.normalizeMicroseconds.find(points);
    if (found == f.normalizeMicroseconds.end())
    {
        state.SkipWithError("the player run reported no such recording size");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(found->second * 1e-6);
    state.counters["normalize_us"] = found->second;
    state.counters["bytes"] = f.normalizeBytes.at(points);
    state.SetItemsProcessed(points);
}
BENCHMARK(BM_NormalizeRecording)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);
} // namespace
