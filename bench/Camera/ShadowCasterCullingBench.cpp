// Finding one light's shadow casters among 10,000 renderers, in nanoseconds per renderer: the
// caster culling of a directional and of a spot light (planes built, the scene culled, the
// candidates filtered) against its peer, the same caster planes tested against the same bounds in
// a plain loop.

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/Intersection.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
// Sizes the scene and also serves as the divisor of the ns/renderer counter, so the counter holds
// only while the scene contains exactly this many renderers.
constexpr int kShadowBenchRenderers = 10000;

// A renderer reduced to its bounds: it draws nothing and reports no materials, so the benchmarks
// measure culling work alone.
class ShadowBenchRenderer : public BaseRenderer
{
  public:
    explicit ShadowBenchRenderer(const AABB& bounds) : BaseRenderer(kRendererMesh)
    {
        // With an identity matrix the local and world boxes coincide, so one box serves for both.
        // UpdateTransformInfo is empty, so these values stay as set here.
        m_TransformInfo.worldMatrix.SetIdentity();
        m_TransformInfo.worldAABB = bounds;
        m_TransformInfo.localAABB = bounds;
        ClearDirtyFlags();
    }
    void Render(int, const VertexChannelBindings&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    int32_t GetMaterialInstanceID(int) const override { return 0; }
};

// A camera at the origin looking down -z (60 degrees, far 200, shadows to 50) over boxes spread
// in front of and around it.
struct ShadowBenchScene
{
    ShadowBenchScene()
    {
        // The fixed seed repeats the same boxes on every run, which keeps timings and caster
        // counts comparable.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-80.0f, 80.0f);
        std::uniform_real_distribution<float> height(-2.0f, 10.0f);
        std::uniform_real_distribution<float> depth(-90.0f, 10.0f);
        renderers.reserve(kShadowBenchRenderers);
        for (int i = 0; i < kShadowBenchRenderers; ++i)
        {
            const AABB box(Vector3f(across(random), height(random), depth(random)),
                           Vector3f(0.5f, 0.5f, 0.5f));
            renderers.push_back(std::make_unique<ShadowBenchRenderer>(box));
            // The scene receives a raw pointer while the vector keeps ownership. Growing the
            // vector would move only the unique_ptrs, not the renderers they point to.
            GetRendererScene().AddRenderer(renderers.back().get());
        }
        Matrix4x4f projection, view;
        projection.SetPerspective(60.0f, 1.5f, 0.3f, 200.0f);
        // Camera space is world space: the view runs down -z.
        view.SetIdentity();
        MultiplyMatrices4x4(&projection, &view, &data.cullWorldToClip);
        data.cameraWorldToClip = data.cullWorldToClip;
        InvertMatrix4x4General(data.cullWorldToClip, data.cullClipToWorld);
        data.viewDirection = Vector3f(0.0f, 0.0f, -1.0f);
        data.shadowDistance = 50.0f;
        data.projectionNear = 0.3f;
        data.projectionFar = 200.0f;
        // Shadow distance as a fraction of the far plane: 50 / 200 = 0.25.
        data.farPlaneScale = 50.0f / 200.0f;
        ExtractProjectionPlanes(data.cullWorldToClip, data.shadowCullPlanes);
        // Replaces the extracted near and far planes, so this has to follow
        // ExtractProjectionPlanes. Normals point inward: plane 4 keeps -z - 0.3 >= 0, plane 5
        // keeps z + 50 >= 0, which leaves z from -50 to -0.3.
        data.shadowCullPlanes[4] = Plane(data.viewDirection, -0.3f);
        data.shadowCullPlanes[5] = Plane(-data.viewDirection, 50.0f);
        // The camera shares the side and near planes; only its far plane is then pushed out from
        // 50 to 200. Copying before planes 4 and 5 are set would give the camera different ones.
        std::copy(data.shadowCullPlanes, data.shadowCullPlanes + 6, data.cameraCullPlanes);
        data.cameraCullPlanes[5].distance = 200.0f;
        parameters.ranges[1] = GetRendererScene().GetDynamicRange();
        // Points into this same object, so a copied or moved scene would still refer to the old
        // parameters. The single static instance avoids that.
        data.cullingParameters = &parameters;

        // The sun shines down and a little forward; the spot hangs above the view looking down.
        sun.type = kLightDirectional;
        float* m = sun.lightToWorld.SetIdentity().GetPtr();
        const Vector3f forward = Normalize(Vector3f(0.0f, -1.0f, -0.3f));
        const Vector3f right(1.0f, 0.0f, 0.0f);
        // Forward is about (0, -0.958, -0.287), which gives up = (0, -0.287, 0.958). It is already
        // unit length because forward and right are perpendicular unit vectors.
        const Vector3f up = Cross(forward, right);
        for (int i = 0; i < 3; ++i)
        {
            // Matrices are stored by column: elements 0, 4 and 8 start the right, up and forward
            // axes, and 12 starts the position.
            m[i] = right[i];
            m[4 + i] = up[i];
            m[8 + i] = forward[i];
        }
        spot.type = kLightSpot;
        spot.range = 40.0f;
        // A cotangent of 1 is a half angle of 45 degrees, so the cone is 90 degrees wide.
        spot.cotanHalfSpotAngle = 1.0f;
        // Must follow the loop that fills the sun's axes. The spot inherits the same tilt: from
        // (0, 20, -20) its axis meets y = 0 at z = -26.
        spot.lightToWorld = sun.lightToWorld;
        spot.lightToWorld[12] = 0.0f;
        spot.lightToWorld[13] = 20.0f;
        spot.lightToWorld[14] = -20.0f;
    }
    // Runs before the members are destroyed, so the scene drops its raw pointers while the
    // renderers still exist.
    ~ShadowBenchScene() { GetRendererScene().Clear(); }

    std::vector<std::unique_ptr<ShadowBenchRenderer>> renderers;
    CullingParameters parameters;
    ShadowCullData data;
    ShadowCasterLight sun;
    ShadowCasterLight spot;
};

ShadowBenchScene& GetShadowBenchScene()
{
    // Built on the first call, which both benchmarks make before their timed loops, and then
    // shared, so setup is never timed.
    static ShadowBenchScene s_Scene;
    return s_Scene;
}

void SetPerRendererCounter(benchmark::State& state)
{
    // The inverted rate is time / (iterations * 10000), in seconds: an iteration of 50
    // microseconds gives 5e-9, or 5 ns per renderer.
    state.counters["ns/renderer"] =
        benchmark::Counter(static_cast<double>(kShadowBenchRenderers),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The peer: the sun's caster planes against every box, nothing else.
void BM_ShadowCasterPlanesKernel(benchmark::State& state)
{
    ShadowBenchScene& scene = GetShadowBenchScene();
    ShadowCasterPlanes planes;
    // Computed once outside the timed loop, so the peer's time covers only the box tests.
    CalculateShadowCasterCullPlanes(scene.data.shadowCullPlanes, scene.data.cullClipToWorld,
                                    scene.data.viewPosition, 1.0f, scene.data.farPlaneScale,
                                    kLightDirectional, scene.sun.lightToWorld, planes);
    const SceneNodeRange& range = scene.parameters.ranges[1];
    // Room for every box, so the write index cannot run past the end and the timed loop never
    // allocates.
    std::vector<int> out(static_cast<size_t>(range.count));
    int found = 0;
    for (auto _ : state)
    {
        int count = 0;
        for (int i = 0; i < range.count; ++i)
            if (IntersectAABBPlanes(range.bounds[i], planes.planes, planes.count))
                out[static_cast<size_t>(count++)] = i;
        benchmark::DoNotOptimize(count);
        benchmark::ClobberMemory();
        found = count;
    }
    state.counters["casters"] = static_cast<double>(found);
    state.counters["planes"] = static_cast<double>(planes.count);
    SetPerRendererCounter(state);
}
BENCHMARK(BM_ShadowCasterPlanesKernel)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Argument: 1 the sun, 0 the spot light.
void BM_CullShadowCasters(benchmark::State& state)
{
    ShadowBenchScene& scene = GetShadowBenchScene();
    const ShadowCasterLight& light = state.range(0) == 1 ? scene.sun : scene.spot;
    size_t found = 0;
    for (auto _ : state)
    {
        // Created anew in each iteration so that no casters carry over from the last one; its
        // construction and destruction are therefore part of the time.
        CullingOutput lists;
        CullShadowCasters(light, scene.data, false, lists);
        found = lists.visible[1].size();
        benchmark::DoNotOptimize(lists.visible[1].data());
    }
    state.counters["casters"] = static_cast<double>(found);
    SetPerRendererCounter(state);
}
BENCHMARK(BM_CullShadowCasters)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
