// Turning a triangle list into one strip: our builder against meshoptimizer's stripifier on the
// same list in the same run, alternately (a 128 x 128 quad grid and a 96 x 48 sphere, both as a mesh
// importer leaves them, row by row). Triangles per second, and "indices_per_triangle" for the
// strip each produces (3 for the plain list).

#include "Runtime/Meshes/TriangleStripifier.h"
#include "bench/AimCounters.h"

#include <benchmark/benchmark.h>
#include <meshoptimizer.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
std::vector<int> MakeStripBenchGrid(int size)
{
    std::vector<int> triangles;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const int a = y * (size + 1) + x, b = a + 1, c = a + size + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, b, c, c, b, d});
        }
    return triangles;
}

std::vector<int> MakeStripBenchSphere(int segments, int rings)
{
    std::vector<int> triangles;
    const int row = segments + 1;
    for (int ring = 0; ring < rings; ++ring)
        for (int segment = 0; segment < segments; ++segment)
        {
            const int a = ring * row + segment, b = a + 1, c = a + row, d = c + 1;
            if (ring != 0)
                triangles.insert(triangles.end(), {a, c, b});
            if (ring + 1 != rings)
                triangles.insert(triangles.end(), {b, c, d});
        }
    return triangles;
}

const std::vector<int>& StripBenchMesh(int which)
{
    static const std::vector<int> s_Grid = MakeStripBenchGrid(128);
    static const std::vector<int> s_Sphere = MakeStripBenchSphere(96, 48);
    return which == 0 ? s_Grid : s_Sphere;
}

// Ours and meshoptimizer's, alternately in every iteration: "ratio" is our time over its (aim
// 1.5, as the kernels'), "indices_per_triangle" and "peer_indices_per_triangle" the strips'.
void BM_StripifyVersusMeshoptimizer(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::vector<int>& triangles = StripBenchMesh((int)state.range(0));
    const std::vector<unsigned int> indices(triangles.begin(), triangles.end());
    size_t vertexCount = 0;
    for (unsigned int i : indices)
        vertexCount = std::max<size_t>(vertexCount, i + 1);
    std::vector<int> strip;
    std::vector<unsigned int> peerStrip(meshopt_stripifyBound(indices.size()));
    size_t peerLength = 0;
    double ours = 0.0, peer = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point t0 = Clock::now();
        StripifyTriangles(triangles.data(), triangles.size(), strip);
        benchmark::DoNotOptimize(strip.data());
        const Clock::time_point t1 = Clock::now();
        // Restart index 0: degenerate triangles join the strips, as ours do.
        peerLength = meshopt_stripify(peerStrip.data(), indices.data(), indices.size(), vertexCount, 0);
        benchmark::DoNotOptimize(peerStrip.data());
        const Clock::time_point t2 = Clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        ours += seconds;
        peer += std::chrono::duration<double>(t2 - t1).count();
    }
    const double count = (double)triangles.size() / 3.0;
    state.SetItemsProcessed(state.iterations() * (int64_t)count);
    state.counters["indices_per_triangle"] = (double)strip.size() / count;
    state.counters["peer_indices_per_triangle"] = (double)peerLength / count;
    if (peer > 0.0)
        ReportRatioAndAim(state, ours / peer, 1.5);
}
} // namespace

BENCHMARK(BM_StripifyVersusMeshoptimizer)->Arg(0)->Arg(1)->ArgName("sphere")->UseManualTime();
