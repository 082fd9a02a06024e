/*
 * Computes mirrored, composed and weighted poses part by part: transforms for root and goals,
 * plain numbers for muscles. The composing and weighting routines handle the same parts, so a
 * weighted delta can be passed on to the composition. Goal weights and look-at requests are left
 * alone throughout.
 */
#include "Runtime/Animator/Kinara/HumanPoseArithmetic.h"

#include "Runtime/Animator/Kinara/Float4Math.h"

#include <algorithm>
#include <cmath>

namespace kinara
{
namespace
{
using namespace human;

// Reflecting across x keeps turns about x and reverses those about y and z: 30 degrees about y
// becomes -30.
void MirrorX(xform& x)
{
    x.t.x = -x.t.x;
    x.q.y = -x.q.y;
    x.q.z = -x.q.z;
}

xform Compose(const xform& a, const xform& b)
{
    xform r;
    r.t = math::Add(a.t, math::QuatMulVec(a.q, math::Mul(a.s, b.t)));
    // The w lane gets its own scale and add, independent of what the rotation does to it.
    r.t.w = a.t.w + b.t.w * a.s.w;
    r.q = math::Normalize(math::QuatMul(a.q, b.q));
    r.s = math::Mul(a.s, b.s);
    return r;
}

} // namespace

xform XformWeight(const xform& x, float w)
{
    xform r;
    r.t = math::Mul(x.t, w);
    r.q = math::Normalize(float4(w * x.q.x, w * x.q.y, w * x.q.z, x.q.w));
    // The sign is put back separately because pow of a negative base with a fractional exponent is
    // NaN. At w = 0.5 a scale of -4 becomes -2.
    for (int k = 0; k < 4; ++k)
        r.s[k] = std::copysign(std::pow(std::fabs(x.s[k]), w), x.s[k]);
    return r;
}

void HumanPoseMirror(HumanPose& pose)
{
    static const float kSpineSigns[6] = {1, -1, -1, 1, -1, -1};
    static const float kHeadSigns[12] = {1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
    for (int i = 0; i < 6; ++i)
        pose.m_DoFArray[i] *= kSpineSigns[i];
    for (int i = 0; i < 12; ++i)
        pose.m_DoFArray[6 + i] *= kHeadSigns[i];
    // Muscles 0 to 17 lie on the midline and only change sign. Side muscles trade places without
    // one: 18 to 25 with 26 to 33, and 34 to 42 with 43 to 51.
    std::swap_ranges(pose.m_DoFArray + 18, pose.m_DoFArray + 26, pose.m_DoFArray + 26);
    std::swap_ranges(pose.m_DoFArray + 34, pose.m_DoFArray + 43, pose.m_DoFArray + 43);

    std::swap(pose.m_GoalArray[kLeftFootGoal].m_X, pose.m_GoalArray[kRightFootGoal].m_X);
    std::swap(pose.m_GoalArray[kLeftHandGoal].m_X, pose.m_GoalArray[kRightHandGoal].m_X);
    for (int g = 0; g < kGoalCount; ++g)
    {
        xform& x = pose.m_GoalArray[g].m_X;
        MirrorX(x);
        // A half turn about the goal's own y for feet, or z for hands, follows the reflection.
        // Mirroring twice cancels it and restores the pose.
        const float4 turn = g < kLeftHandGoal ? float4(0, 1, 0, 0) : float4(0, 0, 1, 0);
        x.q = math::Normalize(math::QuatMul(x.q, turn));
    }
    MirrorX(pose.m_RootX);
    std::swap_ranges(pose.m_LeftHandPose.m_DoFArray, pose.m_LeftHandPose.m_DoFArray + kHandMuscleCount,
                     pose.m_RightHandPose.m_DoFArray);
}

void HumanPoseCompose(HumanPose& result, const HumanPose& a, const HumanPose& b)
{
    result.m_RootX = Compose(a.m_RootX, b.m_RootX);
    for (int g = 0; g < kGoalCount; ++g)
        result.m_GoalArray[g].m_X = Compose(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    for (int i = 0; i < kMuscleCount; ++i)
        result.m_DoFArray[i] = a.m_DoFArray[i] + b.m_DoFArray[i];
    for (int i = 0; i < kHandMuscleCount; ++i)
    {
        result.m_LeftHandPose.m_DoFArray[i] = a.m_LeftHandPose.m_DoFArray[i] + b.m_LeftHandPose.m_DoFArray[i];
        result.m_RightHandPose.m_DoFArray[i] =
            a.m_RightHandPose.m_DoFArray[i] + b.m_RightHandPose.m_DoFArray[i];
    }
}

void HumanPoseWeight(HumanPose& result, const HumanPose& pose, float w)
{
    result.m_RootX = XformWeight(pose.m_RootX, w);
    for (int g = 0; g < kGoalCount; ++g)
        result.m_GoalArray[g].m_X = XformWeight(pose.m_GoalArray[g].m_X, w);
    for (int i = 0; i < kMuscleCount; ++i)
        result.m_DoFArray[i] = pose.m_DoFArray[i] * w;
    for (int i = 0; i < kHandMuscleCount; ++i)
    {
        result.m_LeftHandPose.m_DoFArray[i] = pose.m_LeftHandPose.m_DoFArray[i] * w;
        result.m_RightHandPose.m_DoFArray[i] = pose.m_RightHandPose.m_DoFArray[i] * w;
    }
}
} // namespace kinara
