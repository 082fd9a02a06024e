// Culling 100,000 renderers for one camera, in nanoseconds per renderer: the scene's culling with
// no workers and with 1, 2, 4 and 7 workers and every one, against its peers, the six-plane
// frustum kernel over the same bounds on one thread and the same spans culled by threads started
// for the pass (as many as the workers, plus the calling thread) — what the machine gives a
// parallel loop at best, so the speed-up is read against it.

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Jobs/JobScheduler.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

// Argument: worker threads (0 runs every span on the calling thread).
void BM_CullNodesInFrustum(benchmark::State& state)
{
    const CullingParameters& parameters = GetCullingBenchScene().parameters;
    const int workers = static_cast<int>(state.range(0));
    std::unique_ptr<JobScheduler> scheduler =
        workers > 0 ? std::make_unique<JobScheduler>(workers, 4) : nullptr;
    for (auto _ : state)
    {
        CullingOutput output;
        CullNodesInFrustum(parameters, output, scheduler.get());
        benchmark::DoNotOptimize(output.visible[1].data());
    }
    state.counters["ns/renderer"] =
        benchmark::Counter(static_cast<double>(parameters.ranges[1].count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CullNodesInFrustum)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(7)
    ->Arg(static_cast<int>(std::thread::hardware_concurrency() > 1 ? std::thread::hardware_concurrency() - 1
                                                                   : 1))
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Argument: threads started besides the calling one; each culls one contiguous span.
void BM_CullOnFreshThreads(benchmark::State& state)
{
    const CullingParameters& parameters = GetCullingBenchScene().parameters;
    const SceneNodeRange& range = parameters.ranges[1];
    const int threads = static_cast<int>(state.range(0)) + 1;
    std::vector<int> out(static_cast<size_t>(range.count));
    std::vector<int> counts(static_cast<size_t>(threads));
    const int perThread = (range.count + threads - 1) / threads;
    auto cull = [&](int t)
    {
        const int begin = std::min(t * perThread, range.count);
        counts[static_cast<size_t>(t)] = CullNodeSpan(
            parameters, range, begin, std::min(begin + perThread, range.count), out.data() + begin);
    };
    for (auto _ : state)
    {
        std::vector<std::thread> started;
        for (int t = 1; t < threads; ++t)
            started.emplace_back(cull, t);
        cull(0);
        for (std::thread& thread : started)
            thread.join();
        benchmark::DoNotOptimize(counts.data());
    }
    state.counters["ns/renderer"] =
        benchmark::Counter(static_cast<double>(range.count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CullOnFreshThreads)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(7)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
} // namespace
