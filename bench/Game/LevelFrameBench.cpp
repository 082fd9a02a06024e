// The whole game level's frame in the built player, headless at 480 x 320: the war's opening on
// the whole globe (Samples/Game/Timelines/globe-opening.timeline, its own options) from the war's
// start to its last order, drawn by the OpenGL ES 2.0 device on Mesa's software rasteriser
// and with no device at all (--null-gfx). Each run is timed twice, stopped at the war's start
// and 500 frames later, so the start-up, the menus and the loading come off; what is left
// is the milliseconds of one war frame against the 16.7 ms of a frame at 60 frames a second (the
// aim: within it with the ES2 device, and within a tenth of it without a device).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace
{
constexpr double kLevelFrameBudgetMs = 1000.0 / 60.0;
// The war starts at frame 471, after the briefing; the frames measured follow its first volley.
constexpr int kLevelFirstFrame = 550;
constexpr int kLevelLastFrame = 1050;

// The wall seconds of one run of the session to the frame (its output dropped); negative when it
// failed.
double RunLevelSession(const std::string& device, int frames)
{
    const std::string command = std::string(VORNA_PLAYER_BINARY) + " --bundle " + VORNA_GAME_FLOW_BUNDLE +
                                " --home " + VORNA_BENCH_HOME + "/LevelFrame --timeline " +
                                VORNA_GAME_TIMELINES + "/globe-opening.timeline " + device + " --frames " +
                                std::to_string(frames) + " >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

double LevelWarFrameMs(const std::string& device)
{
    const double before = RunLevelSession(device, kLevelFirstFrame);
    const double after = RunLevelSession(device, kLevelLastFrame);
    if (before < 0 || after < 0)
        return -1.0;
    return (after - before) * 1000.0 / (kLevelLastFrame - kLevelFirstFrame);
}

// Both devices in one benchmark: the ES2 frame and the null device's frame, each against the
// frame budget, and the null device's share of the ES2 frame (the aim: a tenth).
void BM_LevelFrame(benchmark::State& state)
{
    double es2 = 0, none = 0;
    for (auto _ : state)
    {
        es2 = LevelWarFrameMs("--gles 2");
        none = LevelWarFrameMs("--null-gfx");
        if (es2 <= 0 || none < 0)
        {
            state.SkipWithError("the player failed");
            return;
        }
        state.SetIterationTime(es2 * 1e-3);
    }
    state.counters["es2_ms_per_frame"] = es2;
    state.counters["es2_share_of_frame_budget"] = es2 / kLevelFrameBudgetMs;
    state.counters["null_gfx_ms_per_frame"] = none;
    state.counters["null_gfx_share_of_frame_budget"] = none / kLevelFrameBudgetMs;
    state.counters["null_gfx_share_of_es2"] = none / es2;
}
BENCHMARK(BM_LevelFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
