// The per-frame gesture stack with 1, 2 and 5 moving fingers, measured inside the player by the
// benchmark behaviour of Scripts/ in one headless run: microseconds per frame of the stack (the
// driver, the four emitters, a probe recognizer in each of the cluster, exclusive and per-finger
// modes), the ray casts and messages it made per frame, and the managed bytes it allocated per
// frame, against the same ray casts and messages alone in the same frames. "aim_ratio" is the
// stack's time over 1.5 times theirs: at most 1 meets the aim, as does 0 bytes per frame.
#include "tests/Support/ProgramTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace
{
struct StackCase
{
    double stackMicroseconds = 0;
    double aloneMicroseconds = 0;
    double raycasts = 0;
    double sends = 0;
    double bytes = 0;
};

// Every finger count of the one player run; empty when the run failed.
const std::map<int, StackCase>& StackCases()
{
    static const std::map<int, StackCase> cases = []
    {
        std::map<int, StackCase> found;
        TempFolder home;
        const ProcessResult run =
            RunProgram(VORNA_PLAYER_BINARY,
                       {"--bundle", VORNA_GESTURES_BENCH_BUNDLE, "--home", home.Join("Home"), "--null-gfx",
                        "--refresh-rate", "64", "--screen", "1600x400", "--frames", "3000"});
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);)
        {
            int fingers = 0;
            StackCase c;
            if (std::sscanf(
                    line.c_str(),
                    "GesturesBench fingers %d stack_us %lf alone_us %lf raycasts %lf sends %lf bytes %lf",
                    &fingers, &c.stackMicroseconds, &c.aloneMicroseconds, &c.raycasts, &c.sends,
                    &c.bytes) == 6)
                found[fingers] = c;
        }
        if (found.size() != 3)
            std::fprintf(stderr, "the benchmark run failed:\n%s\n", run.output.c_str());
        return found;
    }();
    return cases;
}

void BM_GestureStack(benchmark::State& state)
{
    const auto found = StackCases().find(static_cast<int>(state.range(0)));
    if (found == StackCases().end())
    {
        state.SkipWithError("the player run reported no such finger count");
        return;
    }
    const StackCase& c = found->second;
    for (auto _ : state)
        state.SetIterationTime(c.stackMicroseconds * 1e-6);
    state.counters["stack_us"] = c.stackMicroseconds;
    state.counters["alone_us"] = c.aloneMicroseconds;
    state.counters["raycasts"] = c.raycasts;
    state.counters["sends"] = c.sends;
    state.counters["bytes"] = c.bytes;
    state.counters["aim_ratio"] =
        c.aloneMicroseconds > 0 ? c.stackMicroseconds / (1.5 * c.aloneMicroseconds) : 0;
}
BENCHMARK(BM_GestureStack)
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
