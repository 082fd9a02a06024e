// A whole simulated 20-minute war of the game bundle in the built player, headless at the game's
// own speed (time scale 1, 30 frames a second of game time), at 112, 448 and 1,792 nations: frames
// per second of wall time and the milliseconds of one frame (the player's start-up taken off)
// against the 16.7 ms of a frame at 60 frames a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace
{
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kWarSeconds = 20.0 * 60.0;
constexpr double kFramesPerGameSecond = 30.0;

// The wall seconds of one player run (its output dropped); negative when it failed.
double RunPlayer(const std::string& arguments)
{
    const std::string command = std::string(VORNA_PLAYER_BINARY) + " --bundle " + VORNA_GAME_BUNDLE +
                                " --home " + VORNA_BENCH_HOME + " --null-gfx " + arguments +
                                " >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

void BM_AIWar(benchmark::State& state)
{
    const int nations = static_cast<int>(state.range(0));
    const std::string world = "nations=" + std::to_string(nations) + " alliances=4 seed=42";
    // The start-up and the world's set-up: the same war stopped after a few frames.
    const double startup = RunPlayer("--frames 3 " + world + " events=0");
    const double frames = kWarSeconds * kFramesPerGameSecond;
    double warSeconds = 0;
    for (auto _ : state)
    {
        const double seconds = RunPlayer(world + " minutes=20 timescale=1 events=0");
        if (seconds < 0 || startup < 0)
        {
            state.SkipWithError("the player failed");
            return;
        }
        warSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double runs = static_cast<double>(state.iterations());
    const double frameMs = (warSeconds / runs - startup) * 1000.0 / frames;
    state.counters["frames_per_second"] = frames / (warSeconds / runs);
    state.counters["ms_per_frame"] = frameMs;
    state.counters["share_of_frame_budget"] = frameMs / kFrameBudgetMs;
    state.SetItemsProcessed(static_cast<int64_t>(frames * runs));
}
BENCHMARK(BM_AIWar)->Arg(112)->Arg(448)->Arg(1792)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
