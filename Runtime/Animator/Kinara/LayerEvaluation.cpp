/*
 * Fills blend slots from a layer's current and next states and blends them into the layer's
 * values, motion and human pose. The two states share one running slot count; after an
 * interruption slot 0 takes a saved blend in place of the current state. The blend steps read the
 * same slots and weights, and during a transition they also save their results in the controller
 * memory, where an interruption finds them. Foot speeds are taken from the filled slots last.
 */
#include "Runtime/Animator/Kinara/LayerEvaluation.h"

#include "Runtime/Animator/Kinara/AnimatedValueBinding.h"
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/ControllerWorkspace.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanPoseBlending.h"
#include "Runtime/Animator/Kinara/MotionBlending.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"
#include "Runtime/Animator/Kinara/StateClipEvaluation.h"
#include "Runtime/Animator/Kinara/ValueBlending.h"

#include <algorithm>
#include <cmath>

namespace kinara
{
namespace layereval
{
namespace
{
// A motion set index out of range counts as having no clips, which in turn decides the weights of
// both states.
bool HasClips(const StateSlotOutput& slot, uint32_t motionSet, uint32_t motionSets)
{
    return motionSet < motionSets && slot.m_ClipLists != nullptr && slot.m_ClipLists[motionSet].m_Count != 0;
}

// The foot's move since the previous frame: linear and angular speed.
void FootSpeed(const xform& delta, const xform& goal, const xform& previous, float dt, float& linear,
               float& angular)
{
    // The root move is applied to the goal first, so the speed includes the character's travel.
    // The difference is then taken in the previous foot's axes with its scale divided out: 0.05
    // units in 0.02 seconds give 2.5.
    const xform x = math::XformMul(delta, goal);
    const float4 inverse = math::QuatConjugate(previous.q);
    const float4 t = math::Mul(math::QuatMulVec(inverse, math::Sub(x.t, previous.t)), math::Rcp(previous.s));
    const float4 q = math::QuatMul(inverse, x.q);
    const float length = std::sqrt(t.x * t.x + t.y * t.y + t.z * t.z);
    linear = length == 0.0f ? 0.0f : length / dt;
    // A half turn has a w of 0. The small value keeps the divisions defined, and atan then gives
    // nearly pi/2 for the turning axis, an angle close to pi.
    const float w = q.w == 0.0f ? 1e-6f : q.w;
    const float ax = 2.0f * std::atan(q.x / w);
    const float ay = 2.0f * std::atan(q.y / w);
    const float az = 2.0f * std::atan(q.z / w);
    angular = std::sqrt(ax * ax + ay * ay + az * az) / dt;
}
} // namespace
} // namespace layereval
using namespace layereval;

uint32_t EvaluateLayer(const AnimatedValueBinding& binding, const AvatarInput& input, uint32_t layerIndex,
                       ValueArray& layerValues, AvatarMemory& memory, AvatarWorkspace& workspace,
                       ValueArray* directOutput, AnimationSetMemory& setMemory, bool& directWrite)
{
    directWrite = false;
    ControllerWorkspace& cw = *workspace.m_ControllerWorkspace;
    // Cleared ahead of the early return, so a layer without a state machine reports no written
    // values.
    ValueArrayMaskSetAll(*cw.m_LayerMask, false);
    const ControllerConstant& controller = *binding.m_Controller;
    const LayerConstant& layer = controller.Layer(layerIndex);
    if (!layer.HasStateMachine())
        return 0;
    const AvatarConstant& avatar = *binding.m_Avatar;
    const bool humanoid = avatar.IsHuman();
    const bool rootBone = avatar.HasRootMotion();
    const bool rootMotion = humanoid || rootBone;
    ControllerMemory& cm = *memory.m_ControllerMemory;
    const StateMachineMemory& machineMemory = cm.StateMachine(layer.m_StateMachineIndex);
    const StateMachineOutput& machine = *cw.m_StateMachineOutputs[layer.m_StateMachineIndex];
    BlendingState& blending = cm.m_InteruptedTransitionsBlendingStateArray[layerIndex];
    LayerBlendSlots& slots = *cw.m_BlendSlots;
    const float f = machine.m_BlendFactor;
    const uint32_t ms = layer.m_StateMachineMotionSetIndex;
    const bool additive = layer.m_LayerBlendingMode == kLayerAdditive;
    const bool interrupted = machineMemory.m_InInterruptedTransition;
    const bool currentClips = HasClips(machine.m_Current, ms, machine.m_MotionSetCount);
    const bool nextClips = HasClips(machine.m_Next, ms, machine.m_MotionSetCount);

    // Index of the next free slot; both states advance it, so slots 0 to n - 1 end up filled.
    uint32_t n = 0;
    if (interrupted && slots.m_Count > 0)
    {
        slots.m_Weights[0] = 1.0f - f;
        // With a direct output the saved values go there, and slot 0's own array is not written.
        ValueArray& frozen = directOutput != nullptr ? *directOutput : *slots.m_Values[0];
        ValueArrayCopy(*blending.m_DynamicValuesBlending, frozen);
        if (rootMotion && !blending.m_MotionBlending.IsNull())
            MotionOutputMaskedCopy(*slots.m_Motions[0], *blending.m_MotionBlending, rootBone, humanoid,
                                   layer.m_BodyMask);
        if (humanoid && !blending.m_HumanPoseBlending.IsNull())
            HumanPoseCopy(*slots.m_HumanPoses[0], *blending.m_HumanPoseBlending, false);
        n = 1;
    }
    else
        EvaluateStateClips(binding, input, layerIndex, additive, true, n, memory, workspace, directOutput,
                           setMemory, nextClips ? 1.0f - f : 1.0f);
    // A state without clips leaves its share to the other. With f = 0.25 and clips on both sides
    // the weights are 0.75 and 0.25; without current clips the next state gets 1, but a saved
    // blend still counts as the current side.
    EvaluateStateClips(binding, input, layerIndex, additive, false, n, memory, workspace, directOutput,
                       setMemory, currentClips || interrupted ? f : 1.0f);

    // Outside a transition the save targets are null, and the saved blend stays as it is.
    const bool saving = machineMemory.m_InTransition;
    directWrite = BlendLayerSlotValues(
        *binding.m_DefaultValues, *cw.m_LayerMask, slots.m_Values, slots.m_Weights, n, layerValues,
        saving ? blending.m_DynamicValuesBlending.Get() : nullptr,
        saving ? blending.m_DynamicValuesBlendingMask.Get() : nullptr, directOutput, additive);
    if (rootMotion && cw.m_LayerMotion != nullptr)
        BlendLayerSlotMotion(slots.m_Motions, slots.m_Weights, n, *cw.m_LayerMotion,
                             saving ? blending.m_MotionBlending.Get() : nullptr, rootBone, humanoid,
                             layer.m_BodyMask);
    if (humanoid && cw.m_LayerHumanPose != nullptr)
        BlendLayerSlotHumanPose(slots.m_HumanPoses, slots.m_Weights, n, *cw.m_LayerHumanPose,
                                saving ? blending.m_HumanPoseBlending.Get() : nullptr);

    // FootSpeed divides by the time step, so a zero step leaves the speeds unchanged.
    if (humanoid && input.m_DeltaTime != 0.0f)
        for (uint32_t i = 0; i < n; ++i)
        {
            const MotionOutput& motion = *slots.m_Motions[i];
            const HumanPose& pose = *slots.m_HumanPoses[i];
            float linear = 0.0f, angular = 0.0f;
            FootSpeed(motion.m_DX, pose.m_GoalArray[0].m_X, motion.m_PrevLeftFootX, input.m_DeltaTime, linear,
                      angular);
            // The largest speed over the slots wins, and as nothing here clears the fields, it
            // also carries over between layers evaluated into one workspace.
            workspace.m_LeftFootSpeedT = std::max(workspace.m_LeftFootSpeedT, linear);
            workspace.m_LeftFootSpeedQ = std::max(workspace.m_LeftFootSpeedQ, angular);
            FootSpeed(motion.m_DX, pose.m_GoalArray[1].m_X, motion.m_PrevRightFootX, input.m_DeltaTime,
                      linear, angular);
            workspace.m_RightFootSpeedT = std::max(workspace.m_RightFootSpeedT, linear);
            workspace.m_RightFootSpeedQ = std::max(workspace.m_RightFootSpeedQ, angular);
        }
    return n;
}
} // namespace kinara
