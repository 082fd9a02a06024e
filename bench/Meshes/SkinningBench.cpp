// CPU skinning of a 65535-vertex mesh with 1, 2 and 4 bones per vertex and position (P),
// normal (PN) and tangent (PNT) channels: the vector kernels and the scalar routines. Bytes per
// vertex are what a kernel must move: the source and destination vertices and the influence
// record (the matrices stay in cache). The bandwidth bound in the same run is memcpy of the same
// number of bytes: "vs_memcpy" is the kernel's speed as a fraction of it (1 = as fast as a copy).
// The vector kernels run at each SIMD level (the argument; the label names the level used), and
// also report "kernel_over_bound": the kernel's time over a memcpy of the same bytes run
// alternately with it in every iteration (robust on a busy machine; 1 = as fast as a copy).

#include "Runtime/Core/Math/SimdLevel.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning.h"
#include "Runtime/Meshes/VertexKernels.h"
#include "bench/Core/Math/BandwidthBound.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

namespace
{
constexpr int kSkinBenchVertices = 65535;
constexpr int kSkinBenchBones = 32;

struct SkinBenchData
{
    std::vector<float> source;
    std::vector<float> destination;
    std::vector<Matrix4x4f> matrices;
    std::vector<int32_t> one;
    std::vector<BoneInfluence2> two;
    std::vector<BoneInfluence> four;

    SkinBenchData()
    {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
        std::uniform_int_distribution<int> bone(0, kSkinBenchBones - 1);
        source.resize((size_t)kSkinBenchVertices * 10);
        destination.resize(source.size());
        for (float& f : source)
            f = spread(random);
        for (int b = 0; b < kSkinBenchBones; ++b)
        {
            Matrix4x4f m = Matrix4x4f::identity;
            for (int e : {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14})
                m[e] += spread(random) * 0.1f;
            matrices.push_back(m);
        }
        for (int v = 0; v < kSkinBenchVertices; ++v)
        {
            one.push_back(bone(random));
            two.push_back(BoneInfluence2{{0.7f, 0.3f}, {bone(random), bone(random)}});
            four.push_back(BoneInfluence{{0.4f, 0.3f, 0.2f, 0.1f},
                                         {bone(random), bone(random), bone(random), bone(random)}});
        }
    }
};

SkinBenchData& GetSkinBenchData()
{
    static SkinBenchData* s_SkinBenchData = new SkinBenchData();
    return *s_SkinBenchData;
}

size_t SkinBenchInfluenceSize(int bones)
{
    return bones == 1 ? 4 : bones == 2 ? sizeof(BoneInfluence2) : sizeof(BoneInfluence);
}

// memcpy's speed on this machine for a copy of `bytes` bytes (half read, half written), best of
// a few warm repeats.
double SkinBenchMemcpyBytesPerSecond(size_t bytes)
{
    std::vector<uint8_t> from(bytes / 2 + 64, 1), to(bytes / 2 + 64);
    double best = 1e30;
    for (int repeat = 0; repeat < 30; ++repeat)
    {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), bytes / 2);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, seconds);
    }
    return (double)bytes / best;
}

void ReportSkinBench(benchmark::State& state, size_t bytesPerVertex)
{
    const size_t bytes = bytesPerVertex * kSkinBenchVertices;
    static double s_MemcpyRate = 0.0;
    static size_t s_MemcpyBytes = 0;
    if (s_MemcpyBytes != bytes)
    {
        s_MemcpyRate = SkinBenchMemcpyBytesPerSecond(bytes);
        s_MemcpyBytes = bytes;
    }
    state.SetItemsProcessed(state.iterations() * kSkinBenchVertices);
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes);
    // Seconds memcpy would take for the same bytes, per second of the kernel.
    state.counters["vs_memcpy"] = benchmark::Counter(
        (double)state.iterations() * (double)bytes / s_MemcpyRate, benchmark::Counter::kIsRate);
}

void BM_SkinKernel(benchmark::State& state, SkinKernel kernel, int bones, bool normals, bool tangents)
{
    SkinBenchData& data = GetSkinBenchData();
    const ScopedSimdLevel level(SimdLevel(state.range(0)));
    state.SetLabel(GetSimdLevelName(GetSimdLevel()));
    const int floats = 3 + (normals ? 3 : 0) + (tangents ? 4 : 0);
    const void* influences = bones == 1   ? (const void*)data.one.data()
                             : bones == 2 ? (const void*)data.two.data()
                                          : (const void*)data.four.data();
    const size_t bytes = ((size_t)floats * 8 + SkinBenchInfluenceSize(bones)) * kSkinBenchVertices;
    std::vector<uint8_t> from(bytes / 2, 1), to(bytes / 2);
    RunAgainstBandwidthBound(
        state, bytes, 1,
        [&]
        {
            kernel(data.matrices.data(), data.source.data(),
                   data.source.data() + (size_t)kSkinBenchVertices * floats, influences,
                   data.destination.data());
        },
        [&] { std::memcpy(to.data(), from.data(), from.size()); });
    ReportSkinBench(state, (size_t)floats * 8 + SkinBenchInfluenceSize(bones));
}

void BM_SkinScalar(benchmark::State& state, void (*routine)(const SkinMeshRecord&), int bones, bool normals,
                   bool tangents)
{
    SkinBenchData& data = GetSkinBenchData();
    const int floats = 3 + (normals ? 3 : 0) + (tangents ? 4 : 0);
    SkinMeshRecord record;
    record.bonesPerVertex = bones;
    record.influences = bones == 1   ? (const void*)data.one.data()
                        : bones == 2 ? (const void*)data.two.data()
                                     : (const void*)data.four.data();
    record.boneCount = kSkinBenchBones;
    record.matrices = data.matrices.data();
    record.source = data.source.data();
    record.destination = data.destination.data();
    record.sourceStride = record.destinationStride = floats * 4;
    record.normalOffset = 12;
    record.tangentOffset = 24;
    record.skinNormals = normals;
    record.skinTangents = tangents;
    record.vertexCount = kSkinBenchVertices;
    for (auto _ : state)
    {
        routine(record);
        benchmark::ClobberMemory();
    }
    ReportSkinBench(state, (size_t)floats * 8 + SkinBenchInfluenceSize(bones));
}

void BM_SkinBandwidthPeer(benchmark::State& state)
{
    // memcpy of the 4-bone PNT kernel's bytes, for the absolute figure beside the ratios.
    const size_t bytes = (size_t)(40 * 2 + sizeof(BoneInfluence)) * kSkinBenchVertices;
    std::vector<uint8_t> from(bytes / 2, 1), to(bytes / 2);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes);
}
} // namespace

BENCHMARK_CAPTURE(BM_SkinKernel, 1P, &SkinKernel1P, 1, false, false)->Arg(0)->Arg(2)->UseManualTime();
BENCHMARK_CAPTURE(BM_SkinKernel, 1PN, &SkinKernel1PN, 1, true, false)->Arg(0)->Arg(2)->UseManualTime();
BENCHMARK_CAPTURE(BM_SkinKernel, 1PNT, &SkinKernel1PNT, 1, true, true)->Arg(0)->Arg(2)->UseManualTime();
BENCHMARK_CAPTURE(BM_SkinKernel, 2P, &SkinKernel2P, 2, false, false)->Arg(0)->Arg(2)->UseManualTime();
BENCHMARK_CAPTURE(BM_SkinKernel, 2PN, &SkinKernel2PN, 2, true, false)->Arg(0)->Arg(2)->UseManualTime();
BENCHMARK_CAPTURE(BM_SkinKernel, 2PNT, &SkinKernel2PNT, 2, true, true)->Arg(0)->Arg(2)->UseManualTime();
BENCHMARK_CAPTURE(BM_SkinKernel, 4P, &SkinKernel4P, 4, false, false)->Arg(0)->Arg(2)->UseManualTime();
BENCHMARK_CAPTURE(BM_SkinKernel, 4PN, &SkinKernel4PN, 4, true, false)->Arg(0)->Arg(2)->UseManualTime();
BENCHMARK_CAPTURE(BM_SkinKernel, 4PNT, &SkinKernel4PNT, 4, true, true)->Arg(0)->Arg(2)->UseManualTime();
BENCHMARK_CAPTURE(BM_SkinScalar, 1PNT, &SkinVerticesScalar1PNT, 1, true, true);
BENCHMARK_CAPTURE(BM_SkinScalar, 2PNT, &SkinVerticesScalar2PNT, 2, true, true);
BENCHMARK_CAPTURE(BM_SkinScalar, 4PNT, &SkinVerticesScalar4PNT, 4, true, true);
BENCHMARK(BM_SkinBandwidthPeer);
