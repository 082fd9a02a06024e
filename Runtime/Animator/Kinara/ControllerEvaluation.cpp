/*
 * Turns one frame's input into a pose and a root movement by stepping the state machines and then
 * blending the layers in index order. The two passes are linked by the controller workspace and
 * the machine memories, where the layer pass finds its auto weights. A mask of values that still
 * need a default runs through the layer blend and is used up at its end. The new avatar root is
 * only previewed in the workspace until the delta is committed to memory.
 */
#include "Runtime/Animator/Kinara/ControllerEvaluation.h"

#include "Runtime/Animator/Kinara/AnimatedValueBinding.h"
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/ControllerWorkspace.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanPoseBlending.h"
#include "Runtime/Animator/Kinara/LayerEvaluation.h"
#include "Runtime/Animator/Kinara/MotionBlending.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"
#include "Runtime/Animator/Kinara/StateMachineEvaluation.h"
#include "Runtime/Animator/Kinara/ValueBlending.h"

#include <algorithm>

namespace kinara
{
namespace controllereval
{
namespace
{
float4 Lerp(const float4& a, const float4& b, float t)
{
    return math::Add(a, math::Mul(math::Sub(b, a), t));
}

// root o delta, the delta's translation scaled first.
xform IntegrateRoot(const xform& root, const xform& delta, float scale)
{
    xform scaled = delta;
    scaled.t = math::Mul(delta.t, scale);
    return math::XformMul(root, scaled);
}
} // namespace
} // namespace controllereval
using namespace controllereval;

void EvaluateControllerStateMachines(const AvatarConstant& avatar, const AvatarInput& input,
                                     AvatarMemory& memory, AvatarWorkspace& workspace,
                                     const ControllerConstant* controller, const ClipSet& clips)
{
    (void)avatar;
    // Cleared ahead of the early return, so an earlier frame's flag doesn't survive when there is
    // no controller to step.
    workspace.m_IKOnFeet = false;
    if (controller == nullptr || memory.m_ControllerMemory.IsNull() ||
        workspace.m_ControllerWorkspace == nullptr)
        return;
    ControllerMemory& cm = *memory.m_ControllerMemory;
    ControllerWorkspace& cw = *workspace.m_ControllerWorkspace;
    float* weights = cw.m_MotionSetWeights;
    // Memory and workspace keep a count of 0 when their machine lists could not be allocated, so
    // the smallest count keeps i inside all three lists.
    const uint32_t machines =
        std::min({controller->m_StateMachineCount, cm.m_StateMachineCount, cw.m_StateMachineCount});
    for (uint32_t i = 0; i < machines; ++i)
    {
        // A machine that no layer owns steps with full weight and a request of its own.
        GotoStateInfo ownerless;
        GotoStateInfo* gotoInfo = &ownerless;
        // One buffer serves all machines in turn, so it is refilled here; otherwise the previous
        // machine's weights would leak into this one.
        std::fill_n(weights, cw.m_MotionSetWeightCount, 0.0f);
        if (cw.m_MotionSetWeightCount > 0)
            weights[0] = 1.0f;
        for (uint32_t j = 0; j < controller->m_LayerCount; ++j)
        {
            const LayerConstant& layer = controller->Layer(j);
            if (layer.m_StateMachineIndex != i)
                continue;
            // Set 0 may bring a goto request, which is indexed by layer, not by machine. Higher
            // sets only bring a weight: 0.4 on set 1 gives {1, 0.4} if that layer affects timing,
            // {1, 0} if not.
            const uint32_t set = layer.m_StateMachineMotionSetIndex;
            if (set == 0)
            {
                if (j < input.m_GotoStateCount)
                    gotoInfo = &input.m_GotoStateInfos[j];
            }
            else if (set < cw.m_MotionSetWeightCount)
                weights[set] = layer.m_SyncedLayerAffectsTiming ? cm.m_LayerWeights[j] : 0.0f;
        }
        StateMachineWorkspace& machineWorkspace = *cw.m_StateMachineWorkspaces[i];
        machineWorkspace.m_ValuesConstant = controller->m_Values.Get();
        StateMachineInput machineInput;
        machineInput.m_DeltaTime = input.m_DeltaTime;
        machineInput.m_Values = cm.m_Values.Get();
        machineInput.m_MotionSetWeights = weights;
        machineInput.m_GotoStateInfo = gotoInfo;
        StateMachineOutput& output = *cw.m_StateMachineOutputs[i];
        EvaluateStateMachine(controller->StateMachine(i), machineInput, output, cm.StateMachine(i),
                             machineWorkspace, clips);
        workspace.m_IKOnFeet =
            workspace.m_IKOnFeet || output.m_Current.m_IKOnFeet || output.m_Next.m_IKOnFeet;
    }
}

// Null motion or pose outputs only switch those parts off, while a missing workspace, avatar or
// value array ends the call before anything is written.
void EvaluateControllerLayers(const AnimatedValueBinding& binding, const AvatarInput& input,
                              AvatarOutput& output, AvatarMemory& memory, AvatarWorkspace& workspace,
                              AnimationSetMemory& setMemory)
{
    if (workspace.m_ControllerWorkspace == nullptr || binding.m_Avatar == nullptr ||
        output.m_Values == nullptr)
        return;
    ControllerWorkspace& cw = *workspace.m_ControllerWorkspace;
    const AvatarConstant& avatar = *binding.m_Avatar;
    const bool humanoid = avatar.IsHuman();
    const bool rootBone = avatar.HasRootMotion();
    const bool rootMotion = (humanoid || rootBone) && output.m_MotionOutput != nullptr;
    const bool poses = humanoid && output.m_HumanPose != nullptr && output.m_SecondHumanPose != nullptr;

    // A set bit means the value still needs its default, so with no layer evaluated the closing
    // copy fills the whole array.
    ValueArrayMaskSetAll(*cw.m_DefaultMask, true);
    cw.m_EvaluatedClipCount = 0;
    if (rootMotion)
        MotionOutputReset(*output.m_MotionOutput);
    if (humanoid)
    {
        // Read again after the layer loop. If they stay 0, the pivot weight becomes 0.25 / 0.5 =
        // 0.5, midway between the feet.
        workspace.m_LeftFootSpeedT = workspace.m_LeftFootSpeedQ = 0.0f;
        workspace.m_RightFootSpeedT = workspace.m_RightFootSpeedQ = 0.0f;
    }

    const ControllerConstant* controller = binding.m_Controller;
    ControllerMemory* cm = memory.m_ControllerMemory.Get();
    const ClipSet* clips = binding.m_ClipSet;
    if (controller != nullptr && cm != nullptr && cm->m_StateMachineCount != 0 && clips != nullptr)
    {
        for (uint32_t j = 0; j < controller->m_LayerCount; ++j)
        {
            const LayerConstant& layer = controller->Layer(j);
            if (!layer.HasStateMachine())
                continue;
            const StateMachineMemory& machine = cm->StateMachine(layer.m_StateMachineIndex);
            // A set beyond the machine's auto weights silences the layer. For a later layer, layer
            // weight 0.5 and auto weight 0.8 give 0.4.
            const uint32_t set = layer.m_StateMachineMotionSetIndex;
            // Layer 0's own weight is never applied.
            const float weight =
                j == 0
                    ? 1.0f
                    : cm->m_LayerWeights[j] *
                          (set < machine.m_MotionSetCount ? machine.m_MotionSetAutoWeightArray[set] : 0.0f);
            const bool additive = layer.m_LayerBlendingMode == kLayerAdditive;
            bool direct = false;
            // Only layer 0 is offered the output array. When direct comes back true, the value
            // blend is skipped and only the default mask is brought up to date.
            const uint32_t filled = EvaluateLayer(binding, input, j, *cw.m_LayerValues, memory, workspace,
                                                  j == 0 ? output.m_Values : nullptr, setMemory, direct);
            // Narrowed before either use below, so values outside the layer's mask are not counted
            // as written.
            if (j < clips->m_LayerCount && clips->m_LayerMasks != nullptr &&
                clips->m_LayerMasks[j] != nullptr)
                ValueArrayMaskAnd(*cw.m_LayerMask, *clips->m_LayerMasks[j]);
            if (!direct)
                BlendLayerValues(*binding.m_DefaultValues, *cw.m_LayerValues, *cw.m_LayerMask, weight,
                                 additive, *output.m_Values, *cw.m_DefaultMask);
            else
            {
                // A layer mask of {1, 1, 0} becomes {0, 0, 1}, so the third value gets its default
                // at the end. Inverting the copy leaves the layer mask as it was.
                ValueArrayMaskCopy(*cw.m_DefaultMask, *cw.m_LayerMask);
                ValueArrayMaskNot(*cw.m_DefaultMask);
            }
            if (rootMotion && cw.m_LayerMotion != nullptr)
            {
                if (filled == 0 && j == 0)
                    MotionOutputReset(*output.m_MotionOutput);
                else
                {
                    const bool root =
                        rootBone && binding.m_LayerRootFlags != nullptr && binding.m_LayerRootFlags[j] != 0;
                    BlendLayerMotion(*cw.m_LayerMotion, j, weight, additive, *output.m_MotionOutput, root,
                                     humanoid, layer.m_BodyMask);
                }
            }
            if (poses && cw.m_LayerHumanPose != nullptr)
            {
                // Unlike the motion, the poses are not reset before the loop, so an empty base
                // layer must do it or later layers would blend onto an old pose.
                if (filled == 0 && j == 0)
                {
                    HumanPoseReset(*output.m_HumanPose);
                    HumanPoseReset(*output.m_SecondHumanPose);
                }
                else
                    BlendLayerHumanPose(*avatar.m_Human, *cw.m_LayerHumanPose, layer.m_BodyMask, j, weight,
                                        additive, *output.m_SecondHumanPose, *output.m_HumanPose);
            }
        }
        // Has to wait for the last layer, when the mask is final, and comes before the parameter
        // copy, which is given the finished values.
        ValueArrayMaskedCopy(*binding.m_DefaultValues, *output.m_Values, *cw.m_DefaultMask);
        if (!controller->m_Values.IsNull() && !cm->m_Values.IsNull() && binding.m_ValueLayout != nullptr)
            CopyAnimatedParameters(*binding.m_ValueLayout, *output.m_Values, *controller->m_Values,
                                   *cm->m_Values, clips->m_ParameterMap);
    }
    else
        ValueArrayMaskedCopy(*binding.m_DefaultValues, *output.m_Values, *cw.m_DefaultMask);

    if (!humanoid || !rootMotion || !poses)
        return;
    MotionOutput& motion = *output.m_MotionOutput;
    // Moves the root delta by the horizontal gap between the stored pivot and the previous foot
    // positions, blended with the stored weight. A gap of 0.02 along x with m_FeetPivotWeight 0.5
    // and unit scale gives 0.01, then turned by the delta's rotation. The first evaluation has no
    // earlier pivot to compare with.
    if (!memory.m_FirstEval)
    {
        const float4 pivot = Lerp(motion.m_PrevLeftFootX.t, motion.m_PrevRightFootX.t, memory.m_PivotWeight);
        float4 d = math::Sub(memory.m_Pivot, pivot);
        d.y = 0.0f;
        const float4 shift =
            math::QuatMulVec(motion.m_DX.q, math::Mul(math::Mul(d, input.m_FeetPivotWeight), motion.m_DX.s));
        motion.m_DX.t = math::Add(motion.m_DX.t, shift);
    }
    const float left = workspace.m_LeftFootSpeedT;
    const float right = workspace.m_RightFootSpeedT;
    // Leans towards the slower foot: speeds of 0 left and 0.5 right give 0.25 / 1.0 = 0.25, nearer
    // the left. It is overwritten only now because the shift above needs the old value.
    memory.m_PivotWeight = std::clamp((left + 0.25f) / (left + right + 0.5f), 0.0f, 1.0f);
    const HumanPose& second = *output.m_SecondHumanPose;
    memory.m_Pivot = Lerp(second.m_GoalArray[0].m_X.t, second.m_GoalArray[1].m_X.t, memory.m_PivotWeight);
    // Leaves memory.m_AvatarX alone, so the later commit still starts from the old root.
    workspace.m_AvatarX = IntegrateRoot(memory.m_AvatarX, motion.m_DX, avatar.m_Human->m_Scale);
}

void CommitAvatarRootMotion(const AvatarConstant& avatar, const AvatarInput& input,
                            const AvatarOutput& output, AvatarMemory& memory, AvatarWorkspace& workspace)
{
    (void)input;
    (void)workspace;
    const bool humanoid = avatar.IsHuman();
    if ((!humanoid && !avatar.HasRootMotion()) || output.m_MotionOutput == nullptr)
        return;
    // Only humans have their translation scaled. The result goes back into memory, so a second
    // call with the same output would add the delta twice.
    const float scale = humanoid ? avatar.m_Human->m_Scale : 1.0f;
    memory.m_AvatarX = IntegrateRoot(memory.m_AvatarX, output.m_MotionOutput->m_DX, scale);
}
} // namespace kinara
