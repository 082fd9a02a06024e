/*
 * Turns state times into clip transforms and into the root movement between two of them. A state
 * time becomes a fraction of the clip, then a clip time, at which up to seven curves (three
 * translation, four rotation) are sampled per transform. Root motion samples the current and
 * previous times, puts both and the clip's two end poses through one adjustment, and takes the
 * current pose relative to the previous one.
 */
#include "Runtime/Animator/Kinara/ClipEvaluation.h"

#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ClipSampling.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"

#include <algorithm>
#include <cmath>

namespace kinara
{
namespace
{
// Offsets into m_IndexArray, in runs of seven: 0 to 6 motion, 7 to 13 root, 14 to 41 the four
// goals.
constexpr int kMotionCurves = 0;
constexpr int kRootCurves = 7;
constexpr int kGoalCurves = 14;

xform ClipTransform(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime, int first)
{
    xform result;
    const Clip* clip = constant.m_Clip.Get();
    // A component whose index is -1 keeps these defaults: zero translation, identity rotation.
    float components[7] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    if (clip != nullptr)
        for (int k = 0; k < 7; ++k)
        {
            const int32_t index = constant.m_IndexArray[first + k];
            if (index != -1)
                components[k] = SampleClipCurve(*clip, clipTime, memory, uint32_t(index));
        }
    result.t = float4(components[0], components[1], components[2], 0.0f);
    // The four rotation curves are sampled separately, so their values need not form a unit
    // quaternion.
    result.q = math::Normalize(float4(components[3], components[4], components[5], components[6]));
    return result;
}

float ClipTimeOf(const ClipMuscleConstant& constant, float normalized)
{
    return constant.m_StartTime + (constant.m_StopTime - constant.m_StartTime) * normalized;
}

float Sign(float a)
{
    return a > 0.0f ? 1.0f : (a < 0.0f ? -1.0f : 0.0f);
}

// a o b^-1 o x for the translation and rotation (the wrap of a loop), scale a's.
xform Rebase(const xform& a, const xform& b, const xform& x)
{
    xform result;
    const float4 local = math::QuatMulVec(math::QuatConjugate(b.q), math::Sub(x.t, b.t));
    result.t = math::Add(a.t, math::QuatMulVec(a.q, math::Mul(a.s, local)));
    result.t.w = a.t.w + a.s.w * (x.t.w - b.t.w);
    result.q =
        math::Normalize(math::QuatMul(a.q, math::Normalize(math::QuatMul(math::QuatConjugate(b.q), x.q))));
    result.s = a.s;
    return result;
}
} // namespace

xform GetClipMotionX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime)
{
    return ClipTransform(constant, memory, clipTime, kMotionCurves);
}

xform GetClipRootX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime)
{
    return ClipTransform(constant, memory, clipTime, kRootCurves);
}

xform GetClipGoalX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime, int goal)
{
    // Goal 2 starts at 28; a goal out of range takes the nearest one, which keeps the index within
    // the goal runs.
    return ClipTransform(constant, memory, clipTime, kGoalCurves + 7 * std::clamp(goal, 0, 3));
}

bool ClipHasMotionCurves(const ClipMuscleConstant& constant)
{
    for (int k = 0; k < 7; ++k)
        if (constant.m_IndexArray[kMotionCurves + k] != -1)
            return true;
    return false;
}

float ComputeNormalizedClipTime(const ClipMuscleConstant& constant, float stateTime,
                                const ClipMotionInput& input)
{
    float normalized;
    if (constant.m_LoopTime)
    {
        float whole;
        // Looping keeps the fraction: 2.75 with offsets totalling 0.5 gives 0.25, and a whole
        // number gives 0, not 1. Without looping the offsets are ignored and the end holds at 1.
        normalized = std::modf(stateTime + (constant.m_CycleOffset + input.m_CycleOffset), &whole);
    }
    else
        normalized = std::clamp(stateTime, 0.0f, 1.0f);
    return input.m_Reverse ? 1.0f - normalized : normalized;
}

float4 YawOf(const float4& q)
{
    // The up axis as q turns it. The arc below is the shortest rotation from it back to up, left
    // unnormalized because the last step rescales.
    const float4 v(2.0f * (q.x * q.y - q.z * q.w), 2.0f * (q.y * q.y + q.w * q.w - 0.5f),
                   2.0f * (q.z * q.y + q.x * q.w), 0.0f);
    const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
    const float length = squared == 0.0f ? 0.0f : std::sqrt(squared);
    float4 arc(-v.z, 0.0f, v.x, v.y + length);
    // The up axis turned straight down has no shortest arc back; half a turn about x serves.
    if (math::Dot(arc, arc) < 1e-30f)
        arc = float4(1.0f, 0.0f, 0.0f, 0.0f);
    // With the tilt removed, only y and w still hold rotation, so a pure pitch comes out as
    // identity.
    const float4 untilted = math::QuatMul(arc, q);
    const float yw = untilted.y * untilted.y + untilted.w * untilted.w;
    if (!(yw > 0.0f))
        return float4(0.0f, 0.0f, 0.0f, 1.0f);
    const float k = scalar::Rsqrt(yw);
    return float4(0.0f, untilted.y * k, 0.0f, untilted.w * k);
}

float4 OrientationOffsetRotation(float degrees)
{
    const float a = degrees * 0.017453292f;
    const float half = Sign(a) * ((std::fabs(a) * 0.5f + 1.5707964f) - 1.5707964f);
    // The clamp stops the half angle just short of a quarter turn, where the tangent would blow
    // up. For 90 degrees h is 1 and k 0.7071, giving (0, 0.7071, 0, 0.7071).
    const float h = std::tan(std::clamp(half, -1.5707954f, 1.5707954f));
    const float k = scalar::Rsqrt(1.0f + h * h);
    return float4(0.0f, h * k, 0.0f, k);
}

void EvaluateGenericRootMotion(const ClipMuscleConstant& constant, const ClipMotionInput& input,
                               MotionOutput& output, ClipMemory& memory)
{
    output.m_DX = xform();
    output.m_MotionX = xform();
    // Without the first motion curve, the delta and pose stay at their defaults and the start and
    // stop poses are not written.
    if (constant.m_IndexArray[kMotionCurves] == -1)
        return;
    const float n = ComputeNormalizedClipTime(constant, input.m_Time, input);
    const float previousN = ComputeNormalizedClipTime(constant, input.m_PreviousTime, input);
    const xform current = GetClipMotionX(constant, memory, ClipTimeOf(constant, n));
    const xform previous = GetClipMotionX(constant, memory, ClipTimeOf(constant, previousN));

    const xform& start = constant.m_MotionStartX;
    float4 offset = OrientationOffsetRotation(constant.m_OrientationOffsetY);
    // Cancels the start pose's yaw, so that the adjusted start faces exactly the offset.
    if (constant.m_KeepOriginalOrientation)
        offset = math::Normalize(math::QuatMul(math::QuatConjugate(YawOf(start.q)), offset));
    const float vertical = constant.m_KeepOriginalPositionY ? constant.m_Level - start.t.y : constant.m_Level;
    const float horizontalX = constant.m_KeepOriginalPositionXZ ? -start.t.x : 0.0f;
    const float horizontalZ = constant.m_KeepOriginalPositionXZ ? -start.t.z : 0.0f;
    const auto adjust = [&](const xform& x)
    {
        xform result = x;
        result.t.x += horizontalX;
        result.t.y += vertical;
        result.t.z += horizontalZ;
        // A fixed rotation here means that all adjusted poses share one heading and the deltas are
        // expressed in it.
        result.q =
            constant.m_LoopBlendOrientation ? offset : math::Normalize(math::QuatMul(YawOf(x.q), offset));
        return result;
    };
    const xform startX = adjust(constant.m_MotionStartX);
    const xform stopX = adjust(constant.m_MotionStopX);
    xform cur = adjust(current);
    const xform prev = adjust(previous);
    // Stored before the wrap below, which moves cur out of the clip's own range.
    output.m_MotionX = cur;
    output.m_MotionStartX = startX;
    output.m_MotionStopX = stopX;

    float4 tangent(0.0f, 0.0f, 0.0f, 0.0f);
    const bool still = constant.m_LoopTime ? n == previousN : input.m_Time == input.m_PreviousTime;
    if (!still)
    {
        // A jump of over half a cycle counts as a wrap. Going from 0.95 to 0.05 with start z 0,
        // stop z 4 and no turning, a pose at 0.2 is carried to 4.2, so from 3.9 the step is 0.3,
        // not -3.7.
        if (constant.m_LoopTime && std::fabs(n - previousN) > 0.5f)
            cur = n < previousN ? Rebase(stopX, startX, cur) : Rebase(startX, stopX, cur);
        const float4 inverse = math::QuatConjugate(prev.q);
        output.m_DX.t = math::QuatMulVec(inverse, math::Sub(cur.t, prev.t));
        output.m_DX.t.w = cur.t.w - prev.t.w;
        output.m_DX.q = math::Normalize(math::QuatMul(inverse, cur.q));
        const float w = output.m_DX.q.w == 0.0f ? 1e-6f : output.m_DX.q.w;
        const float r = scalar::Rcp(w);
        tangent = float4(output.m_DX.q.x * r, output.m_DX.q.y * r, output.m_DX.q.z * r, 0.0f);
    }
    // These flags drop movement from the delta only; m_MotionX still contains it.
    if (constant.m_LoopBlendPositionY)
        output.m_DX.t.y = 0.0f;
    if (constant.m_LoopBlendPositionXZ)
    {
        output.m_DX.t.x = 0.0f;
        output.m_DX.t.z = 0.0f;
    }
    if (constant.m_LoopBlendOrientation)
        tangent = float4(0.0f, 0.0f, 0.0f, 0.0f);
    // Back from tangent to unit quaternion; a zero tangent becomes identity.
    output.m_DX.q = math::Normalize(float4(tangent.x, tangent.y, tangent.z, 1.0f));
    output.m_DX.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
}

void EvaluatePreviousHumanTransforms(const ClipMuscleConstant& constant, const ClipMotionInput& input,
                                     MotionOutput& output, ClipMemory& memory)
{
    // The previous time takes the same mapping as in root motion, but these transforms are stored
    // as sampled, without adjustment or wrap.
    const float clipTime =
        ClipTimeOf(constant, ComputeNormalizedClipTime(constant, input.m_PreviousTime, input));
    output.m_PrevRootX = GetClipRootX(constant, memory, clipTime);
    output.m_PrevLeftFootX = GetClipGoalX(constant, memory, clipTime, 0);
    output.m_PrevRightFootX = GetClipGoalX(constant, memory, clipTime, 1);
}
} // namespace kinara
