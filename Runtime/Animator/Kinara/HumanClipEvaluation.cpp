/*
 * Turns one sampled muscle clip into a human pose, the root motion since the previous time and a
 * target transform. Curve values become a pose first; motion transforms for the current, previous,
 * start, stop and target times are then read from motion curves or built from the body root. The
 * loop correction is blended in next, the pose and previous feet are made relative to their
 * motions, and mirroring comes near the end because it reflects finished results. The caller's
 * MotionOutput is both input and output: its previous root and feet are read, and the feet are
 * overwritten in place.
 */
#include "Runtime/Animator/Kinara/HumanClipEvaluation.h"

#include "Runtime/Animator/Kinara/ClipEvaluation.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ClipSampling.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanPoseArithmetic.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"

#include <algorithm>
#include <cmath>

namespace kinara
{
namespace humanclip
{
namespace
{
using namespace muscleclip;

const float4 kOne(1.0f, 1.0f, 1.0f, 1.0f);

// a^-1 b without scales.
xform Relative(const xform& a, const xform& b)
{
    // Multiplying a by the result gives b back as long as a has unit scale. Scales are dropped, so
    // the result has scale one whatever a and b carry.
    xform r;
    const float4 inverse = math::QuatConjugate(a.q);
    r.t = math::QuatMulVec(inverse, math::Sub(b.t, a.t));
    r.q = math::Normalize(math::QuatMul(inverse, b.q));
    r.s = kOne;
    return r;
}

// Reflects in the plane x = 0. Negating the y and z parts of the quaternion reverses turns about
// those axes and keeps turns about x: a yaw of 30 degrees becomes -30, a pitch about x is
// unchanged.
xform Mirrored(const xform& x)
{
    xform r = x;
    r.t.x = -r.t.x;
    r.q.y = -r.q.y;
    r.q.z = -r.q.z;
    return r;
}

// Maps 0..1 onto the clip's own time range: with start 2 and stop 5, 0.5 gives 3.5.
float ClipTimeOf(const ClipMuscleConstant& constant, float normalized)
{
    return constant.m_StartTime + (constant.m_StopTime - constant.m_StartTime) * normalized;
}

// value(i) of a curve of the muscle clip, or fallback when the clip lacks it.
template <class Read> float Value(const ClipMuscleConstant& constant, int curve, float fallback, Read read)
{
    const int32_t index = constant.m_IndexArray[curve];
    return index == -1 ? fallback : read(index);
}

template <class Read> void ValuesToPose(const ClipMuscleConstant& constant, HumanPose& pose, Read read)
{
    // Each transform takes seven consecutive curves, three of translation and four of rotation.
    // The fallback of 1 for w makes a wholly absent rotation the identity instead of a zero
    // quaternion that could not be normalised. Scale is not written here.
    auto transform = [&](int first, xform& x)
    {
        x.t = float4(Value(constant, first, 0.0f, read), Value(constant, first + 1, 0.0f, read),
                     Value(constant, first + 2, 0.0f, read), 0.0f);
        x.q = math::Normalize(
            float4(Value(constant, first + 3, 0.0f, read), Value(constant, first + 4, 0.0f, read),
                   Value(constant, first + 5, 0.0f, read), Value(constant, first + 6, 1.0f, read)));
    };
    transform(kRootT, pose.m_RootX);
    pose.m_RootX.s = kOne;
    for (int g = 0; g < human::kGoalCount; ++g)
        transform(muscleclip::kGoalCurves + 7 * g, pose.m_GoalArray[g].m_X);
    for (int k = 0; k < human::kMuscleCount; ++k)
        pose.m_DoFArray[k] = Value(constant, kMuscleCurves + k, 0.0f, read);
    for (int k = 0; k < human::kHandMuscleCount; ++k)
    {
        pose.m_LeftHandPose.m_DoFArray[k] = Value(constant, kLeftFingerCurves + k, 0.0f, read);
        pose.m_RightHandPose.m_DoFArray[k] = Value(constant, kRightFingerCurves + k, 0.0f, read);
    }
}

// The delta's rotation with w >= 0, a w of exactly 0 taken as 1e-6.
float4 PositiveW(const float4& q)
{
    // Dividing by w makes q and -q, which are the same rotation, come out alike. For example (0,
    // 0.6, 0, -0.8) becomes (0, -0.75, 0, 1) and normalises to (0, -0.6, 0, 0.8).
    const float w = q.w == 0.0f ? 1e-6f : q.w;
    const float r = scalar::Rcp(w);
    return math::Normalize(float4(q.x * r, q.y * r, q.z * r, 1.0f));
}

// a o b^-1 o x for translation and rotation; a's scale.
xform Rebase(const xform& a, const xform& b, const xform& x)
{
    // Takes x out of the frame b and puts it into a, so a motion measured in a cycle that begins
    // at b continues from a.
    xform r;
    const float4 local = math::QuatMulVec(math::QuatConjugate(b.q), math::Sub(x.t, b.t));
    r.t = math::Add(a.t, math::QuatMulVec(a.q, math::Mul(a.s, local)));
    r.q = math::Normalize(math::QuatMul(a.q, math::Normalize(math::QuatMul(math::QuatConjugate(b.q), x.q))));
    r.s = a.s;
    return r;
}

xform HalfTurned(const xform& x, const float4& axis)
{
    // The axis is itself a quaternion with w of 0, a half turn. It multiplies on the right, so the
    // turn is about x's own axis and the translation stays.
    xform r = x;
    r.q = math::Normalize(math::QuatMul(x.q, axis));
    return r;
}
} // namespace
} // namespace humanclip
using namespace humanclip;

xform XFormMulInverse(const xform& a, const xform& b)
{
    // Unlike Relative, this keeps scales, so each scale component of b must be nonzero.
    const float4 r = math::Rcp(b.s);
    const float4 inverseQ = math::QuatConjugate(b.q);
    const float4 inverseT = math::Mul(r, math::QuatMulVec(inverseQ, math::Mul(b.t, -1.0f)));
    xform result;
    result.t = math::Add(a.t, math::QuatMulVec(a.q, math::Mul(a.s, inverseT)));
    result.q = math::Normalize(math::QuatMul(a.q, inverseQ));
    result.s = math::Mul(a.s, r);
    return result;
}

void ClipValuesToHumanPose(const ClipMuscleConstant& constant, const ClipOutput& output, HumanPose& pose)
{
    // An index beyond the output reads as 0, whereas a curve the clip lacks takes its fallback,
    // which is 1 for a rotation's w.
    ValuesToPose(constant, pose,
                 [&](int32_t index)
                 { return uint32_t(index) < output.m_Count ? output.m_Values[index] : 0.0f; });
}

void ClipStartValuesToHumanPose(const ClipMuscleConstant& constant, const ValueDelta* deltas,
                                uint32_t deltaCount, HumanPose& pose)
{
    ValuesToPose(constant, pose,
                 [&](int32_t index) {
                     return deltas != nullptr && uint32_t(index) < deltaCount ? deltas[index].m_Start : 0.0f;
                 });
}

// Before the call, m_PrevRootX and the two previous feet must hold the values sampled at the
// previous time, with the feet relative to that root. The feet are converted in place, so they
// must be filled again before another evaluation.
void EvaluateHumanClip(const ClipMuscleConstant& constant, const ClipMotionInput& input,
                       const ClipOutput& output, MotionOutput& motion, HumanPose& pose, ClipMemory& memory)
{
    // 1. Times and the stop root.
    const float n = ComputeNormalizedClipTime(constant, input.m_Time, input);
    const float previousN = ComputeNormalizedClipTime(constant, input.m_PreviousTime, input);
    const float u = humanclip::ClipTimeOf(constant, n);
    const float previousU = humanclip::ClipTimeOf(constant, previousN);
    const float cycleOffset = constant.m_CycleOffset + input.m_CycleOffset;
    // Only whole cycles are kept. With no offset, time 0.8 and target 1.25 give 0 and 1, one cycle
    // apart; with an offset of 0.3 they give 1 and 1, the same cycle.
    float timeCycles = 0.0f, targetCycles = 0.0f;
    if (constant.m_LoopTime)
    {
        std::modf(input.m_Time + cycleOffset, &timeCycles);
        std::modf(input.m_TargetTime + cycleOffset, &targetCycles);
    }
    // The delta pose is stop^-1 o start, so start o delta^-1 recovers the stop root without
    // sampling the clip.
    const xform stopRoot = XFormMulInverse(constant.m_StartX, constant.m_DeltaPose.m_RootX);
    // Two mirror requests cancel out.
    const bool mirror = input.m_Mirror != constant.m_Mirror;

    // 2. and 3. The pose and the motion curves.
    ClipValuesToHumanPose(constant, output, pose);
    const bool motionCurves = ClipHasMotionCurves(constant);
    xform C, P, TM, S, E;
    if (motionCurves)
    {
        P = GetClipMotionX(constant, memory, previousU);
        C = GetClipMotionX(constant, memory, u);
    }

    // 4. The target.
    xform TR;
    float targetN = 1.0f;
    float targetU = constant.m_StopTime;
    if (input.m_TargetTime != 1.0f)
    {
        targetN = ComputeNormalizedClipTime(constant, input.m_TargetTime, input);
        targetU = humanclip::ClipTimeOf(constant, targetN);
        TR = GetClipRootX(constant, memory, targetU);
        if (motionCurves)
            TM = GetClipMotionX(constant, memory, targetU);
    }
    else
    {
        TR = stopRoot;
        if (motionCurves)
            TM = constant.m_MotionStopX;
    }
    // 0 targets the motion, 1 the body root, and 2 to 5 the goals 0 to 3; values outside are
    // clamped.
    const int targetIndex = std::clamp(input.m_TargetIndex, 0, 5);
    xform TG;
    if (targetIndex >= 2)
    {
        int goal = targetIndex - 2;
        // The result is reflected later, so the opposite side is sampled: goals 0 and 1 swap, as
        // do 2 and 3.
        if (mirror)
            goal ^= 1;
        TG = GetClipGoalX(constant, memory, targetU, goal);
    }

    // 5. Motion from the body root.
    if (motionCurves)
    {
        S = constant.m_MotionStartX;
        E = constant.m_MotionStopX;
    }
    else
    {
        auto height = [&](const xform& x, const xform& left, const xform& right)
        {
            // With heights taken from the feet, the lowest of root and feet counts. Feet are
            // stored relative to the root, hence the products.
            if (!constant.m_HeightFromFeet)
                return x.t.y;
            return std::min({x.t.y, math::XformMul(x, left).t.y, math::XformMul(x, right).t.y});
        };
        const xform& start = constant.m_StartX;
        const float startHeight = height(start, constant.m_LeftFootStartX, constant.m_RightFootStartX);
        // Subtracting the start height makes the motion begin at m_Level, leaving the original
        // height in the pose. With start height 1, current height 1.25 and level 0, the motion's y
        // is 0.25 when kept and 1.25 otherwise.
        const float vertical =
            constant.m_KeepOriginalPositionY ? constant.m_Level - startHeight : constant.m_Level;
        const float horizontalX = constant.m_KeepOriginalPositionXZ ? -start.t.x : 0.0f;
        const float horizontalZ = constant.m_KeepOriginalPositionXZ ? -start.t.z : 0.0f;
        float4 offset = OrientationOffsetRotation(constant.m_OrientationOffsetY);
        // Cancels the start's yaw: a start at 90 degrees and a current yaw of 120 leave a motion
        // of 30, plus the offset.
        if (constant.m_KeepOriginalOrientation)
            offset = math::Normalize(math::QuatMul(math::QuatConjugate(YawOf(start.q)), offset));
        auto motionOf = [&](const xform& x, float h)
        {
            // A channel with its loop blend flag set uses the start's value at every time, so the
            // motion stands still there and the movement remains in the pose.
            xform m;
            m.t.y = (constant.m_LoopBlendPositionY ? startHeight : h) + vertical;
            m.t.x = (constant.m_LoopBlendPositionXZ ? start.t.x : x.t.x) + horizontalX;
            m.t.z = (constant.m_LoopBlendPositionXZ ? start.t.z : x.t.z) + horizontalZ;
            m.q = math::Normalize(
                math::QuatMul(YawOf(constant.m_LoopBlendOrientation ? start.q : x.q), offset));
            m.s = x.s;
            return m;
        };
        // C and P must be taken before steps 6 to 8, which rewrite the pose and the previous feet
        // they are built from.
        C = motionOf(pose.m_RootX, height(pose.m_RootX, pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X));
        P = motionOf(motion.m_PrevRootX,
                     height(motion.m_PrevRootX, motion.m_PrevLeftFootX, motion.m_PrevRightFootX));
        S = motionOf(start, startHeight);
        const xform stopLeft =
            XFormMulInverse(constant.m_LeftFootStartX, constant.m_DeltaPose.m_GoalArray[0].m_X);
        const xform stopRight =
            XFormMulInverse(constant.m_RightFootStartX, constant.m_DeltaPose.m_GoalArray[1].m_X);
        E = motionOf(stopRoot, height(stopRoot, stopLeft, stopRight));
        float targetHeight = TR.t.y;
        if (constant.m_HeightFromFeet)
            targetHeight = height(TR, GetClipGoalX(constant, memory, targetU, 0),
                                  GetClipGoalX(constant, memory, targetU, 1));
        TM = motionOf(TR, targetHeight);
    }

    // 6. The loop pose.
    const bool loopPose = constant.m_LoopTime && constant.m_LoopBlend;
    xform D;
    if (loopPose)
    {
        HumanPose weighted;
        // The weight grows with n: nothing is added at the start and the whole delta at the stop,
        // where it brings the pose onto the start pose and closes the seam.
        HumanPoseWeight(weighted, constant.m_DeltaPose, n);
        HumanPoseCompose(pose, pose, weighted);
        const xform RS = Relative(S, constant.m_StartX);
        const xform RE = Relative(E, stopRoot);
        // RE o D equals RS, so at n = 1 the root stands to the motion exactly as it does at the
        // start.
        D = Relative(RE, RS);
        motion.m_PrevLeftFootX = math::XformMul(
            motion.m_PrevLeftFootX, XformWeight(constant.m_DeltaPose.m_GoalArray[0].m_X, previousN));
        motion.m_PrevRightFootX = math::XformMul(
            motion.m_PrevRightFootX, XformWeight(constant.m_DeltaPose.m_GoalArray[1].m_X, previousN));
    }

    // 7. The pose relative to the motion.
    xform root = Relative(C, pose.m_RootX);
    if (loopPose)
        root = math::XformMul(root, XformWeight(D, n));
    // Goals arrive relative to the body root; multiplying by the new root makes them relative to
    // the motion too.
    pose.m_RootX = root;
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_X = math::XformMul(root, goal.m_X);

    // 8. The previous feet relative to the previous motion.
    xform Q = Relative(P, motion.m_PrevRootX);
    // Weighted by the previous time, not the current one, so the feet get the correction that
    // belonged to their own moment.
    if (loopPose)
        Q = math::XformMul(Q, XformWeight(D, previousN));
    motion.m_PrevLeftFootX = math::XformMul(Q, motion.m_PrevLeftFootX);
    motion.m_PrevRightFootX = math::XformMul(Q, motion.m_PrevRightFootX);

    // 9. The delta.
    motion.m_DX = xform();
    motion.m_MotionX = xform();
    const bool moved = constant.m_LoopTime ? n != previousN : input.m_Time != input.m_PreviousTime;
    if (moved)
    {
        xform cur = C;
        // A jump of over half a cycle counts as a wrap. From 0.9 to 0.1, C is carried on from the
        // stop, so the delta covers the end of one cycle and the beginning of the next; from 0.1
        // to 0.9 it is carried back from the start. A step must therefore stay below half a cycle
        // for its direction to be read correctly.
        if (constant.m_LoopTime && std::fabs(n - previousN) > 0.5f)
            cur = n < previousN ? humanclip::Rebase(E, S, C) : humanclip::Rebase(S, E, C);
        motion.m_DX = Relative(P, cur);
        motion.m_DX.q = PositiveW(motion.m_DX.q);
        if (!motionCurves)
        {
            // These channels are constant in a motion built from the body root, so this only
            // clears rounding. Motion curves do not follow the flags and keep their full delta.
            if (constant.m_LoopBlendPositionY)
                motion.m_DX.t.y = 0.0f;
            if (constant.m_LoopBlendPositionXZ)
            {
                motion.m_DX.t.x = 0.0f;
                motion.m_DX.t.z = 0.0f;
            }
            if (constant.m_LoopBlendOrientation)
                motion.m_DX.q = float4(0.0f, 0.0f, 0.0f, 1.0f);
        }
    }

    // 10. The target, its motion first moved on by the whole cycles ahead; the root and goal
    // targets then hang off the moved motion.
    if (loopPose)
    {
        const xform K = Relative(S, E);
        for (int k = int(targetCycles - timeCycles); k >= 1; --k)
            TM = math::XformMul(TM, K);
    }
    xform targetRoot = Relative(TM, TR);
    const xform toTarget = Relative(C, TM);
    if (loopPose)
        targetRoot = math::XformMul(targetRoot, XformWeight(D, targetN));
    if (!mirror)
    {
        motion.m_TargetX = toTarget;
        if (targetIndex >= 1)
            motion.m_TargetX = math::XformMul(motion.m_TargetX, targetRoot);
        if (targetIndex >= 2)
            motion.m_TargetX = math::XformMul(motion.m_TargetX, TG);
    }
    else
    {
        // 11. Mirrored: the other side's parts reflected in x.
        HumanPoseMirror(pose);
        motion.m_DX = Mirrored(motion.m_DX);
        // Saved because the left foot is overwritten before the right one is made from it.
        const xform left = motion.m_PrevLeftFootX;
        motion.m_PrevLeftFootX =
            HalfTurned(Mirrored(motion.m_PrevRightFootX), float4(0.0f, 1.0f, 0.0f, 0.0f));
        motion.m_PrevRightFootX = HalfTurned(Mirrored(left), float4(0.0f, 1.0f, 0.0f, 0.0f));
        // The reflection of a product is the product of the reflections, so each link of the chain
        // can be mirrored by itself.
        motion.m_TargetX = Mirrored(toTarget);
        if (targetIndex >= 1)
            motion.m_TargetX = math::XformMul(motion.m_TargetX, Mirrored(targetRoot));
        if (targetIndex >= 2)
        {
            // Goals 0 and 1 get the same half turn about y as the previous feet above; goals 2 and
            // 3 turn about z.
            const float4 axis =
                targetIndex < 4 ? float4(0.0f, 1.0f, 0.0f, 0.0f) : float4(0.0f, 0.0f, 1.0f, 0.0f);
            motion.m_TargetX = math::XformMul(motion.m_TargetX, HalfTurned(Mirrored(TG), axis));
        }
    }

    // 12. The current motion transform.
    motion.m_MotionX = C;
}
} // namespace kinara
