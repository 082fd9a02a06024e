/*
 * Evaluates the weighted clips of one state of a layer into consecutive blend slots. For each clip
 * the curves are sampled into a shared output, spread over a value array with defaults for what
 * the clip does not animate, and flagged in a clip mask. The later steps (start and stop values,
 * root motion baking, additive subtraction, loop blending) work on that array, and the masked ones
 * touch flagged values alone. The mask and the start and stop arrays are scratch shared by all
 * clips, so a clip must be finished before the next one begins.
 */
#include "Runtime/Animator/Kinara/StateClipEvaluation.h"

#include "Runtime/Animator/Kinara/AnimatedValueBinding.h"
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ClipEvaluation.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ClipSampling.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/ControllerWorkspace.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanClipEvaluation.h"
#include "Runtime/Animator/Kinara/HumanPoseArithmetic.h"
#include "Runtime/Animator/Kinara/MotionBlending.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"
#include "Runtime/Animator/Kinara/TransformBlend.h"
#include "Runtime/Animator/Kinara/ValueBlending.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kinara
{
namespace stateclip
{
namespace
{
// A curve index outside the output reads as 0, which covers both -1 for an unmapped value and a
// vector whose last components lie past the end.
float Curve(const ClipOutput& output, int32_t index)
{
    return index >= 0 && uint32_t(index) < output.m_Count ? output.m_Values[index] : 0.0f;
}

// The fallback is a static object because a reference is returned; it has to outlive the call.
const ValueDelta& Delta(const ClipMuscleConstant& clip, int32_t curve)
{
    static const ValueDelta none;
    return curve >= 0 && uint32_t(curve) < clip.m_ValueArrayDeltaCount ? clip.m_ValueArrayDelta[curve] : none;
}

// May be null when the clip has no map of that kind; ApplyClipCurvesToValues checks for it and
// flags nothing in that case.
const int16_t* Map(const ClipSlot& clip, ClipCurveMap map)
{
    return clip.m_CurveMaps[map];
}

// Visits the indices whose flag is set. The flags are read as the loop goes, and the array must
// hold count bytes.
template <class F> void ForMasked(uint32_t count, const OffsetPtr<uint8_t>& flags, F f)
{
    const uint8_t* mask = flags.Get();
    for (uint32_t i = 0; i < count; ++i)
        if (mask[i] != 0)
            f(i);
}
} // namespace
} // namespace stateclip
using namespace stateclip;

// Writes every value of destination, from a curve or from defaults, and sets its flag in clipMask
// to say which. Nothing from an earlier clip survives in either, so both can be reused without
// clearing. The defaults must have at least as many values of each kind as destination.
void ApplyClipCurvesToValues(const ClipSlot& clip, const ClipOutput& output, const ValueArray& defaults,
                             int32_t referenceStride, ValueArray& destination, ValueArrayMask& clipMask)
{
    // The arrays are read once: the byte stores to the mask would make every offset pointer be
    // read again per value.
    const float* curves = output.m_Values;
    const uint32_t curveCount = output.m_Count;
    auto vectors = [&output, curves, curveCount](const int16_t* map, uint32_t count, uint8_t* flags,
                                                 float4* to, const float4* from, int lanes, float w)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            // The map holds the first curve of a vector, its other components being the curves
            // that follow. Without a map the whole kind falls back to the defaults.
            const int32_t c = map != nullptr ? map[i] : -1;
            flags[i] = c >= 0 ? 1 : 0;
            if (c < 0)
                to[i] = from[i];
            else if (uint32_t(c) + uint32_t(lanes) <= curveCount)
            {
                // Taken when all lanes lie inside the output: c 4 with 3 lanes and 7 curves reads
                // 4, 5 and 6 directly. With 6 curves the checked path below is used instead, and
                // curve 6 reads as 0.
                const float* v = curves + c;
                to[i] = float4(v[0], v[1], v[2], lanes == 4 ? v[3] : w);
            }
            else
                to[i] = float4(Curve(output, c), Curve(output, c + 1), Curve(output, c + 2),
                               lanes == 4 ? Curve(output, c + 3) : w);
        }
    };
    vectors(Map(clip, kPositionCurveMap), destination.m_PositionCount, clipMask.m_PositionValues.Get(),
            destination.m_PositionValues.Get(), defaults.m_PositionValues.Get(), 3, 0.0f);
    vectors(Map(clip, kRotationCurveMap), destination.m_QuaternionCount, clipMask.m_QuaternionValues.Get(),
            destination.m_QuaternionValues.Get(), defaults.m_QuaternionValues.Get(), 4, 0.0f);
    // Three-lane values have no curve for the fourth component, so it is given here: 1 for scales,
    // 0 for positions.
    vectors(Map(clip, kScaleCurveMap), destination.m_ScaleCount, clipMask.m_ScaleValues.Get(),
            destination.m_ScaleValues.Get(), defaults.m_ScaleValues.Get(), 3, 1.0f);
    const int16_t* map = Map(clip, kFloatCurveMap);
    {
        uint8_t* flags = clipMask.m_FloatValues.Get();
        float* to = destination.m_FloatValues.Get();
        const float* from = defaults.m_FloatValues.Get();
        for (uint32_t i = 0; i < destination.m_FloatCount; ++i)
        {
            const int32_t c = map != nullptr ? map[i] : -1;
            flags[i] = c >= 0 ? 1 : 0;
            to[i] = c >= 0 ? Curve(output, c) : from[i];
        }
    }
    map = Map(clip, kReferenceCurveMap);
    const uint8_t* table = static_cast<const uint8_t*>(clip.m_ReferenceTable);
    for (uint32_t i = 0; i < destination.m_IntCount; ++i)
    {
        const int32_t c = map != nullptr ? map[i] : -1;
        // An integer value needs the table as well as a curve, since its curve carries a row
        // number and not the value itself. Without a table it keeps the default and stays
        // unflagged.
        const bool animated = c >= 0 && table != nullptr && referenceStride > 0;
        clipMask.m_IntValues[i] = animated ? 1 : 0;
        if (!animated)
        {
            destination.m_IntValues[i] = defaults.m_IntValues[i];
            continue;
        }
        // The clip's check keeps every key of a reference curve inside its table.
        const float key = Curve(output, c);
        // The key is cut to a whole row, so 2.9 gives row 2; zero, negative and NaN keys give row
        // 0, which also keeps the conversion to unsigned defined.
        const uint32_t entry = key > 0.0f ? uint32_t(key) : 0u;
        int32_t value;
        // Rows are referenceStride bytes apart and begin with the value: row 2 at stride 8 is read
        // from byte 16. The copy places no alignment demand on the table.
        std::memcpy(&value, table + size_t(entry) * size_t(referenceStride), sizeof(value));
        destination.m_IntValues[i] = value;
    }
}

// Fills start and stop for the flagged values alone; the rest keep what an earlier clip left
// there, so readers must go by the same mask. Integer values have no start or stop. The maps are
// used without a null check because a flag is set only where a map exists.
void FillStartStopValues(const ClipSlot& clip, const ValueArrayMask& clipMask, ValueArray& start,
                         ValueArray& stop)
{
    const ClipMuscleConstant& muscle = *clip.m_Clip;
    auto vector = [&](const int16_t* map, uint32_t i, int lanes, float w, float4& s, float4& e)
    {
        s = float4(0.0f, 0.0f, 0.0f, w);
        e = s;
        for (int k = 0; k < lanes; ++k)
        {
            // Component k belongs to curve map[i] + k, the same layout the sampled values were
            // read with, so start and stop line up with them lane by lane.
            const ValueDelta& delta = Delta(muscle, map[i] + k);
            s[k] = delta.m_Start;
            e[k] = delta.m_Stop;
        }
    };
    ForMasked(clipMask.m_PositionCount, clipMask.m_PositionValues,
              [&](uint32_t i) {
                  vector(Map(clip, kPositionCurveMap), i, 3, 0.0f, start.m_PositionValues[i],
                         stop.m_PositionValues[i]);
              });
    ForMasked(clipMask.m_QuaternionCount, clipMask.m_QuaternionValues,
              [&](uint32_t i)
              {
                  vector(Map(clip, kRotationCurveMap), i, 4, 0.0f, start.m_QuaternionValues[i],
                         stop.m_QuaternionValues[i]);
              });
    ForMasked(
        clipMask.m_ScaleCount, clipMask.m_ScaleValues,
        [&](uint32_t i)
        { vector(Map(clip, kScaleCurveMap), i, 3, 0.0f, start.m_ScaleValues[i], stop.m_ScaleValues[i]); });
    ForMasked(clipMask.m_FloatCount, clipMask.m_FloatValues,
              [&](uint32_t i)
              {
                  const ValueDelta& delta = Delta(muscle, Map(clip, kFloatCurveMap)[i]);
                  start.m_FloatValues[i] = delta.m_Start;
                  stop.m_FloatValues[i] = delta.m_Stop;
              });
}

// Turns flagged values into differences from the clip's start, by the inverse of how each kind
// combines. Position 5 with start 2 becomes 3, and scale 3 with start 2 becomes 1.5. A value equal
// to its start becomes the neutral one: zero, no rotation or a factor of 1. Integer values are
// left absolute.
void SubtractReferenceValues(ValueArray& values, const ValueArray& start, const ValueArrayMask& clipMask)
{
    ForMasked(clipMask.m_PositionCount, clipMask.m_PositionValues,
              [&](uint32_t i) {
                  values.m_PositionValues[i] =
                      math::Sub(values.m_PositionValues[i], start.m_PositionValues[i]);
              });
    ForMasked(clipMask.m_QuaternionCount, clipMask.m_QuaternionValues,
              [&](uint32_t i)
              {
                  values.m_QuaternionValues[i] = math::Normalize(math::QuatMul(
                      math::QuatConjugate(start.m_QuaternionValues[i]), values.m_QuaternionValues[i]));
              });
    ForMasked(clipMask.m_ScaleCount, clipMask.m_ScaleValues,
              [&](uint32_t i) {
                  values.m_ScaleValues[i] =
                      math::Mul(values.m_ScaleValues[i], math::Rcp(start.m_ScaleValues[i]));
              });
    ForMasked(clipMask.m_FloatCount, clipMask.m_FloatValues,
              [&](uint32_t i) { values.m_FloatValues[i] -= start.m_FloatValues[i]; });
}

// Spreads the gap between the clip's end and its start over the loop, so that the last frame meets
// the first. At t 0 nothing changes; at t 1 a value equal to stop becomes start. With start 0,
// stop 4 and t 0.5, a position of 2 moves by 0.5 * (0 - 4) to 0.
void LoopBlendValues(ValueArray& values, const ValueArray& start, const ValueArray& stop,
                     const ValueArrayMask& clipMask, float t)
{
    ForMasked(clipMask.m_PositionCount, clipMask.m_PositionValues,
              [&](uint32_t i)
              {
                  const float4 shift = math::Sub(start.m_PositionValues[i], stop.m_PositionValues[i]);
                  values.m_PositionValues[i] = math::Add(values.m_PositionValues[i], math::Mul(shift, t));
              });
    ForMasked(clipMask.m_QuaternionCount, clipMask.m_QuaternionValues,
              [&](uint32_t i)
              {
                  // The rotation that leads from stop to start. It is applied on the right, so at
                  // t 1 the stop cancels even if the start has already been divided out on the
                  // left by SubtractReferenceValues.
                  const float4 r = math::QuatMul(math::QuatConjugate(stop.m_QuaternionValues[i]),
                                                 start.m_QuaternionValues[i]);
                  // Scaling the vector part and normalizing gives a cheap partial rotation that is
                  // exact at t 1 but not proportional between: half of a 90 degree turn comes out
                  // as about 53 degrees.
                  const float4 rt = math::Normalize(float4(t * r.x, t * r.y, t * r.z, r.w));
                  values.m_QuaternionValues[i] =
                      math::Normalize(math::QuatMul(values.m_QuaternionValues[i], rt));
              });
    ForMasked(clipMask.m_ScaleCount, clipMask.m_ScaleValues,
              [&](uint32_t i)
              {
                  // Scales close the gap by a factor instead of a sum: with start 1 and stop 2 the
                  // ratio is 0.5, so at t 1 a scale of 2 becomes 1.
                  const float4 r = math::Mul(start.m_ScaleValues[i], math::Rcp(stop.m_ScaleValues[i]));
                  values.m_ScaleValues[i] = math::Mul(values.m_ScaleValues[i], SignedPow(r, t));
              });
    ForMasked(clipMask.m_FloatCount, clipMask.m_FloatValues,
              [&](uint32_t i)
              { values.m_FloatValues[i] += t * (start.m_FloatValues[i] - stop.m_FloatValues[i]); });
}

// Expresses the root, the goals and the muscles of pose relative to reference. result may be pose
// itself, as EvaluateStateClips passes it, because each element is computed in full before it is
// stored. Other members of result are not written.
void HumanPoseSub(HumanPose& result, const HumanPose& pose, const HumanPose& reference)
{
    auto relative = [](const xform& x, const xform& ref)
    {
        xform r;
        const float4 inverse = math::QuatConjugate(ref.q);
        r.t = math::QuatMulVec(inverse, math::Sub(x.t, ref.t));
        r.q = math::QuatMul(inverse, x.q);
        // Scale takes no part in the difference; the result has unit scale whatever the inputs
        // hold.
        r.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
        return r;
    };
    result.m_RootX = relative(pose.m_RootX, reference.m_RootX);
    for (int g = 0; g < human::kGoalCount; ++g)
        result.m_GoalArray[g].m_X = relative(pose.m_GoalArray[g].m_X, reference.m_GoalArray[g].m_X);
    for (int i = 0; i < human::kMuscleCount; ++i)
        result.m_DoFArray[i] = pose.m_DoFArray[i] - reference.m_DoFArray[i];
    for (int i = 0; i < human::kHandMuscleCount; ++i)
    {
        result.m_LeftHandPose.m_DoFArray[i] =
            pose.m_LeftHandPose.m_DoFArray[i] - reference.m_LeftHandPose.m_DoFArray[i];
        result.m_RightHandPose.m_DoFArray[i] =
            pose.m_RightHandPose.m_DoFArray[i] - reference.m_RightHandPose.m_DoFArray[i];
    }
}

// Takes the root motion out of the skeleton's last node, so that motion applied to the whole
// object is not played a second time by the bone. The bone keeps its global place while its root
// is moved to the motion transform, and its local is worked out again below that root. With no
// rotation or scaling, a bone at global x 5 directly under the root and a motion of x 3 leave a
// local x of 2. local and global are scratch, and values stay unchanged if either is too small.
void BakeGenericRootMotion(const AvatarConstant& avatar, const AnimatedValueBinding& binding,
                           const xform& motionStart, const xform& motionStop, const xform& motion,
                           ValueArray& start, ValueArray& stop, ValueArray& values, SkeletonPose& local,
                           SkeletonPose& global)
{
    const Skeleton* skeleton = avatar.m_RootMotionSkeleton.Get();
    const SkeletonPose* defaults = avatar.m_RootMotionSkeletonPose.Get();
    const SkeletonNodeValueIndices* indices = binding.m_RootMotionNodeIndices;
    if (skeleton == nullptr || defaults == nullptr || indices == nullptr || skeleton->m_Count == 0 ||
        local.m_Count < skeleton->m_Count || global.m_Count < skeleton->m_Count)
        return;
    const uint32_t count = skeleton->m_Count;
    // Relies on the root motion skeleton ending with the bone that carries the motion.
    const int32_t bone = int32_t(count) - 1;
    const int32_t parent = skeleton->m_Node[uint32_t(bone)].m_ParentId;
    auto bake = [&](const xform& x, ValueArray& target)
    {
        // The bone's original global must be taken before the root is replaced. The NodeToGlobal
        // call below then stops at the parent, so that global survives for NodeToLocal.
        ValueArrayToSkeletonPose(count, *defaults, target, indices, local, nullptr, 0);
        PoseToGlobal(*skeleton, local, global);
        local.m_X[0] = x;
        if (avatar.m_RootMotionBoneIndex >= 1 && parent >= 0)
            NodeToGlobal(*skeleton, local, global, parent, -1);
        // With node and stop equal, the bone alone is converted.
        NodeToLocal(*skeleton, global, local, bone, bone);
        // The root goes back to identity before the write, so the motion transform does not end up
        // in the values.
        local.m_X[0] = xform();
        SkeletonPoseToValueArray(count, local, indices, target);
    };
    // Start and stop are baked with the motion at their own times, so a later loop blend compares
    // values that have had their motion removed in the same way.
    bake(motionStart, start);
    bake(motionStop, stop);
    bake(motion, values);
}

// Evaluates the clips of the layer's current or next state, beginning at blend slot slot. slot
// comes back one past the last slot filled, so a following call can continue from there; an early
// return leaves it as it was.
void EvaluateStateClips(const AnimatedValueBinding& binding, const AvatarInput& input, uint32_t layerIndex,
                        bool additive, bool current, uint32_t& slot, AvatarMemory& memory,
                        AvatarWorkspace& workspace, ValueArray* directOutput, AnimationSetMemory& setMemory,
                        float weightFactor)
{
    (void)memory;
    const ControllerConstant& controller = *binding.m_Controller;
    const LayerConstant& layer = controller.Layer(layerIndex);
    if (!layer.HasStateMachine())
        return;
    ControllerWorkspace& cw = *workspace.m_ControllerWorkspace;
    const StateMachineOutput& machine = *cw.m_StateMachineOutputs[layer.m_StateMachineIndex];
    const StateSlotOutput& state = current ? machine.m_Current : machine.m_Next;
    const uint32_t motionSet = layer.m_StateMachineMotionSetIndex;
    if (motionSet >= machine.m_MotionSetCount || state.m_ClipLists == nullptr)
        return;
    const MotionSetClipList& list = state.m_ClipLists[motionSet];
    const ClipSet& clips = *binding.m_ClipSet;
    const AvatarConstant& avatar = *binding.m_Avatar;
    const bool humanoid = avatar.IsHuman();
    const bool rootBone = avatar.HasRootMotion();
    LayerBlendSlots& slots = *cw.m_BlendSlots;
    ClipOutput& clipOutput = *setMemory.m_ClipOutput;

    // When the slots run out, the remaining clips of the list are dropped, and their weights are
    // not handed to the others.
    for (uint32_t m = 0; m < list.m_Count && slot < slots.m_Count; ++m)
    {
        const uint32_t slotIndex = list.m_ClipSlots[m];
        if (slotIndex >= clips.m_ClipCount || clips.m_Slots[slotIndex].m_Clip == nullptr)
            continue;
        const ClipSlot& clipSlot = clips.m_Slots[slotIndex];
        const ClipMuscleConstant& clip = *clipSlot.m_Clip;
        ClipMemory* clipMemory =
            slotIndex < setMemory.m_ClipCount ? setMemory.m_ClipMemories[slotIndex] : nullptr;
        // A skipped clip uses up no slot, so the filled slots stay without gaps and n can differ
        // from m.
        if (clipMemory == nullptr || clip.m_Clip.IsNull())
            continue;
        const uint32_t n = slot;

        ClipMotionInput motionInput;
        motionInput.m_Time = state.m_Time;
        motionInput.m_PreviousTime = state.m_PreviousTime;
        // Neutral target for the motion pass; the humanoid branch below puts the caller's target
        // into its own copy.
        motionInput.m_TargetIndex = 0;
        motionInput.m_TargetTime = 1.0f;
        motionInput.m_Reverse = list.m_Reverse[m] != 0;
        motionInput.m_Mirror = list.m_Mirror[m] != 0;
        motionInput.m_CycleOffset = list.m_CycleOffsets[m];
        // Without a motion output the root motion and human pose are left out, but the values,
        // weight and record are still produced.
        MotionOutput* motion = slots.m_Motions != nullptr ? slots.m_Motions[n] : nullptr;
        if (motion != nullptr)
        {
            if (humanoid)
                EvaluatePreviousHumanTransforms(clip, motionInput, *motion, *clipMemory);
            else if (rootBone)
                EvaluateGenericRootMotion(clip, motionInput, *motion, *clipMemory);
        }

        // directOutput replaces slot 0 alone, the first one filled over all calls that share slot,
        // not the first clip of every call.
        ValueArray& values = directOutput != nullptr && n == 0 ? *directOutput : *slots.m_Values[n];
        const float cycleOffset = clip.m_CycleOffset + list.m_CycleOffsets[m];
        float normalized = 0.0f, loops = 0.0f;
        const float clipTime = ComputeClipTime(state.m_Time, clip.m_StartTime, clip.m_StopTime, cycleOffset,
                                               clip.m_LoopTime, motionInput.m_Reverse, normalized, loops);
        // clipOutput is shared and overwritten by the next clip, so the values and the human pose
        // must both be read from it within this pass.
        SampleClip(*clip.m_Clip, clipTime, *clipMemory, clipOutput);
        ApplyClipCurvesToValues(clipSlot, clipOutput, *binding.m_DefaultValues, clips.m_ReferenceStride,
                                values, *cw.m_ClipMask);
        // The clip mask is rewritten for each clip, so its flags are gathered in the layer mask
        // before they are lost.
        ValueArrayMaskOr(*cw.m_LayerMask, *cw.m_ClipMask);
        const bool loopBlend = clip.m_LoopTime && clip.m_LoopBlend;
        // Must follow ApplyClipCurvesToValues, whose mask picks the values, and come before
        // baking, which changes start and stop in place.
        if (additive || loopBlend)
            FillStartStopValues(clipSlot, *cw.m_ClipMask, *cw.m_StartValues, *cw.m_StopValues);

        if (motion != nullptr)
        {
            if (humanoid)
            {
                HumanPose& pose = *slots.m_HumanPoses[n];
                ClipMotionInput humanInput = motionInput;
                // A target index outside 0 to 5 is pulled to the nearer end: -1 becomes 0 and 7
                // becomes 5.
                humanInput.m_TargetIndex = std::clamp(input.m_TargetIndex, 0, 5);
                humanInput.m_TargetTime = input.m_TargetNormalizedTime;
                EvaluateHumanClip(clip, humanInput, clipOutput, *motion, pose, *clipMemory);
                if (additive && workspace.m_HumanPose != nullptr)
                {
                    // The avatar workspace's pose serves as scratch for the clip's start pose.
                    HumanPose& reference = *workspace.m_HumanPose;
                    // Cleared first because the scratch pose still holds the previous use.
                    reference = HumanPose();
                    ClipStartValuesToHumanPose(clip, clip.m_ValueArrayDelta.Get(),
                                               clip.m_ValueArrayDeltaCount, reference);
                    if (clip.m_Mirror)
                        HumanPoseMirror(reference);
                    // The motion is folded into the root before the subtraction, so an additive
                    // clip carries its movement in the pose. The motion output is then reset so
                    // that it does not count twice.
                    pose.m_RootX = math::XformMul(motion->m_MotionX, pose.m_RootX);
                    HumanPoseSub(pose, pose, reference);
                    // The goals of an additive pose are set to identity, discarding the
                    // differences HumanPoseSub has just computed for them.
                    for (HumanGoal& goal : pose.m_GoalArray)
                        goal.m_X = xform();
                    MotionOutputReset(*motion);
                }
            }
            else if (rootBone)
            {
                if (additive)
                    MotionOutputReset(*motion);
                else if (workspace.m_RootMotionLocalPose != nullptr &&
                         workspace.m_RootMotionGlobalPose != nullptr)
                    BakeGenericRootMotion(avatar, binding, motion->m_MotionStartX, motion->m_MotionStopX,
                                          motion->m_MotionX, *cw.m_StartValues, *cw.m_StopValues, values,
                                          *workspace.m_RootMotionLocalPose,
                                          *workspace.m_RootMotionGlobalPose);
            }
            // A gravity curve wins if this clip animates it; otherwise the clip's vertical loop
            // setting gives 1 or 0. This stands after the motion resets, which could wipe the
            // weight, and before the additive subtraction, so the curve's own value is read and
            // not its difference from the start.
            const int32_t gravity = clips.m_GravityWeightIndex;
            if (gravity >= 0 && uint32_t(gravity) < values.m_FloatCount &&
                cw.m_ClipMask->m_FloatValues[gravity] != 0)
                motion->m_GravityWeight = values.m_FloatValues[gravity];
            else
                motion->m_GravityWeight = clip.m_LoopBlendPositionY ? 1.0f : 0.0f;
        }

        // Subtraction and loop blending can follow one another since the blend adds a difference:
        // start 2, stop 6 and a value of 6 at the loop's end give 6 - 2 = 4, then 4 + (2 - 6) = 0,
        // the neutral offset.
        if (additive)
            SubtractReferenceValues(values, *cw.m_StartValues, *cw.m_ClipMask);
        if (loopBlend)
            LoopBlendValues(values, *cw.m_StartValues, *cw.m_StopValues, *cw.m_ClipMask, normalized);

        // The clip's share within the state times the caller's factor: 0.5 in a state at 0.4 gives
        // 0.2.
        const float weight = list.m_Weights[m] * weightFactor;
        slots.m_Weights[n] = weight;
        // When the record list is full the clip still fills its slot and is blended; just its
        // record is left out.
        if (cw.m_EvaluatedClipCount < cw.m_EvaluatedClipCapacity)
        {
            float previousNormalized = 0.0f;
            EvaluatedClip& record = cw.m_EvaluatedClips[cw.m_EvaluatedClipCount++];
            record.m_SlotIndex = clipSlot.m_SlotIndex;
            record.m_LayerIndex = int32_t(layerIndex);
            record.m_Weight = weight;
            // Uses the same offset and direction as clipTime, so the two times can be compared.
            // loops is overwritten here, but it is not read again.
            record.m_PreviousTime =
                ComputeClipTime(state.m_PreviousTime, clip.m_StartTime, clip.m_StopTime, cycleOffset,
                                clip.m_LoopTime, motionInput.m_Reverse, previousNormalized, loops);
            record.m_Time = clipTime;
            record.m_Reverse = motionInput.m_Reverse ? 1 : 0;
        }
        ++slot;
    }
}
} // namespace kinara
