#include "Runtime/Animator/Kinara/AnimatedValueBinding.h"
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ControllerEvaluation.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/ControllerWorkspace.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"
#include "Runtime/Animator/Kinara/StateMachineEvaluation.h"
#include "tests/Animator/ControllerFixture.h"
#include "tests/Animator/HumanFigure.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kinara;
using namespace controllerfixture;

namespace
{
// Clips of one constant float curve ("Light.m_Intensity"), played by a generic avatar; state A
// plays the clip of value 1, state B the one of value 3. Layer 0 plays the machine; layer 1
// (optional) is synchronised to it with clips of value 10 and 30.
struct EvaluationRig
{
    memory::ChainedAllocator allocator{1 << 16};
    ControllerConstant* controller = nullptr;
    AnimationSet* set = nullptr;
    AvatarConstant* avatar = nullptr;
    AvatarInput* input = nullptr;
    AvatarMemory* memory = nullptr;
    AvatarWorkspace* workspace = nullptr;
    AvatarOutput* output = nullptr;
    AnimationSetMemory* setMemory = nullptr;
    ValueArray* defaults = nullptr;
    AnimatedValueBinding binding;
    GotoStateInfo gotos[2];
    std::vector<GenericBinding> bindings;

    EvaluationRig(bool synced, bool syncedTiming, float transitionDuration, bool atomic = true,
                  bool humanoid = false)
    {
        memory::Allocator& a = allocator;
        ConditionConstant* toB = Condition(a, kConditionGreater, NameHash("Speed"), 0.1f);
        ConditionConstant* back = Condition(a, kConditionIf, NameHash("Jump"), 0.0f);
        TransitionConstant* ab = CreateTransitionConstant(&toB, 1, 1, transitionDuration, 0.0f, atomic, a);
        TransitionConstant* any = CreateTransitionConstant(&back, 1, 0, transitionDuration, 0.0f, true, a);
        any->m_CanTransitionToSelf = true; // back into A while A -> B runs
        const uint32_t sets = synced ? 2 : 1;
        BlendTreeConstant* treesA[] = {CreateSingleClipBlendTree(0, a), CreateSingleClipBlendTree(2, a)};
        BlendTreeConstant* treesB[] = {CreateSingleClipBlendTree(1, a), CreateSingleClipBlendTree(3, a)};
        StateConstant* states[] = {
            CreateStateConstant(&ab, 1, 1.0f, true, false, 0.0f, treesA, sets, NameHash("A"), 0, 0, true, a),
            CreateStateConstant(nullptr, 0, syncedTiming ? 1.0f : 1.0f, true, false, 0.0f, treesB, sets,
                                NameHash("B"), 0, 0, true, a)};
        StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, &any, 1, sets, a);
        LayerConstant* layers[] = {CreateLayerConstant(0, 0, a), CreateLayerConstant(0, 1, a)};
        layers[0]->m_DefaultWeight = 0.25f; // never applied to layer 0
        layers[1]->m_DefaultWeight = 0.5f;
        layers[0]->m_BodyMask = {0xFFFFFFFFu, 0x07FFFFFFu};
        layers[1]->m_SyncedLayerAffectsTiming = syncedTiming;
        ValueArrayConstant* parameters = nullptr;
        ValueArray* parameterDefaults = nullptr;
        Parameters(a, parameters, parameterDefaults);
        controller = CreateControllerConstant(sets, layers, 1, &machine, parameters, parameterDefaults, a);
        const uint32_t slots = AssignLeafIndexOffsets(*controller);

        GenericBinding intensity;
        intensity.attribute = NameHash("m_Intensity");
        intensity.classID = 108;
        bindings.push_back(intensity);
        // Clip slots in leaf order: layer 0 A, B, then layer 1 A, B. Lengths 1 s, except the
        // synchronised ones, which last 3 s.
        const float clipValues[] = {1.0f, 3.0f, 10.0f, 30.0f};
        std::vector<AnimationSetClip> inputs;
        for (uint32_t s = 0; s < slots; ++s)
        {
            ClipMuscleConstant* muscle = memory::Construct<ClipMuscleConstant>(a);
            muscle->m_LoopTime = true;
            muscle->m_StopTime = s >= 2 ? 3.0f : 1.0f;
            Clip* curves = memory::Construct<Clip>(a);
            float* data = static_cast<float*>(a.Allocate(4, 4));
            data[0] = clipValues[s];
            curves->m_ConstantClip.dataCount = 1;
            curves->m_ConstantClip.data.Set(data);
            muscle->m_Clip.Set(curves);
            muscle->m_ValueArrayDeltaCount = 1;
            ValueDelta* delta = memory::Construct<ValueDelta>(a);
            delta->m_Start = delta->m_Stop = clipValues[s];
            muscle->m_ValueArrayDelta.Set(delta);
            inputs.push_back({muscle, bindings.data(), 1, nullptr});
        }
        set = CreateAnimationSet(controller, inputs.data(), slots, a);
        ClipSet& clips = *set->m_ClipSet;
        if (humanoid)
        {
            const HumanFigure figure = MakeHumanFigure(a);
            std::string reason;
            Human* human = CreateHumanFromRig(*figure.rig, *figure.pose, figure.map, a, reason);
            avatar =
                CreateAvatarConstant(figure.rig, figure.pose, figure.pose, human, nullptr, -1, xform(), a);
        }
        else
            avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), a);
        input = CreateAvatarInput(a);
        input->m_GotoStateInfos = gotos;
        input->m_GotoStateCount = sets;
        input->m_DeltaTime = 0.25f;
        memory = CreateAvatarMemory(a);
        memory->m_ControllerMemory.Set(CreateControllerMemory(*controller, *avatar, *clips.m_ValueLayout, a));
        workspace = CreateAvatarWorkspace(*avatar, a);
        workspace->m_ControllerWorkspace =
            CreateControllerWorkspace(*controller, *avatar, clips, *clips.m_ValueLayout, a);
        output = CreateAvatarOutput(*avatar, true, a);
        output->m_Values = CreateValueArray(*clips.m_ValueLayout, a);
        setMemory = CreateAnimationSetMemory(clips, false, a);
        defaults = CreateValueArray(*clips.m_ValueLayout, a);
        defaults->m_FloatValues[0] = -1.0f;
        binding.m_ValueLayout = clips.m_ValueLayout;
        binding.m_DefaultValues = defaults;
        binding.m_Avatar = avatar;
        binding.m_Controller = controller;
        binding.m_ClipSet = &clips;
        Speed() = 0.0f;
    }

    ControllerMemory& Memory() { return *memory->m_ControllerMemory; }
    StateMachineMemory& Machine() { return Memory().StateMachine(0); }
    float& Speed() { return Memory().m_Values->m_FloatValues[0]; }
    bool& Jump() { return Memory().m_Values->m_BoolValues[0]; }
    float Value() const { return output->m_Values->m_FloatValues[0]; }

    void Frame()
    {
        EvaluateControllerStateMachines(*avatar, *input, *memory, *workspace, controller, *set->m_ClipSet);
        EvaluateControllerLayers(binding, *input, *output, *memory, *workspace, *setMemory);
        CommitAvatarRootMotion(*avatar, *input, *output, *memory, *workspace);
    }
};
} // namespace

TEST(ControllerEvaluation, TransitionBlendsTheTwoStates)
{
    EvaluationRig animator(false, false, 0.5f);
    animator.Frame();
    EXPECT_FLOAT_EQ(animator.Value(), 1.0f) << "layer 0 at weight 1 whatever its own weight";
    ControllerWorkspace& cw = *animator.workspace->m_ControllerWorkspace;
    ASSERT_EQ(cw.m_EvaluatedClipCount, 1u);
    EXPECT_EQ(cw.m_EvaluatedClips[0].m_SlotIndex, 0);
    EXPECT_FLOAT_EQ(cw.m_EvaluatedClips[0].m_Time, 0.25f);

    animator.Speed() = 1.0f;
    animator.Frame();
    // A quarter second into half a second: half way.
    EXPECT_FLOAT_EQ(animator.workspace->m_ControllerWorkspace->m_StateMachineOutputs[0]->m_BlendFactor, 0.5f);
    EXPECT_FLOAT_EQ(animator.Value(), 2.0f);
    EXPECT_EQ(cw.m_EvaluatedClipCount, 2u);
    animator.Frame();
    EXPECT_EQ(animator.Machine().m_CurrentStateIndex, 1u);
    EXPECT_FLOAT_EQ(animator.Value(), 3.0f);
}

TEST(ControllerEvaluation, InterruptionFreezesThePreviousBlend)
{
    EvaluationRig animator(false, false, 1.0f, false);
    animator.Speed() = 1.0f;
    animator.Frame(); // A -> B at 0.25
    EXPECT_FLOAT_EQ(animator.Value(), 1.5f);
    animator.Jump() = true;
    animator.Frame(); // interrupted by any state -> A
    EXPECT_TRUE(animator.Machine().m_InInterruptedTransition);
    EXPECT_EQ(animator.Machine().m_TransitionId, kAnyStateTransitionID);
    // The frozen 1.5 blended with A (1) at a quarter: 0.75 * 1.5 + 0.25 * 1.
    EXPECT_FLOAT_EQ(animator.Value(), 1.375f);
}

TEST(ControllerEvaluation, SynchronisedLayers)
{
    for (bool timing : {false, true})
    {
        SCOPED_TRACE(timing ? "affects timing" : "no timing");
        EvaluationRig animator(true, timing, 0.5f);
        animator.Frame();
        // Layer 1 overrides at its weight 0.5 times its auto weight 1: (1 + 10) / 2.
        EXPECT_FLOAT_EQ(animator.Value(), 5.5f);
        // Its 3 s clips count for half of the state's duration when it affects timing.
        EXPECT_FLOAT_EQ(animator.Machine().m_CurrentStateDuration, timing ? 2.0f : 1.0f);
    }
}

TEST(ControllerEvaluation, UnanimatedValuesTakeTheirDefaults)
{
    EvaluationRig animator(false, false, 0.5f);
    // An empty state of layer 0 writes nothing: the default remains.
    animator.set->m_ClipSet->m_Slots[0].m_Clip = nullptr;
    animator.Frame();
    EXPECT_FLOAT_EQ(animator.Value(), -1.0f);
    EXPECT_EQ(animator.workspace->m_ControllerWorkspace->m_EvaluatedClipCount, 0u);
}

TEST(ControllerEvaluation, HumanoidLayersGiveRootMotionAndPivot)
{
    EvaluationRig animator(false, false, 0.5f, true, true);
    ASSERT_TRUE(animator.avatar->IsHuman());
    ASSERT_NE(animator.output->m_MotionOutput, nullptr);
    animator.Speed() = 1.0f;
    for (int frame = 0; frame < 3; ++frame)
    {
        animator.Frame();
        animator.memory->m_FirstEval = false;
    }
    EXPECT_EQ(animator.Machine().m_CurrentStateIndex, 1u);
    EXPECT_FLOAT_EQ(animator.Value(), 3.0f);
    // Clips without body curves: the feet stand still, so the pivot weight is 0.25 / 0.5.
    EXPECT_FLOAT_EQ(animator.memory->m_PivotWeight, 0.5f);
    const MotionOutput& motion = *animator.output->m_MotionOutput;
    EXPECT_EQ(motion.m_DX.t, float4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(motion.m_DX.q, float4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(animator.output->m_HumanPose->m_RootX.q, float4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(animator.memory->m_AvatarX, xform());
}
