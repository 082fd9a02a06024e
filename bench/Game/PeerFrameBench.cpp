// The player's frame against its peer: vorna-gles-peer (bench/GlesPeer), a bare surfaceless EGL +
// OpenGL ES 2.0 program drawing the frames the player drew, read from the player's draw trace (the
// same objects, uploads, clears and draws with the same meshes, textures, uniforms and states).
// Two scenes: the whole-globe level (globe-opening.timeline, 480 x 320, its war frames) and
// levels of 250, 1,000, 2,000 and 4,000 lit cube renderers (Level/make-renderers-bundle.py) at
// 480 x 320, where the figures a renderer (main_us_per_renderer, peer_main_us_per_renderer) show
// whether the cost grows faster than the count.
//
// Every figure is the difference of a short and a long run of the same program as child
// processes, so start-up, loading and the peer's object making come off: wall milliseconds a frame
// and the main thread's processor milliseconds a frame (read from /proc before the child is
// reaped). The runs alternate player, peer, player, peer; each side's figure is the median of its
// iterations. ratio: the player's wall time a frame over the peer's (aim 1.2); main_thread_ratio:
// the same for the main thread's processor time (aim 2).
#include "bench/AimCounters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr double kFrameAim = 1.2;
constexpr double kMainThreadAim = 2.0;

struct ChildCost
{
    double wallSeconds = 0;
    double mainThreadSeconds = 0;
    bool ok = false;
};

// The main thread's user and system seconds of a child that has exited but is not reaped yet.
double MainThreadSeconds(pid_t child)
{
    std::ifstream stat("/proc/" + std::to_string(child) + "/task/" + std::to_string(child) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::vector<std::string> values;
    for (std::string value; fields >> value;)
        values.push_back(value);
    // After the name: state is field 3, utime 14 and stime 15.
    if (values.size() < 13)
        return -1;
    const double ticks = (double)sysconf(_SC_CLK_TCK);
    return (std::stod(values[11]) + std::stod(values[12])) / ticks;
}

ChildCost RunChild(const std::vector<std::string>& arguments)
{
    ChildCost cost;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0)
    {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (child < 0)
        return cost;
    siginfo_t info{};
    if (waitid(P_PID, (id_t)child, &info, WEXITED | WNOWAIT) != 0)
        return cost;
    cost.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.mainThreadSeconds = MainThreadSeconds(child);
    int status = 0;
    waitpid(child, &status, 0);
    cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && cost.mainThreadSeconds >= 0;
    return cost;
}

struct Scene
{
    std::string name;
    // The player's arguments but for --frames.
    std::vector<std::string> player;
    int traceFirst = 0;
    int shortFrames = 0;
    int longFrames = 0;
};

std::vector<std::string> With(std::vector<std::string> arguments, std::vector<std::string> more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The trace of ten frames of the scene, made once per process.
std::string TraceOf(const Scene& scene)
{
    const std::string folder = std::string(VORNA_BENCH_HOME) + "/PeerFrame";
    mkdir(VORNA_BENCH_HOME, 0755);
    mkdir(folder.c_str(), 0755);
    const std::string path = folder + "/" + scene.name + ".trace";
    const ChildCost made =
        RunChild(With(scene.player, {"--frames", std::to_string(scene.traceFirst + 10), "--draw-trace", path,
                                     "--draw-trace-frames", std::to_string(scene.traceFirst) + ":10"}));
    return made.ok ? path : std::string();
}

// The medians of one scene's runs, in milliseconds a frame.
struct SceneCost
{
    double wall = 0, main = 0, peer = 0, peerMain = 0;
};

SceneCost RunAgainstPeer(benchmark::State& state, const Scene& scene)
{
    const std::string trace = TraceOf(scene);
    if (trace.empty())
    {
        state.SkipWithError("the player could not write the draw trace");
        return {};
    }
    const int frames = scene.longFrames - scene.shortFrames;
    std::vector<double> playerWall, playerMain, peerWall, peerMain;
    for (auto _ : state)
    {
        const ChildCost playerShort =
            RunChild(With(scene.player, {"--frames", std::to_string(scene.shortFrames)}));
        const ChildCost peerShort = RunChild({VORNA_GLES_PEER_BINARY, trace, "--frames", "20"});
        const ChildCost playerLong =
            RunChild(With(scene.player, {"--frames", std::to_string(scene.longFrames)}));
        const ChildCost peerLong =
            RunChild({VORNA_GLES_PEER_BINARY, trace, "--frames", std::to_string(20 + frames)});
        if (!playerShort.ok || !playerLong.ok || !peerShort.ok || !peerLong.ok)
        {
            state.SkipWithError("the player or the peer failed");
            return {};
        }
        playerWall.push_back((playerLong.wallSeconds - playerShort.wallSeconds) * 1e3 / frames);
        playerMain.push_back((playerLong.mainThreadSeconds - playerShort.mainThreadSeconds) * 1e3 / frames);
        peerWall.push_back((peerLong.wallSeconds - peerShort.wallSeconds) * 1e3 / frames);
        peerMain.push_back((peerLong.mainThreadSeconds - peerShort.mainThreadSeconds) * 1e3 / frames);
        state.SetIterationTime(playerWall.back() * 1e-3);
    }
    const double wall = Median(playerWall), main = Median(playerMain);
    const double peer = Median(peerWall), peerMainThread = Median(peerMain);
    state.counters["player_ms_per_frame"] = wall;
    state.counters["peer_ms_per_frame"] = peer;
    state.counters["player_main_ms_per_frame"] = main;
    state.counters["peer_main_ms_per_frame"] = peerMainThread;
    ReportRatioAndAim(state, peer > 0 ? wall / peer : 0, kFrameAim);
    state.counters["main_thread_ratio"] = peerMainThread > 0 ? main / peerMainThread : 0;
    state.counters["main_thread_aim"] = kMainThreadAim;
    return {wall, main, peer, peerMainThread};
}

void BM_LevelFrameAgainstPeer(benchmark::State& state)
{
    Scene scene;
    scene.name = "globe-opening";
    scene.player = {VORNA_PLAYER_BINARY,
                    "--bundle",
                    VORNA_GAME_FLOW_BUNDLE,
                    "--home",
                    std::string(VORNA_BENCH_HOME) + "/PeerFrame/Level",
                    "--timeline",
                    std::string(VORNA_GAME_TIMELINES) + "/globe-opening.timeline",
                    "--gles",
                    "2"};
    // The war starts at frame 471, after the briefing; the frames measured follow its first volley.
    scene.traceFirst = 770;
    scene.shortFrames = 550;
    scene.longFrames = 850;
    RunAgainstPeer(state, scene);
}
BENCHMARK(BM_LevelFrameAgainstPeer)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RenderersFrameAgainstPeer(benchmark::State& state)
{
    const int count = (int)state.range(0);
    Scene scene;
    scene.name = "renderers-" + std::to_string(count);
    scene.player = {VORNA_PLAYER_BINARY,
                    "--bundle",
                    VORNA_RENDERERS_BENCH_BUNDLE_PREFIX + std::to_string(count),
                    "--home",
                    std::string(VORNA_BENCH_HOME) + "/PeerFrame/Renderers" + std::to_string(count),
                    "--screen",
                    "480x320",
                    "--gles",
                    "2"};
    scene.traceFirst = 100;
    scene.shortFrames = 50;
    scene.longFrames = 550;
    const SceneCost cost = RunAgainstPeer(state, scene);
    state.counters["main_us_per_renderer"] = cost.main * 1e3 / count;
    state.counters["peer_main_us_per_renderer"] = cost.peerMain * 1e3 / count;
    state.counters["us_per_renderer"] = cost.wall * 1e3 / count;
}
BENCHMARK(BM_RenderersFrameAgainstPeer)
    ->ArgName("renderers")
    ->Arg(250)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
} // namespace
