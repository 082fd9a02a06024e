// The frame times of the README's whole-globe session (Samples/Game/Timelines/globe-war.timeline,
// its own options: 480 x 320, 10 refreshes a second, seed 81) in the built player on the OpenGL
// ES 2.0 device, on Mesa's software rasteriser, against vorna-globe-peer (bench/GlobePeer): a
// hand-written surfaceless EGL + ES 2.0 program drawing the same globe, nations, borders and HUD
// from buffers it uploads once. Both run as child processes with the frame clock preloaded
// (bench/GlobePeer/FrameClock.cpp), which notes the time each present (glFinish) returns; a frame
// is the time between two presents. The player's every frame counts, from the splash to the
// results; the peer draws as many. Each side's p50, p95 and p99 are the medians over the
// iterations, which alternate player and peer. ratio: the player's p50 over the peer's, and
// p99_ratio the same at p99 (aim 1.2 for both). The player's log must end with the session's
// event hash, so a faster player that plays another war does not count.
#include "bench/AimCounters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr double kAim = 1.2;
constexpr const char* kSessionHash =
    "eventlog sha256=850cd63fa6e85828cb102f24b989d47a3ca5fdd0bab063d36ae7eedda0c4b035 events=476 end=won";

// Runs the program with the frame clock preloaded, its output to logPath; the frame times in
// milliseconds (empty when it failed).
std::vector<double> RunTimed(const std::vector<std::string>& arguments, const std::string& clockPath,
                             const std::string& logPath)
{
    unlink(clockPath.c_str());
    const pid_t child = fork();
    if (child == 0)
    {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (!freopen(logPath.c_str(), "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(126);
        setenv("LD_PRELOAD", VORNA_FRAME_CLOCK_LIBRARY, 1);
        setenv("VORNA_FRAME_CLOCK", clockPath.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    std::ifstream file(clockPath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int64_t> presents(bytes.size() / sizeof(int64_t));
    std::copy(bytes.begin(), bytes.begin() + (std::ptrdiff_t)(presents.size() * sizeof(int64_t)),
              reinterpret_cast<char*>(presents.data()));
    std::vector<double> frames;
    for (size_t i = 1; i < presents.size(); ++i)
        frames.push_back((double)(presents[i] - presents[i - 1]) * 1e-6);
    return frames;
}

bool LogHas(const std::string& logPath, const std::string& line)
{
    std::ifstream file(logPath);
    for (std::string text; std::getline(file, text);)
        if (text.find(line) != std::string::npos)
            return true;
    return false;
}

// The value below which the fraction of the times lies (nearest rank).
double Percentile(std::vector<double> times, double fraction)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    const size_t rank = (size_t)(fraction * (double)times.size());
    return times[std::min(rank, times.size() - 1)];
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_GlobeSessionFramesAgainstPeer(benchmark::State& state)
{
    const std::string folder = std::string(VORNA_BENCH_HOME) + "/GlobeFrames";
    mkdir(VORNA_BENCH_HOME, 0755);
    mkdir(folder.c_str(), 0755);
    const double fractions[3] = {0.50, 0.95, 0.99};
    std::vector<double> player[3], peer[3];
    size_t playerFrames = 0;
    for (auto _ : state)
    {
        // Each run plays from a new home, as the README's session does.
        const std::string home = folder + "/Home";
        if (std::system(("rm -rf '" + home + "'").c_str()) != 0)
        {
            state.SkipWithError("cannot clear the player's home");
            return;
        }
        const std::vector<double> ours =
            RunTimed({VORNA_PLAYER_BINARY, "--bundle", VORNA_GAME_FLOW_BUNDLE, "--home", home, "--timeline",
                      std::string(VORNA_GAME_TIMELINES) + "/globe-war.timeline", "--gles", "2"},
                     folder + "/player.clock", folder + "/player.log");
        if (ours.empty() || !LogHas(folder + "/player.log", kSessionHash))
        {
            state.SkipWithError("the player failed or played another war (see GlobeFrames/player.log)");
            return;
        }
        const std::vector<double> theirs =
            RunTimed({VORNA_GLOBE_PEER_BINARY, "--frames", std::to_string(ours.size())},
                     folder + "/peer.clock", folder + "/peer.log");
        if (theirs.size() != ours.size())
        {
            state.SkipWithError("the peer failed (see GlobeFrames/peer.log)");
            return;
        }
        playerFrames = ours.size();
        for (int p = 0; p < 3; ++p)
        {
            player[p].push_back(Percentile(ours, fractions[p]));
            peer[p].push_back(Percentile(theirs, fractions[p]));
        }
        state.SetIterationTime(Median(ours) * 1e-3);
    }
    const char* names[3] = {"p50", "p95", "p99"};
    double ratios[3] = {};
    for (int p = 0; p < 3; ++p)
    {
        const double ours = Median(player[p]), theirs = Median(peer[p]);
        state.counters[std::string("player_") + names[p] + "_ms"] = ours;
        state.counters[std::string("peer_") + names[p] + "_ms"] = theirs;
        ratios[p] = theirs > 0 ? ours / theirs : 0;
    }
    state.counters["frames"] = (double)playerFrames;
    ReportRatioAndAim(state, ratios[0], kAim);
    state.counters["p95_ratio"] = ratios[1];
    state.counters["p99_ratio"] = ratios[2];
}
BENCHMARK(BM_GlobeSessionFramesAgainstPeer)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
