#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/SimdLevel.h"
#include "bench/Core/Math/BandwidthBound.h"

namespace
{
void ExtractPlanes(const Matrix4x4f& m, Plane planes[6])
{
    for (int i = 0; i < 6; ++i)
    {
        const int row = i / 2;
        const float sign = (i % 2) ? -1.0f : 1.0f;
        planes[i] = Plane(m.Get(3, 0) + sign * m.Get(row, 0), m.Get(3, 1) + sign * m.Get(row, 1),
                          m.Get(3, 2) + sign * m.Get(row, 2), m.Get(3, 3) + sign * m.Get(row, 3));
        planes[i].Normalize();
    }
}

// Boxes scattered around a camera at the origin looking along -z: about a quarter of them
// touch its 60-degree frustum, so both the early rejections and the full six-plane path
// are exercised. range(1) = 1 puts every box inside (the worst case). range(2): 1 tests the
// array through IntersectAABBFrustumArray (what scene culling runs) at the SIMD level range(3),
// 0 box by box through the inline test.
void FrustumCulling(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool allInside = state.range(1) != 0;
    const bool array = state.range(2) != 0;
    const ScopedSimdLevel level(SimdLevel(state.range(3)));
    state.SetLabel(array ? GetSimdLevelName(GetSimdLevel()) : "box by box");
    Matrix4x4f projection;
    projection.SetPerspective(60, 1.5f, 0.3f, 1000);
    Plane planes[6];
    ExtractPlanes(projection, planes);

    std::mt19937 random(7);
    std::uniform_real_distribution<float> xy(-60, 60), z(-120, 20), size(0.1f, 2);
    std::uniform_real_distribution<float> inside(-0.5f, 0.5f);
    std::vector<AABB> boxes(static_cast<size_t>(count));
    for (AABB& b : boxes)
    {
        if (allInside)
            b = AABB(Vector3f(inside(random) * 20, inside(random) * 20, -50 + inside(random) * 20),
                     Vector3f(1, 1, 1));
        else
            b = AABB(Vector3f(xy(random), xy(random), z(random)),
                     Vector3f(size(random), size(random), size(random)));
    }
    std::vector<unsigned char> visible(static_cast<size_t>(count)), peerOutput(static_cast<size_t>(count));
    int visibleCount = 0;
    RunAgainstBandwidthBound(
        state, size_t(count) * (sizeof(AABB) + 1), 1,
        [&]
        {
            if (array)
                IntersectAABBFrustumArray(boxes.data(), count, planes, visible.data());
            else
                for (int i = 0; i < count; ++i)
                    visible[size_t(i)] = IntersectAABBFrustum(boxes[size_t(i)], planes);
        },
        [&]
        {
            // Peer: read every box's floats and write one byte per box.
            const float* f = &boxes[0].m_Center.x;
            for (int i = 0; i < count; ++i)
            {
                const float* b = f + 6 * i;
                peerOutput[size_t(i)] = (b[0] + b[1] + b[2] + b[3] + b[4] + b[5]) > 0.0f;
            }
        });
    for (unsigned char v : visible)
        visibleCount += v;
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
    state.counters["visible_fraction"] = double(visibleCount) / count;
}
} // namespace

BENCHMARK(FrustumCulling)
    ->ArgsProduct({{100000}, {0, 1}, {1}, {0, 2}})
    ->ArgsProduct({{100000}, {0, 1}, {0}, {0}})
    ->UseManualTime();
