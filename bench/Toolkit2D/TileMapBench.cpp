// Tile map and static batch builds inside the player (headless, no GL context), measured by the
// benchmark behaviour of Scripts/TileMapBench.cs in one run. "over_plain" is a build's time over a
// plain loop writing the same vertex arrays into as many meshes (the aim for the geometry: at most
// 2): the full rebuild of a 128 x 128 map of two layers (131,072 vertices) against 32 blocks, a
// one-tile edit against one block, and a block's 3D weld of 1,024 boxes and 2D chaining of a
// checkerboard (512 boxes, 2,048 edges, quadratic as designed) each against one block. The batch
// of 500 records is reported in milliseconds, with its collider (whose mesh the 3D physics takes
// in) and without.
#include "tests/Support/ProgramTestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace
{
struct TileMapRun
{
    bool ok = false;
    int vertices = 0, weldVertices = 0, edges = 0;
    double fullMs = 0, plainFullMs = 0, oneMs = 0, plainOneMs = 0, weldMs = 0, chainMs = 0, plainBlockMs = 0,
           batchMs = 0, batchRenderMs = 0;
};

const TileMapRun& RunTileMapBench()
{
    static const TileMapRun run = []
    {
        TileMapRun found;
        TempFolder home;
        const ProcessResult result =
            RunProgram(VORNA_PLAYER_BINARY, {"--bundle", VORNA_TOOLKIT2D_TILEMAP_BENCH_BUNDLE, "--home",
                                             home.Join("Home"), "--null-gfx", "--frames", "5"});
        for (const std::string& line : SplitLines(result.output))
            if (std::sscanf(
                    line.c_str(),
                    "TileMapBench vertices %d full_ms %lf plain_full_ms %lf one_ms %lf plain_one_ms %lf "
                    "weld_vertices %d weld_ms %lf edges %d chain_ms %lf plain_block_ms %lf batch_ms %lf "
                    "batch_render_ms %lf",
                    &found.vertices, &found.fullMs, &found.plainFullMs, &found.oneMs, &found.plainOneMs,
                    &found.weldVertices, &found.weldMs, &found.edges, &found.chainMs, &found.plainBlockMs,
                    &found.batchMs, &found.batchRenderMs) == 12)
                found.ok = true;
        if (result.status != 0 || !found.ok)
            std::fprintf(stderr, "the benchmark run failed:\n%s\n", result.output.c_str());
        return found;
    }();
    return run;
}

void Report(benchmark::State& state, double ms, double plainMs)
{
    for (auto _ : state)
        state.SetIterationTime(ms * 1e-3);
    state.counters["ms"] = ms;
    if (plainMs > 0)
    {
        state.counters["plain_ms"] = plainMs;
        state.counters["over_plain"] = ms / plainMs;
    }
}

#define VORNA_TILEMAP_BENCH(name, body)                                                                      \
    void name(benchmark::State& state)                                                                       \
    {                                                                                                        \
        const TileMapRun& run = RunTileMapBench();                                                           \
        if (!run.ok)                                                                                         \
        {                                                                                                    \
            state.SkipWithError("the player run reported no timing");                                        \
            return;                                                                                          \
        }                                                                                                    \
        body;                                                                                                \
    }                                                                                                        \
    BENCHMARK(name)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)

VORNA_TILEMAP_BENCH(BM_TileMapFullRebuild,
                    (Report(state, run.fullMs, run.plainFullMs), state.counters["vertices"] = run.vertices));
VORNA_TILEMAP_BENCH(BM_TileMapOneTileEdit, Report(state, run.oneMs, run.plainOneMs));
VORNA_TILEMAP_BENCH(BM_TileMapWeldBlock, (Report(state, run.weldMs, run.plainBlockMs),
                                          state.counters["welded_vertices"] = run.weldVertices));
VORNA_TILEMAP_BENCH(BM_TileMapChainCheckerboard,
                    (Report(state, run.chainMs, run.plainBlockMs), state.counters["edges"] = run.edges));
VORNA_TILEMAP_BENCH(BM_StaticBatch500Records, (Report(state, run.batchMs, 0),
                                               state.counters["without_collider_ms"] = run.batchRenderMs));
} // namespace
