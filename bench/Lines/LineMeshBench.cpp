// Line mesh building for N points, measured inside the player by the benchmark behaviour of
// Scripts/ in one headless run: per case, one draw of all its lines against a plain loop that
// writes the same vertex arrays and gives them to the meshes, and the projection calls a world
// draw makes (2 to the screen and 4 back per segment, 2 more back per welded join; each call
// measured alone; a strip's draw projects each point to the screen once, one call fewer per
// segment than that budget). "aim_ratio" is the draw's time over twice the plain loop's plus the
// projections': at most 1 meets the aim.
#include "tests/Support/ProgramTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace
{
struct LineCase
{
    int segments = 0;
    double lineMicroseconds = 0;
    double plainMicroseconds = 0;
    double projectionMicroseconds = 0;
};

// Every case of the one player run, by name; empty when the run failed.
const std::map<std::string, LineCase>& LineCases()
{
    static const std::map<std::string, LineCase> cases = []
    {
        std::map<std::string, LineCase> found;
        TempFolder home;
        const ProcessResult run = RunProgram(VORNA_PLAYER_BINARY, {"--bundle", VORNA_LINES_BENCH_BUNDLE,
                                                                   "--home", home.Join("Home"), "--null-gfx",
                                                                   "--screen", "1024x768", "--frames", "5"});
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);)
        {
            char name[64];
            LineCase c;
            if (std::sscanf(line.c_str(),
                            "LinesBench %63s segments %d line_us %lf plain_us %lf projection_us %lf", name,
                            &c.segments, &c.lineMicroseconds, &c.plainMicroseconds,
                            &c.projectionMicroseconds) == 5)
                found[name] = c;
        }
        if (run.status != 0 || found.find("strip-world-along-16384") == found.end())
            std::fprintf(stderr, "the benchmark run failed:\n%s\n", run.output.c_str());
        return found;
    }();
    return cases;
}

void BM_LineMesh(benchmark::State& state, const std::string& name)
{
    const auto found = LineCases().find(name);
    if (found == LineCases().end())
    {
        state.SkipWithError("the player run reported no such case");
        return;
    }
    const LineCase& c = found->second;
    for (auto _ : state)
        state.SetIterationTime(c.lineMicroseconds * 1e-6);
    state.counters["segments"] = c.segments;
    state.counters["line_us"] = c.lineMicroseconds;
    state.counters["plain_us"] = c.plainMicroseconds;
    state.counters["projection_us"] = c.projectionMicroseconds;
    state.counters["over_plain"] = c.lineMicroseconds / c.plainMicroseconds;
    state.counters["aim_ratio"] = c.lineMicroseconds / (2 * c.plainMicroseconds + c.projectionMicroseconds);
    state.counters["segments_per_ms"] = c.segments / (c.lineMicroseconds * 1e-3);
}

// One projection call: "line_us" to the screen, "plain_us" back into the world.
void BM_ProjectionCall(benchmark::State& state)
{
    const auto found = LineCases().find("projection");
    if (found == LineCases().end())
    {
        state.SkipWithError("the player run reported no projection timing");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(found->second.lineMicroseconds * 1e-6);
    state.counters["to_screen_ns"] = found->second.lineMicroseconds * 1e3;
    state.counters["to_world_ns"] = found->second.plainMicroseconds * 1e3;
}

const int s_Registered = []
{
    benchmark::RegisterBenchmark("BM_ProjectionCall", BM_ProjectionCall)->UseManualTime()->Iterations(1);
    std::vector<std::string> names;
    for (const char* lines : {"10", "50", "200"})
        for (const char* space : {"screen", "world"})
            names.push_back(std::string("circles-") + space + "-" + lines);
    for (const char* points : {"1000", "4096", "16384"})
        for (const char* space : {"screen", "world"})
            for (const char* kind : {"", "welded-", "along-"})
                names.push_back(std::string("strip-") + space + "-" + kind + points);
    for (const std::string& name : names)
        benchmark::RegisterBenchmark(("BM_LineMesh/" + name).c_str(), BM_LineMesh, name)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMicrosecond);
    return 0;
}();
} // namespace

BENCHMARK_MAIN();
