// The kinara kernels: streamed sampling of 50, 500 and 2,000 curves moving forward and in the
// animator's access order (previous, current, previous, target: each step back rescans the
// stream), in curves x samples per second with the stream bytes read; dense sampling in bytes
// per second; a pose to global in nodes per second; skin matrices in bones per second beside
// the meshes' matrix-array multiply of the same bones; building a controller's animation set in
// time per controller; quaternions normalised beside the estimate form as a peer.
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/Clip.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ClipSampling.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"
#include "Runtime/Animator/Kinara/SkinMatrices.h"
#include "Runtime/Animator/Kinara/StreamedClip.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "tests/Animator/ControllerFixture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace kinara;

namespace
{
constexpr float kKeyRate = 30.0f;
constexpr float kSampleStep = 1.0f / 60.0f;

// One second of keys at 30 per second for every curve, and the late sentinel frame.
struct StreamedFixture
{
    std::vector<uint32_t> words;
    Clip clip;
    memory::ChainedAllocator allocator{4096};
    ClipMemory* memory = nullptr;
    ClipOutput* output = nullptr;

    explicit StreamedFixture(uint32_t curves)
    {
        std::vector<StreamedFrame> frames;
        for (int f = 0; f <= int(kKeyRate); ++f)
        {
            StreamedFrame frame{float(f) / kKeyRate, {}};
            for (uint32_t c = 0; c < curves; ++c)
                frame.keys.push_back({c, {0.01f * float(c), -0.5f, 1.0f, float(f)}});
            frames.push_back(frame);
        }
        frames.push_back({std::numeric_limits<float>::infinity(), {}});
        words = EncodeStreamedClipFrames(frames);
        clip.m_StreamedClip.data.Set(words.data());
        clip.m_StreamedClip.dataCount = uint32_t(words.size());
        clip.m_StreamedClip.curveCount = curves;
        memory = CreateClipMemory(clip, curves, allocator);
        output = CreateClipOutput(curves, allocator);
    }
    StreamedFixture(const StreamedFixture&) = delete;
};

void BM_StreamedSampleForward(benchmark::State& state)
{
    const uint32_t curves = uint32_t(state.range(0));
    StreamedFixture fixture(curves);
    float time = 0.0f;
    int64_t samples = 0;
    for (auto _ : state)
    {
        SampleClip(fixture.clip, time, *fixture.memory, *fixture.output);
        benchmark::DoNotOptimize(fixture.output->m_Values);
        time += kSampleStep;
        if (time > 1.0f)
            time = 0.0f; // one rescan per second of clip
        ++samples;
    }
    state.SetItemsProcessed(samples * curves);
    // The stream is read once per pass: its bytes over the samples of a pass.
    state.SetBytesProcessed(int64_t(double(samples) * kSampleStep * double(fixture.words.size() * 4)));
}
BENCHMARK(BM_StreamedSampleForward)->Arg(50)->Arg(500)->Arg(2000);

void BM_StreamedSampleAnimatorOrder(benchmark::State& state)
{
    const uint32_t curves = uint32_t(state.range(0));
    StreamedFixture fixture(curves);
    float time = kSampleStep;
    int64_t samples = 0;
    int64_t rescans = 0;
    for (auto _ : state)
    {
        const float target = std::fmod(time + 0.25f, 1.0f);
        for (float at : {time - kSampleStep, time, time - kSampleStep, target})
        {
            SampleClip(fixture.clip, at, *fixture.memory, *fixture.output);
            benchmark::DoNotOptimize(fixture.output->m_Values);
        }
        samples += 4;
        time += kSampleStep;
        if (time > 1.0f)
            time = kSampleStep;
    }
    rescans = fixture.memory->m_Rescans;
    state.SetItemsProcessed(samples * curves);
    state.counters["rescans_per_frame"] = double(rescans) / double(samples / 4 > 0 ? samples / 4 : 1);
}
BENCHMARK(BM_StreamedSampleAnimatorOrder)->Arg(50)->Arg(500)->Arg(2000);

void BM_DenseSample(benchmark::State& state)
{
    const uint32_t curves = uint32_t(state.range(0));
    const int32_t frames = 31;
    std::vector<float> samples(size_t(frames) * curves, 1.0f);
    Clip clip;
    clip.m_DenseClip.m_FrameCount = frames;
    clip.m_DenseClip.m_CurveCount = curves;
    clip.m_DenseClip.m_SampleRate = kKeyRate;
    clip.m_DenseClip.m_SampleArray.Set(samples.data());
    clip.m_DenseClip.m_SampleArrayCount = uint32_t(samples.size());
    memory::ChainedAllocator allocator(4096);
    ClipMemory* memory = CreateClipMemory(clip, curves, allocator);
    ClipOutput* output = CreateClipOutput(curves, allocator);
    float time = 0.0f;
    for (auto _ : state)
    {
        SampleClip(clip, time, *memory, *output);
        benchmark::DoNotOptimize(output->m_Values);
        time = time > 1.0f ? 0.0f : time + kSampleStep;
    }
    // Two frames read and one written per sample.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(3 * curves * sizeof(float)));
}
BENCHMARK(BM_DenseSample)->Arg(50)->Arg(500)->Arg(2000);

// A chain of limbs: every node's parent a few before it.
void BM_PoseToGlobal(benchmark::State& state)
{
    const uint32_t count = uint32_t(state.range(0));
    std::vector<Node> nodes(count);
    std::vector<uint32_t> ids(count, 0);
    std::vector<xform> local(count), global(count);
    for (uint32_t i = 1; i < count; ++i)
    {
        nodes[i].m_ParentId = int32_t(i > 4 ? i - 1 - i % 4 : i - 1);
        local[i].t = float4(0.1f, 0.2f, 0.0f, 0.0f);
        local[i].q = float4(0.0f, 0.0998334f, 0.0f, 0.9950042f);
    }
    Skeleton skeleton;
    skeleton.m_Count = count;
    skeleton.m_Node.Set(nodes.data());
    skeleton.m_ID.Set(ids.data());
    SkeletonPose localPose, globalPose;
    localPose.m_Count = globalPose.m_Count = count;
    localPose.m_X.Set(local.data());
    globalPose.m_X.Set(global.data());
    for (auto _ : state)
    {
        PoseToGlobal(skeleton, localPose, globalPose);
        benchmark::DoNotOptimize(global.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}
BENCHMARK(BM_PoseToGlobal)->Arg(24)->Arg(100)->Arg(1000);

// Normalising quaternions with IEEE square roots and divisions (the kernels' form, the same bits
// on every processor) against the estimate form they replaced, rsqrtps refined by two Newton steps
// (whose last bits differ between makes of processor): the price of the same bits everywhere.
std::vector<float4> RandomQuaternions(size_t count)
{
    std::vector<float4> q(count);
    for (size_t i = 0; i < count; ++i)
        q[i] = float4(0.1f + 0.001f * float(i % 97), -0.3f, 0.5f, 0.8f - 0.0005f * float(i % 89));
    return q;
}

void BM_NormalizeQuaternions(benchmark::State& state)
{
    std::vector<float4> in = RandomQuaternions(1024), out(in.size());
    for (auto _ : state)
    {
        for (size_t i = 0; i < in.size(); ++i)
            out[i] = math::Normalize(in[i]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}
BENCHMARK(BM_NormalizeQuaternions);

#if defined(__SSE2__)
void BM_NormalizeQuaternionsByEstimatePeer(benchmark::State& state)
{
    std::vector<float4> in = RandomQuaternions(1024), out(in.size());
    const __m128 half = _mm_set1_ps(0.5f), threeHalves = _mm_set1_ps(1.5f);
    for (auto _ : state)
    {
        for (size_t i = 0; i < in.size(); ++i)
        {
            const __m128 q = sse2::Load(in[i]);
            const __m128 a = sse2::Sum4(_mm_mul_ps(q, q));
            __m128 y = _mm_rsqrt_ps(a);
            y = _mm_mul_ps(y, _mm_sub_ps(threeHalves, _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(half, a), y), y)));
            y = _mm_mul_ps(y, _mm_sub_ps(threeHalves, _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(half, a), y), y)));
            out[i] = sse2::Store(_mm_mul_ps(q, y));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}
BENCHMARK(BM_NormalizeQuaternionsByEstimatePeer);
#endif

struct SkinFixture
{
    std::vector<xform> x;
    SkeletonPose pose;
    std::vector<uint16_t> nodes;
    std::vector<Matrix4x4f> binds, output, trs;
    Matrix4x4f root;

    explicit SkinFixture(int bones)
        : x(size_t(bones)), nodes(size_t(bones)), binds(size_t(bones)), output(size_t(bones)),
          trs(size_t(bones))
    {
        pose.m_Count = uint32_t(bones);
        pose.m_X.Set(x.data());
        root.SetIdentity();
        for (int i = 0; i < bones; ++i)
        {
            nodes[size_t(i)] = uint16_t(bones - 1 - i);
            x[size_t(i)].t = float4(float(i), 0.0f, 0.0f, 0.0f);
            binds[size_t(i)].SetIdentity();
            trs[size_t(i)].SetIdentity();
        }
    }
};

void BM_SkinMatrices(benchmark::State& state)
{
    const int bones = int(state.range(0));
    SkinFixture fixture(bones);
    SkinMatrixJob job;
    job.pose = &fixture.pose;
    job.boneNodeIndices = fixture.nodes.data();
    job.rootMatrix = fixture.root;
    job.boneCount = bones;
    job.bindPoses = fixture.binds.data();
    job.output = fixture.output.data();
    for (auto _ : state)
    {
        ComputeSkinMatricesJob(&job);
        benchmark::DoNotOptimize(fixture.output.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * bones);
}
BENCHMARK(BM_SkinMatrices)->Arg(24)->Arg(64)->Arg(256);

// The peer: the meshes' multiply of the same bones, without the TRS step.
void BM_MatrixArrayMultiply(benchmark::State& state)
{
    const int bones = int(state.range(0));
    SkinFixture fixture(bones);
    for (auto _ : state)
    {
        MultiplyMatrixArrayWithBase4x4(&fixture.root, fixture.trs.data(), fixture.binds.data(),
                                       fixture.output.data(), bones);
        benchmark::DoNotOptimize(fixture.output.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * bones);
}
BENCHMARK(BM_MatrixArrayMultiply)->Arg(24)->Arg(64)->Arg(256);

// The locomotion controller's five slots, each a clip of `transforms` bones (position, rotation
// and scale; a third of them constant) and as many float curves, half of them shared.
void BM_BuildAnimationSet(benchmark::State& state)
{
    const uint32_t transforms = uint32_t(state.range(0));
    memory::ChainedAllocator constants(1 << 16);
    const ControllerConstant* controller = controllerfixture::Locomotion(constants);
    std::vector<std::vector<GenericBinding>> bindings(5);
    std::vector<AnimationSetClip> clips(5);
    for (uint32_t c = 0; c < clips.size(); ++c)
    {
        // In the clip's order: the animated bones, the floats, then the constant bones.
        uint32_t curves = 0, constantCurves = 0;
        const auto bones = [&](bool constant)
        {
            for (uint32_t b = 0; b < transforms; ++b)
                if ((b % 3 == 2) == constant)
                    for (uint32_t attribute :
                         {kBindTransformPosition, kBindTransformRotation, kBindTransformScale})
                    {
                        GenericBinding binding;
                        binding.path = NameHash("Bone" + std::to_string(b));
                        binding.attribute = attribute;
                        binding.classID = kTransformBindingClassID;
                        bindings[c].push_back(binding);
                        (constant ? constantCurves : curves) += attribute == kBindTransformRotation ? 4 : 3;
                    }
        };
        bones(false);
        for (uint32_t f = 0; f < transforms; ++f)
        {
            GenericBinding binding;
            binding.attribute = NameHash("Value" + std::to_string(f % 2 == 0 ? f : f + 1000 * c));
            binding.classID = 108;
            bindings[c].push_back(binding);
            ++curves;
        }
        bones(true);
        ClipMuscleConstant* muscle = memory::Construct<ClipMuscleConstant>(constants);
        Clip* data = memory::Construct<Clip>(constants);
        data->m_StreamedClip.curveCount = curves;
        float* values = memory::ConstructArray<float>(constants, constantCurves);
        for (uint32_t i = 0; i < constantCurves; ++i)
            values[i] = float(i % 4 == 3);
        data->m_ConstantClip.data.Set(values);
        data->m_ConstantClip.dataCount = constantCurves;
        muscle->m_Clip.Set(data);
        clips[c] = {muscle, bindings[c].data(), uint32_t(bindings[c].size()), nullptr};
    }
    for (auto _ : state)
    {
        memory::ChainedAllocator allocator(1 << 16);
        AnimationSet* set = CreateAnimationSet(controller, clips.data(), uint32_t(clips.size()), allocator);
        benchmark::DoNotOptimize(set);
        DestroyAnimationSet(set, allocator);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_BuildAnimationSet)->Arg(24)->Arg(100)->Unit(benchmark::kMillisecond);
} // namespace
