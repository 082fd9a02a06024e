#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Math/ArrayTransforms.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Core/Math/SimdLevel.h"
#include "bench/Core/Math/BandwidthBound.h"

namespace
{
// range(1): the SIMD level (lowered to what the processor has; the label names the one used).
void TransformPoints(benchmark::State& state)
{
    const int count = int(state.range(0));
    const ScopedSimdLevel level(SimdLevel(state.range(1)));
    state.SetLabel(GetSimdLevelName(GetSimdLevel()));
    std::mt19937 random(5);
    std::uniform_real_distribution<float> value(-100.0f, 100.0f);
    std::vector<Vector3f> in(static_cast<size_t>(count)), out(static_cast<size_t>(count));
    for (Vector3f& p : in)
        p = Vector3f(value(random), value(random), value(random));
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), EulerToQuaternion(Vector3f(0.1f, 0.2f, 0.3f)), Vector3f(2, 2, 2));
    const size_t bytes = size_t(count) * sizeof(Vector3f);
    const int repeats = count < 100000 ? 100000 / count : 1;
    // Peer: memcpy of the same input into the same output.
    RunAgainstBandwidthBound(
        state, 2 * bytes, repeats, [&] { TransformPointArray(m, in.data(), out.data(), count); },
        [&] { std::memcpy(out.data(), in.data(), bytes); });
    state.SetItemsProcessed(int64_t(state.iterations()) * repeats * count);
}

// Positions inside interleaved 32-byte vertices (position, normal, UV), as the dynamic batcher
// moves them; the peer copies the same 12 bytes a vertex with memcpy. range(1) as above.
void TransformPointsStrided(benchmark::State& state)
{
    constexpr int kStride = 32;
    const int count = int(state.range(0));
    const ScopedSimdLevel level(SimdLevel(state.range(1)));
    state.SetLabel(GetSimdLevelName(GetSimdLevel()));
    std::mt19937 random(5);
    std::uniform_real_distribution<float> value(-100.0f, 100.0f);
    std::vector<float> in(size_t(count) * kStride / 4), out(in.size());
    for (float& f : in)
        f = value(random);
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), EulerToQuaternion(Vector3f(0.1f, 0.2f, 0.3f)), Vector3f(2, 2, 2));
    const int repeats = 100000 / count;
    RunAgainstBandwidthBound(
        state, 2 * size_t(count) * sizeof(Vector3f), repeats,
        [&] { TransformPointArrayStrided(m, in.data(), kStride, out.data(), kStride, count); },
        [&]
        {
            for (int i = 0; i < count; ++i)
                std::memcpy(&out[size_t(i) * kStride / 4], &in[size_t(i) * kStride / 4], sizeof(Vector3f));
        });
    state.SetItemsProcessed(int64_t(state.iterations()) * repeats * count);
}
} // namespace

BENCHMARK(TransformPointsStrided)->ArgsProduct({{6000}, {0, 2}})->UseManualTime();
BENCHMARK(TransformPoints)->ArgsProduct({{10000, 1000000}, {0, 1, 2}})->UseManualTime();
