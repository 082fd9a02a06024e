// Loading clips: the read of a whole clip stream against copying the same bytes (the bandwidth
// roof of this machine in the same run), and unpacking compressed rotation curves.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "tests/Support/AnimationClipFixture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

namespace
{
dynamic_array<uint8_t> FixtureBytes(int keys, bool compressed)
{
    AnimationClipFixtureOptions options;
    options.keys = keys;
    options.compressed = compressed;
    AnimationClip* clip = MakeFixtureAnimationClip(options);
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*clip, bytes, 0);
    DeleteObjectAndUnpersist(clip);
    return bytes;
}

// Whole clips of keys per curve (and their muscle clip), read into one clip again and again.
void BM_ClipRead(benchmark::State& state)
{
    const dynamic_array<uint8_t> bytes = FixtureBytes(int(state.range(0)), state.range(1) != 0);
    AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
    for (auto _ : state)
    {
        ReadObjectFromMemory(*clip, bytes, 0);
        // A fresh clip's read: no muscle clip yet.
        clip->NotifyClipChanged(true);
        benchmark::ClobberMemory();
    }
    DeleteObjectAndUnpersist(clip);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ClipRead)->ArgsProduct({{8, 64, 1024}, {0, 1}})->ArgNames({"keys", "compressed"});

// The same bytes copied: what the read is measured against.
void BM_ClipBytesMemcpy(benchmark::State& state)
{
    const dynamic_array<uint8_t> bytes = FixtureBytes(int(state.range(0)), state.range(1) != 0);
    dynamic_array<uint8_t> copy(bytes.size(), MemoryLabel::TempAlloc);
    for (auto _ : state)
    {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ClipBytesMemcpy)->ArgsProduct({{8, 64, 1024}, {0, 1}})->ArgNames({"keys", "compressed"});

void BM_RotationDecompress(benchmark::State& state)
{
    const int keys = int(state.range(0));
    QuaternionCurve curve;
    for (int k = 0; k < keys; ++k)
    {
        const float angle = 0.01f * float(k);
        KeyframeTpl<Quaternionf> key(float(k) / 30.0f,
                                     Quaternionf(0.0f, std::sin(angle), 0.0f, std::cos(angle)));
        key.inSlope = key.outSlope = Quaternionf(0.0f, 0.5f * std::cos(angle), 0.0f, -0.5f * std::sin(angle));
        curve.curve.m_Curve.push_back(key);
    }
    CompressedAnimationCurve record;
    record.CompressQuatCurve(curve);
    QuaternionCurve out;
    for (auto _ : state)
    {
        record.DecompressQuatCurve(out);
        benchmark::DoNotOptimize(out.curve.m_Curve.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * keys);
}
BENCHMARK(BM_RotationDecompress)->Arg(64)->Arg(4096);
} // namespace
