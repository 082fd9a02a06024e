/*
 * Times an empty loop, which shows the harness's own cost per iteration.
 */
#include <benchmark/benchmark.h>
static void BM_Noop(benchmark::State& s) { for (auto _ : s) benchmark::DoNotOptimize(0); }
BENCHMARK(BM_Noop);
