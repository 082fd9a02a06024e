/*
 * Times products over arrays of 4x4 matrices, and single products, in a four-lane and a plain
 * scalar form. The array benchmarks fill their inputs from fixed seeds, select a SIMD level, and
 * hand the kernel to RunAgainstBandwidthBound together with AddArrays, which touches the same
 * arrays with almost no arithmetic. The ratio of the two times shows how far a kernel is from the
 * memory limit. The single-product benchmarks have no such peer and use the library's ordinary
 * timing.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Math/Internal/Simd4f.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/SimdLevel.h"
#include "bench/Core/Math/BandwidthBound.h"

namespace
{
std::vector<Matrix4x4f> RandomMatrices(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    std::vector<Matrix4x4f> matrices(count);
    for (Matrix4x4f& m : matrices)
        for (float& e : m.m_Data)
            e = value(random);
    return matrices;
}

// The peer that moves the same bytes: reads a and b, writes out, one four-lane add per column.
void AddArrays(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    // Each matrix is 16 floats, so the inner loop makes four steps of four lanes.
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 16; c += 4)
            Simd4fStore(out[i].m_Data + c, Simd4fLoad(a[i].m_Data + c) + Simd4fLoad(b[i].m_Data + c));
}

// Plain scalar product, to show what the four-lane form buys.
void MultiplyMatrixArrayScalar(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // The result is gathered here and copied out at the end, so out may be the same array as a
        // or b. SingleMultiplyScalar depends on this.
        float r[16];
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row)
                r[c * 4 + row] = a[i].Get(row, 0) * b[i].Get(0, c) + a[i].Get(row, 1) * b[i].Get(1, c) +
                                 a[i].Get(row, 2) * b[i].Get(2, c) + a[i].Get(row, 3) * b[i].Get(3, c);
        std::memcpy(out[i].m_Data, r, sizeof(r));
    }
}

// range(1), where given: the SIMD level (the label names the one used).
template <void (*Multiply)(const Matrix4x4f*, const Matrix4x4f*, Matrix4x4f*, int)>
void MatrixArrayProduct(benchmark::State& state)
{
    const int count = int(state.range(0));
    // Has to stay alive for the whole function, and precede the label, which reads the level now
    // in force.
    const ScopedSimdLevel level(SimdLevel(state.range(1)));
    state.SetLabel(GetSimdLevelName(GetSimdLevel()));
    const std::vector<Matrix4x4f> a = RandomMatrices(size_t(count), 1), b = RandomMatrices(size_t(count), 2);
    std::vector<Matrix4x4f> out(static_cast<size_t>(count));
    // Small arrays are run several times per iteration so that the timed span is not tiny: 64
    // matrices repeat 312 times (19968 products), 1000 repeat 20 times, and 100000 run once.
    const int repeats = count < 20000 ? 20000 / count : 1;
    RunAgainstBandwidthBound(
        state, size_t(count) * 3 * sizeof(Matrix4x4f), repeats,
        [&] { Multiply(a.data(), b.data(), out.data(), count); },
        [&] { AddArrays(a.data(), b.data(), out.data(), count); });
    state.SetItemsProcessed(int64_t(state.iterations()) * repeats * count);
}

// As MatrixArrayProduct, with one extra base matrix shared by all elements. The byte count still
// covers only a, b and out, since the base is a single matrix however long the arrays are.
void MultiplyMatrixArrayWithBase(benchmark::State& state)
{
    const int count = int(state.range(0));
    const ScopedSimdLevel level(SimdLevel(state.range(1)));
    state.SetLabel(GetSimdLevelName(GetSimdLevel()));
    const std::vector<Matrix4x4f> a = RandomMatrices(size_t(count), 1), b = RandomMatrices(size_t(count), 2);
    const Matrix4x4f base = RandomMatrices(1, 3)[0];
    std::vector<Matrix4x4f> out(static_cast<size_t>(count));
    const int repeats = count < 20000 ? 20000 / count : 1;
    RunAgainstBandwidthBound(
        state, size_t(count) * 3 * sizeof(Matrix4x4f), repeats,
        [&] { MultiplyMatrixArrayWithBase4x4(&base, a.data(), b.data(), out.data(), count); },
        [&] { AddArrays(a.data(), b.data(), out.data(), count); });
    state.SetItemsProcessed(int64_t(state.iterations()) * repeats * count);
}

// One product on hot data: latency of the four-lane kernel against the scalar loop.
void SingleMultiply(benchmark::State& state)
{
    std::vector<Matrix4x4f> m = RandomMatrices(2, 4);
    for (auto _ : state)
    {
        // The result goes back into the first operand, so each product waits for the one before
        // it. That makes this a latency figure rather than a throughput one.
        MultiplyMatrices4x4(&m[0], &m[1], &m[0]);
        benchmark::DoNotOptimize(m[0]);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void SingleMultiplyScalar(benchmark::State& state)
{
    std::vector<Matrix4x4f> m = RandomMatrices(2, 4);
    for (auto _ : state)
    {
        // A count of 1 with the same feedback into m[0], so the two single-product rows compare
        // directly.
        MultiplyMatrixArrayScalar(&m[0], &m[1], &m[0], 1);
        benchmark::DoNotOptimize(m[0]);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
} // namespace

// Three sizes at two levels give six rows. Manual time is required because the runner reports only
// the kernel's share of each iteration; otherwise the peer's time would be included.
BENCHMARK(MatrixArrayProduct<MultiplyMatrixArray4x4>)
    ->ArgsProduct({{64, 1000, 100000}, {0, 2}})
    ->UseManualTime();
// One level is enough here, because the scalar loop never consults it.
BENCHMARK(MatrixArrayProduct<MultiplyMatrixArrayScalar>)
    ->ArgsProduct({{64, 1000, 100000}, {0}})
    ->UseManualTime();
BENCHMARK(MultiplyMatrixArrayWithBase)->ArgsProduct({{1000, 100000}, {0, 2}})->UseManualTime();
BENCHMARK(SingleMultiply);
BENCHMARK(SingleMultiplyScalar);
