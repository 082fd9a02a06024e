#pragma once

// The counters of a benchmark row held to an aim: "ratio" is ours over the peer measured in the
// same run, as times (below 1: faster than the peer), and "aim" the ratio the row is held to
// (met when ratio <= aim). A row held to an absolute figure prints that figure and its aim.

#include <benchmark/benchmark.h>

inline void ReportRatioAndAim(benchmark::State& state, double oursOverPeer, double aim)
{
    state.counters["ratio"] = oursOverPeer;
    state.counters["aim"] = aim;
}

inline void ReportAim(benchmark::State& state, double aim)
{
    state.counters["aim"] = aim;
}
