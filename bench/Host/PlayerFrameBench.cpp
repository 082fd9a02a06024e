// A headless player frame with nothing loading, against the frame's own work: the built player
// runs the minimal bundle on the null device twice, for a short and a long run, and the
// difference of the two gives one frame's wall time and processor time (all threads, user and
// system) without the start-up. "wall_over_cpu" near 1 means a frame spends its time working;
// well above 1 means it waits (a sleep, a poll) while nothing loads.

#include "tests/Support/ProgramTestSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
struct RunCost
{
    double wallSeconds = 0;
    double cpuSeconds = 0;
    bool ok = false;
};

double Seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// One player run of frameCount frames with its output discarded.
RunCost RunPlayerFrames(const TempFolder& folder, int frameCount)
{
    const std::string frames = std::to_string(frameCount);
    const std::string home = folder.Join("Home");
    const std::vector<std::string> arguments = {
        VORNA_PLAYER_BINARY, "--bundle", folder.Path(), "--home", home, "--null-gfx", "--frames", frames};
    RunCost cost;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0)
    {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return cost;
    cost.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return cost;
}

void BM_HeadlessPlayerFrame(benchmark::State& state)
{
    constexpr int kShortRun = 50;
    const int extraFrames = static_cast<int>(state.range(0));
    TempFolder folder;
    BuildBundle(folder, kMinimalBundle);
    // Start-up varies by tens of milliseconds from run to run: the quickest of each kind is
    // the one least disturbed.
    RunCost quickestShort{1e9, 1e9, true};
    RunCost quickestLong{1e9, 1e9, true};
    for (auto _ : state)
    {
        const RunCost shortRun = RunPlayerFrames(folder, kShortRun);
        const RunCost longRun = RunPlayerFrames(folder, kShortRun + extraFrames);
        if (!shortRun.ok || !longRun.ok)
        {
            state.SkipWithError("the player did not run");
            return;
        }
        state.SetIterationTime((longRun.wallSeconds - shortRun.wallSeconds) / extraFrames);
        quickestShort.wallSeconds = std::min(quickestShort.wallSeconds, shortRun.wallSeconds);
        quickestShort.cpuSeconds = std::min(quickestShort.cpuSeconds, shortRun.cpuSeconds);
        quickestLong.wallSeconds = std::min(quickestLong.wallSeconds, longRun.wallSeconds);
        quickestLong.cpuSeconds = std::min(quickestLong.cpuSeconds, longRun.cpuSeconds);
    }
    const double wall = (quickestLong.wallSeconds - quickestShort.wallSeconds) / extraFrames;
    const double cpu = (quickestLong.cpuSeconds - quickestShort.cpuSeconds) / extraFrames;
    state.counters["wall_us_per_frame"] = wall * 1e6;
    state.counters["cpu_us_per_frame"] = cpu * 1e6;
    state.counters["wall_over_cpu"] = cpu > 0 ? wall / cpu : 0;
}
} // namespace

// Frames beyond the short run: enough that start-up's spread and the processor-time ticks are
// small against them.
BENCHMARK(BM_HeadlessPlayerFrame)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
