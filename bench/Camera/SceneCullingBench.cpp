// Culling 100,000 renderers for one camera, in nanoseconds per renderer: the scene's culling with
// no workers and with 1, 3 and 7 workers and every one, against its peers, the six-plane
// frustum kernel over the same bounds on one thread and, in the same run, the same spans culled
// by threads started for the pass (as many as the workers, plus the calling thread) — what the
// machine gives a parallel loop at best, so the speed-up is read against it.

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "bench/AimCounters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{
constexpr int kCullingBenchRenderers = 100000;

class CullingBenchRenderer : public BaseRenderer
{
  public:
    explicit CullingBenchRenderer(const AABB& bounds) : BaseRenderer(kRendererMesh)
    {
        m_TransformInfo.worldAABB = bounds;
        ClearDirtyFlags();
    }
    void Render(int, const VertexChannelBindings&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    int32_t GetMaterialInstanceID(int) const override { return 0; }
};

// Boxes spread around a camera at the origin so that about a third are in view.
struct CullingBenchScene
{
    CullingBenchScene()
    {
        std::mt19937 random(42);
        std::uniform_real_distribution<float> coordinate(-150.0f, 150.0f);
        renderers.reserve(kCullingBenchRenderers);
        for (int i = 0; i < kCullingBenchRenderers; ++i)
        {
            const AABB box(Vector3f(coordinate(random), coordinate(random), coordinate(random)),
                           Vector3f(0.5f, 0.5f, 0.5f));
            renderers.push_back(std::make_unique<CullingBenchRenderer>(box));
            GetRendererScene().AddRenderer(renderers.back().get());
        }
        Matrix4x4f projection;
        projection.SetPerspective(90.0f, 1.0f, 0.3f, 200.0f);
        ExtractProjectionPlanes(projection, parameters.planes);
        parameters.planeCount = 6;
        parameters.ranges[1] = GetRendererScene().GetDynamicRange();
    }
    ~CullingBenchScene() { GetRendererScene().Clear(); }

    std::vector<std::unique_ptr<CullingBenchRenderer>> renderers;
    CullingParameters parameters;
};

CullingBenchScene& GetCullingBenchScene()
{
    static CullingBenchScene s_Scene;
    return s_Scene;
}

void BM_FrustumKernelAlone(benchmark::State& state)
{
    const CullingParameters& parameters = GetCullingBenchScene().parameters;
    const SceneNodeRange& range = parameters.ranges[1];
    std::vector<int> out(static_cast<size_t>(range.count));
    for (auto _ : state)
    {
        int count = 0;
        for (int i = 0; i < range.count; ++i)
            if (IntersectAABBFrustum(range.bounds[i], parameters.planes))
                out[static_cast<size_t>(count++)] = i;
        benchmark::DoNotOptimize(count);
        benchmark::ClobberMemory();
    }
    state.counters["ns/renderer"] =
        benchmark::Counter(static_cast<double>(range.count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrustumKernelAlone)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same spans culled by threads started for the pass (as many as the workers, plus the
// calling thread): what the machine gives a parallel loop, the peer of the scheduler's pass.
void CullOnFreshThreads(const CullingParameters& parameters, int threads, std::vector<int>& out,
                        std::vector<int>& counts)
{
    const SceneNodeRange& range = parameters.ranges[1];
    const int perThread = (range.count + threads - 1) / threads;
    auto cull = [&](int t)
    {
        const int begin = std::min(t * perThread, range.count);
        counts[static_cast<size_t>(t)] = CullNodeSpan(
            parameters, range, begin, std::min(begin + perThread, range.count), out.data() + begin);
    };
    std::vector<std::thread> started;
    for (int t = 1; t < threads; ++t)
        started.emplace_back(cull, t);
    cull(0);
    for (std::thread& thread : started)
        thread.join();
}

// Argument: worker threads (0 runs every span on the calling thread). Each iteration also culls
// on fresh threads and on the calling thread alone: "speedup" and "fresh_speedup" are the
// one-thread time over the scheduler's and the fresh threads', "ratio" the scheduler's time over
// the fresh threads' (aim: no slower).
void BM_CullNodesInFrustum(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const CullingParameters& parameters = GetCullingBenchScene().parameters;
    const int workers = static_cast<int>(state.range(0));
    std::unique_ptr<JobScheduler> scheduler =
        workers > 0 ? std::make_unique<JobScheduler>(workers, 4) : nullptr;
    std::vector<int> out(static_cast<size_t>(parameters.ranges[1].count));
    std::vector<int> counts(static_cast<size_t>(workers + 1));
    double ours = 0.0, fresh = 0.0, alone = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point t0 = Clock::now();
        {
            CullingOutput output;
            CullNodesInFrustum(parameters, output, scheduler.get());
            benchmark::DoNotOptimize(output.visible[1].data());
        }
        const Clock::time_point t1 = Clock::now();
        CullOnFreshThreads(parameters, workers + 1, out, counts);
        benchmark::DoNotOptimize(counts.data());
        const Clock::time_point t2 = Clock::now();
        CullOnFreshThreads(parameters, 1, out, counts);
        benchmark::DoNotOptimize(counts.data());
        const Clock::time_point t3 = Clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        ours += seconds;
        fresh += std::chrono::duration<double>(t2 - t1).count();
        alone += std::chrono::duration<double>(t3 - t2).count();
    }
    state.counters["ns/renderer"] =
        benchmark::Counter(static_cast<double>(parameters.ranges[1].count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (ours > 0.0 && fresh > 0.0)
    {
        state.counters["speedup"] = alone / ours;
        state.counters["fresh_speedup"] = alone / fresh;
        ReportRatioAndAim(state, ours / fresh, 1.0);
    }
}
BENCHMARK(BM_CullNodesInFrustum)
    ->Arg(0)
    ->Arg(1)
    ->Arg(3)
    ->Arg(7)
    ->Arg(static_cast<int>(std::thread::hardware_concurrency() > 1 ? std::thread::hardware_concurrency() - 1
                                                                   : 1))
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();
} // namespace
