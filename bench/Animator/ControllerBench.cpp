// One animator's controller evaluation per frame: two layers (the second synchronised at half
// weight) over a machine of Idle and Walk (a 1D tree of three clips, one transition), 30 bones
// of positions and rotations, against a hand-written loop that samples the same clips and
// blends them the same way in the same run, in frames per second. The evaluation adds the
// state machines, masks, defaults and records a frame needs; it should stay within 2x.
#include "Runtime/Animator/Kinara/AnimatedValueBinding.h"
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ClipSampling.h"
#include "Runtime/Animator/Kinara/ControllerEvaluation.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/ControllerWorkspace.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/StreamedClip.h"
#include "tests/Animator/ControllerFixture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace kinara;
using namespace controllerfixture;

namespace
{
constexpr uint32_t kBones = 30;
// Three position and four rotation curves per bone, 210 in all.
constexpr uint32_t kCurves = kBones * 7;
constexpr float kFrame = 1.0f / 30.0f;

// Clip c: one second, keys at 30 per second on every curve.
struct BenchClip
{
    // The encoded curves. The clip is given the address of these words, so they must stay
    // unchanged while it is in use.
    std::vector<uint32_t> words;
    ClipMuscleConstant* muscle = nullptr;
};

// Builds the controller, its clips and the per-animator records, then runs it until it has
// settled. Nearly all of it comes from the allocator, which is declared first and so destroyed
// last. The records point at each other and at members of the rig, so it must not be copied or
// moved.
struct ControllerRig
{
    memory::ChainedAllocator allocator{1 << 22};
    std::vector<BenchClip> clips;
    std::vector<GenericBinding> bindings;
    ControllerConstant* controller = nullptr;
    AnimationSet* set = nullptr;
    AvatarConstant* avatar = nullptr;
    AvatarInput* input = nullptr;
    AvatarMemory* memory = nullptr;
    AvatarWorkspace* workspace = nullptr;
    AvatarOutput* output = nullptr;
    AnimationSetMemory* setMemory = nullptr;
    AnimatedValueBinding binding;
    GotoStateInfo gotos[2];

    ControllerRig()
    {
        memory::Allocator& a = allocator;
        // The binding order, position then rotation for each bone, fixes what a curve number
        // means: bone 1 has curves 7 to 9 for position and 10 to 13 for rotation.
        for (uint32_t b = 0; b < kBones; ++b)
            for (uint32_t attribute : {uint32_t(kBindTransformPosition), uint32_t(kBindTransformRotation)})
            {
                GenericBinding binding;
                binding.path = NameHash(("Bone" + std::to_string(b)).c_str());
                binding.attribute = attribute;
                binding.classID = kTransformBindingClassID;
                bindings.push_back(binding);
            }
        // Only Idle is given this transition, so once the machine has reached Walk it stays there.
        ConditionConstant* fast = Condition(a, kConditionGreater, NameHash("Speed"), 0.1f);
        TransitionConstant* toWalk = CreateTransitionConstant(&fast, 1, 1, 0.25f, 0.0f, true, a);
        // Each state has two trees, one per layer, since both layers follow the same machine and
        // differ in the tree they play.
        BlendTreeConstant* idle[] = {CreateSingleClipBlendTree(0, a), CreateSingleClipBlendTree(0, a)};
        BlendTreeConstant* walk[] = {LeafTree(a, 3, 1), LeafTree(a, 3, 1)};
        StateConstant* states[] = {CreateStateConstant(&toWalk, 1, 1.0f, true, false, 0.0f, idle, 2,
                                                       NameHash("Idle"), 0, 0, true, a),
                                   CreateStateConstant(nullptr, 0, 1.0f, true, false, 0.0f, walk, 2,
                                                       NameHash("Walk"), 0, 0, true, a)};
        StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, nullptr, 0, 2, a);
        LayerConstant* layers[] = {CreateLayerConstant(0, 0, a), CreateLayerConstant(0, 1, a)};
        layers[0]->m_DefaultWeight = 1.0f;
        layers[1]->m_DefaultWeight = 0.5f;
        ValueArrayConstant* parameters = nullptr;
        ValueArray* defaults = nullptr;
        Parameters(a, parameters, defaults);
        controller = CreateControllerConstant(2, layers, 1, &machine, parameters, defaults, a);
        // Each leaf gets a clip slot. A layer has one leaf for Idle and three for Walk, so layer 0
        // takes slots 0 to 3 and layer 1 takes 4 to 7. The hand-written loop relies on this
        // numbering.
        const uint32_t slots = AssignLeafIndexOffsets(*controller);
        clips.resize(slots);
        std::vector<AnimationSetClip> inputs;
        for (uint32_t s = 0; s < slots; ++s)
        {
            std::vector<StreamedFrame> frames;
            // Runs to 30 inclusive: 31 frames put the last keys at exactly one second.
            for (int f = 0; f <= 30; ++f)
            {
                StreamedFrame frame{float(f) / 30.0f, {}};
                // The last number is 1 just for every seventh curve, the w of a rotation, such as
                // curve 13 for bone 1. The third changes with the slot, so the blended clips
                // differ.
                for (uint32_t c = 0; c < kCurves; ++c)
                    frame.keys.push_back(
                        {c, {0.001f * float(c), -0.5f, 0.1f * float(s), c % 7 == 6 ? 1.0f : 0.0f}});
                frames.push_back(frame);
            }
            // A frame without keys at infinite time closes the stream, so there is a next frame
            // after any sample time.
            frames.push_back({std::numeric_limits<float>::infinity(), {}});
            clips[s].words = EncodeStreamedClipFrames(frames);
            ClipMuscleConstant* muscle = memory::Construct<ClipMuscleConstant>(a);
            Clip* curves = memory::Construct<Clip>(a);
            curves->m_StreamedClip.data.Set(clips[s].words.data());
            curves->m_StreamedClip.dataCount = uint32_t(clips[s].words.size());
            curves->m_StreamedClip.curveCount = kCurves;
            muscle->m_Clip.Set(curves);
            // Lets the controller run past the clip's one second for as many frames as the
            // benchmark asks.
            muscle->m_LoopTime = true;
            clips[s].muscle = muscle;
            inputs.push_back({muscle, bindings.data(), uint32_t(bindings.size()), nullptr});
        }
        // The set brings the clips together in one value layout. The memories, workspaces and
        // outputs below are sized from it, so it has to be built before them.
        set = CreateAnimationSet(controller, inputs.data(), slots, a);
        const ClipSet& clipSet = *set->m_ClipSet;
        const ValueArrayConstant& layout = *clipSet.m_ValueLayout;
        avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), a);
        input = CreateAvatarInput(a);
        input->m_GotoStateInfos = gotos;
        // Must match the length of the gotos array.
        input->m_GotoStateCount = 2;
        memory = CreateAvatarMemory(a);
        memory->m_ControllerMemory.Set(CreateControllerMemory(*controller, *avatar, layout, a));
        workspace = CreateAvatarWorkspace(*avatar, a);
        workspace->m_ControllerWorkspace =
            CreateControllerWorkspace(*controller, *avatar, clipSet, layout, a);
        output = CreateAvatarOutput(*avatar, true, a);
        output->m_Values = CreateValueArray(layout, a);
        setMemory = CreateAnimationSetMemory(clipSet, false, a);
        binding.m_ValueLayout = &layout;
        binding.m_DefaultValues = CreateValueArray(layout, a);
        binding.m_Avatar = avatar;
        binding.m_Controller = controller;
        binding.m_ClipSet = &clipSet;
        // In Walk between its first two clips.
        memory->m_ControllerMemory->m_Values->m_FloatValues[0] = 0.5f;
        input->m_DeltaTime = kFrame;
        // About 0.67 seconds of frames, which takes the machine from Idle through its transition
        // into Walk before timing starts. Speed was set to 0.5, above the 0.1 the condition asks
        // for.
        for (int frame = 0; frame < 20; ++frame)
            Frame();
    }

    // The order matters: the state machines advance first and leave their result in the shared
    // memory and workspace, from which the layers are then sampled and blended.
    void Frame()
    {
        EvaluateControllerStateMachines(*avatar, *input, *memory, *workspace, controller, *set->m_ClipSet);
        EvaluateControllerLayers(binding, *input, *output, *memory, *workspace, *setMemory);
    }
};

void BM_ControllerEvaluation(benchmark::State& state)
{
    ControllerRig rig;
    for (auto _ : state)
    {
        rig.Frame();
        benchmark::DoNotOptimize(rig.output->m_Values->m_PositionValues[0]);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

// The same clips sampled and blended by hand: two clips per layer at the tree's weights, the
// second layer over the first at half weight.
void BM_HandWrittenSampleAndBlend(benchmark::State& state)
{
    // Uses the same rig for the same clips and curve maps, but calls no Frame inside the timed
    // loop.
    ControllerRig rig;
    const ClipSet& clipSet = *rig.set->m_ClipSet;
    // One buffer serves all clips, so a clip's values must be added up before the next is sampled.
    ClipOutput& output = *rig.setMemory->m_ClipOutput;
    // The first two Walk leaves of each layer. The third has no weight at this parameter and is
    // not sampled.
    const uint32_t slots[2][2] = {{1, 2}, {5, 6}};
    const float weights[2] = {0.5f, 0.5f};
    std::vector<float4> positions[2], rotations[2];
    for (auto* layer : {&positions[0], &positions[1], &rotations[0], &rotations[1]})
        layer->assign(kBones, float4());
    float time = 0.0f;
    for (auto _ : state)
    {
        time += kFrame;
        // The clips last one second, so 1.2 is sampled at 0.2.
        const float clipTime = std::fmod(time, 1.0f);
        for (int l = 0; l < 2; ++l)
        {
            // The sums start from zero in each frame; otherwise the previous pose would leak into
            // this one.
            for (uint32_t b = 0; b < kBones; ++b)
                positions[l][b] = rotations[l][b] = float4();
            for (int c = 0; c < 2; ++c)
            {
                const uint32_t slot = slots[l][c];
                // Each slot has its own clip memory, so sampling one clip doesn't disturb
                // another's place in its stream.
                SampleClip(*clipSet.m_Slots[slot].m_Clip->m_Clip, clipTime,
                           *rig.setMemory->m_ClipMemories[slot], output);
                // For each bone the maps give the first of its curves in the output: three in a
                // row for a position, four for a rotation.
                const int16_t* p = clipSet.m_Slots[slot].m_CurveMaps[kPositionCurveMap];
                const int16_t* q = clipSet.m_Slots[slot].m_CurveMaps[kRotationCurveMap];
                const float* v = output.m_Values;
                for (uint32_t b = 0; b < kBones; ++b)
                {
                    positions[l][b] = math::Add(
                        positions[l][b], math::Mul(float4(v[p[b]], v[p[b] + 1], v[p[b] + 2], 0), weights[c]));
                    const float4 r(v[q[b]], v[q[b] + 1], v[q[b] + 2], v[q[b] + 3]);
                    // Flips a sample that lies opposite the sum, as the two would otherwise partly
                    // cancel. The first sample meets a zero sum, so its dot product is 0 and it
                    // keeps its sign.
                    const float sign = math::Dot(rotations[l][b], r) < 0.0f ? -1.0f : 1.0f;
                    rotations[l][b] = math::Add(rotations[l][b], math::Mul(r, weights[c] * sign));
                }
            }
            for (uint32_t b = 0; b < kBones; ++b)
                rotations[l][b] = math::Normalize(rotations[l][b]);
        }
        for (uint32_t b = 0; b < kBones; ++b)
        {
            // Moves halfway from the first layer to the second, so 2 and 4 give 3.
            positions[0][b] =
                math::Add(positions[0][b], math::Mul(math::Sub(positions[1][b], positions[0][b]), 0.5f));
            // Both layers count equally, so halving them first would change nothing after
            // normalising.
            rotations[0][b] = math::Normalize(math::Add(rotations[0][b], rotations[1][b]));
        }
        benchmark::DoNotOptimize(positions[0][0]);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
} // namespace

BENCHMARK(BM_ControllerEvaluation);
BENCHMARK(BM_HandWrittenSampleAndBlend);
