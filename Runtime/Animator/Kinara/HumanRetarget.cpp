/*
 * Poses the human skeleton from muscles, then carries it over to the rig. EvaluateHumanPose picks
 * the pose and the optional reference, has HumanPoseToSkeleton fill the workspace's local and
 * global poses, and may then adjust both foot goals. HumanSkeletonToAvatar reads that local pose,
 * so it needs an evaluation before it; it works on a copy and uses the global pose as scratch. The
 * foot transforms in the avatar memory carry over from one evaluation to the next.
 */
#include "Runtime/Animator/Kinara/HumanRetarget.h"

#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanBody.h"
#include "Runtime/Animator/Kinara/MuscleSpace.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"

#include <algorithm>
#include <cmath>

namespace kinara
{
namespace
{
using namespace human;

bool HasSkeleton(const AvatarConstant& avatar)
{
    return !avatar.m_Human.IsNull() && !avatar.m_Human->m_Skeleton.IsNull() &&
           avatar.m_Human->m_Skeleton->m_Count != 0;
}

// Root, goal transforms (not their weights), hands and muscles.
void CopyPoseBody(const HumanPose& from, HumanPose& to)
{
    to.m_RootX = from.m_RootX;
    for (int g = 0; g < kGoalCount; ++g)
        to.m_GoalArray[g].m_X = from.m_GoalArray[g].m_X;
    to.m_LeftHandPose = from.m_LeftHandPose;
    to.m_RightHandPose = from.m_RightHandPose;
    std::copy(std::begin(from.m_DoFArray), std::end(from.m_DoFArray), to.m_DoFArray);
}

// Leaves root and goals alone, because the output already holds them scaled and placed when this
// runs.
void CopyHandsAndMuscles(const HumanPose& from, HumanPose& to)
{
    to.m_LeftHandPose = from.m_LeftHandPose;
    to.m_RightHandPose = from.m_RightHandPose;
    std::copy(std::begin(from.m_DoFArray), std::end(from.m_DoFArray), to.m_DoFArray);
}

// Zero when the foot is unmapped or its node has no axes, which makes the foot offset in
// HumanPoseToSkeleton vanish.
float FootLength(const Human& human, int bone)
{
    const int32_t node = human.m_HumanBoneIndex[bone];
    const Skeleton& skeleton = *human.m_Skeleton;
    if (node < 0 || uint32_t(node) >= skeleton.m_Count)
        return 0.0f;
    const int32_t axes = skeleton.m_Node[node].m_AxesId;
    return axes >= 0 && uint32_t(axes) < skeleton.m_AxesCount ? skeleton.m_AxesArray[axes].m_Length : 0.0f;
}

// The angle of the rotation from a to b, 2 atan of the half-angle tangent.
float AngleBetween(const float4& a, const float4& b)
{
    const float4 d = math::QuatMul(math::QuatConjugate(a), b);
    const float s = std::sqrt(Dot3(d, d));
    // The absolute value gives q and -q, the same rotation, the same angle, so the result lies
    // between 0 and pi. A quarter turn has s and w near 0.707: atan2 gives pi/4 and the result is
    // pi/2.
    return 2.0f * std::atan2(s, std::fabs(d.w));
}

struct Twist
{
    int bone;
    int child;
    float Human::*factor;
};
} // namespace

// The reference must not be the output, which is overwritten before the reference is read. The
// bones are first posed from input to find the centre of mass and body rotation that fix the hips;
// after that the reference's hands and muscles replace input's.
void HumanPoseToSkeleton(const Human& human, const HumanPose& input, const HumanPose* reference,
                         const xform& x, HumanPose& output, SkeletonPose& local, SkeletonPose& global)
{
    CopyPoseBody(input, output);
    output.m_RootX.t = math::Mul(output.m_RootX.t, human.m_Scale);
    output.m_RootX = XformCompose(x, output.m_RootX);
    const HumanPose& goals = reference != nullptr ? *reference : input;
    for (int g = 0; g < kGoalCount; ++g)
    {
        xform goal = goals.m_GoalArray[g].m_X;
        goal.t = math::Mul(goal.t, human.m_Scale);
        goal = XformCompose(x, goal);
        // A foot goal moves back along its own x axis by the foot's length: with length 0.1, unit
        // scale and no rotation its x drops by 0.1.
        if (g == kLeftFootGoal || g == kRightFootGoal)
        {
            const float length = FootLength(human, g == kLeftFootGoal ? kLeftFoot : kRightFoot);
            goal.t = math::Add(goal.t, math::QuatMulVec(goal.q, math::Mul(goal.s, float4(-length, 0, 0, 0))));
        }
        output.m_GoalArray[g].m_X = goal;
    }
    const Skeleton& skeleton = *human.m_Skeleton;
    CopyPose(*human.m_SkeletonPose, local);
    FoldMissingBoneMuscles(human, output);
    ApplyBodyMuscles(human, output, local);
    PoseToGlobal(skeleton, local, global);

    const float4 centre = CentreOfMass(human, global);
    const float4 inverse = math::QuatConjugate(BodyRotation(human, global));
    const int32_t hips = human.m_HumanBoneIndex[kHips];
    if (hips >= 0 && uint32_t(hips) < local.m_Count)
    {
        const xform& g = global.m_X[hips];
        local.m_X[hips].t = math::QuatMulVec(inverse, math::Sub(g.t, centre));
        local.m_X[hips].q = math::Normalize(math::QuatMul(inverse, g.q));
        local.m_X[hips].s = g.s;
    }
    if (reference != nullptr)
    {
        CopyHandsAndMuscles(*reference, output);
        FoldMissingBoneMuscles(human, output);
        ApplyBodyMuscles(human, output, local);
    }
    // Node 0 is set last: the centre and rotation above were computed with the stored root, and
    // the placed root must not enter them.
    if (local.m_Count != 0)
        local.m_X[0] = output.m_RootX;
}

void EvaluateHumanPose(const AvatarConstant& avatar, const AvatarInput& input, AvatarOutput& output,
                       AvatarMemory& memory, AvatarWorkspace& workspace, uint32_t blendCount)
{
    if (!HasSkeleton(avatar) || output.m_HumanPose == nullptr || output.m_SecondHumanPose == nullptr ||
        workspace.m_HumanLocalPose == nullptr || workspace.m_HumanGlobalPose == nullptr)
        return;
    HumanPose& base = *output.m_HumanPose;
    HumanPose& blended = *output.m_SecondHumanPose;
    HumanPose prepared;
    const HumanPose* reference = nullptr;
    if (input.m_UseBlendedHumanPose)
        CopyPoseBody(blended, base);
    else if (blendCount >= 2)
    {
        // The blended pose is also where the retarget writes, so its incoming content is saved
        // first to serve as the reference.
        CopyPoseBody(blended, prepared);
        reference = &prepared;
    }
    HumanPoseToSkeleton(*avatar.m_Human, base, reference, memory.m_AvatarX, blended,
                        *workspace.m_HumanLocalPose, *workspace.m_HumanGlobalPose);
    if (workspace.m_IKOnFeet)
    {
        StabiliseFoot(1, avatar, input, memory, workspace, output);
        StabiliseFoot(0, avatar, input, memory, workspace, output);
    }
}

void StabiliseFoot(int side, const AvatarConstant& avatar, const AvatarInput& input, AvatarMemory& memory,
                   AvatarWorkspace& workspace, AvatarOutput& output)
{
    if (!HasSkeleton(avatar) || output.m_SecondHumanPose == nullptr)
        return;
    const Human& human = *avatar.m_Human;
    HumanGoal& goal = output.m_SecondHumanPose->m_GoalArray[side == 1 ? kLeftFootGoal : kRightFootGoal];
    xform& stored = side == 1 ? memory.m_LeftFootX : memory.m_RightFootX;
    // The goal weights become 1 even when the foot is not held, as with stabilising off or on the
    // first evaluation.
    goal.m_WeightT = goal.m_WeightR = 1.0f;
    const float turning = input.m_DeltaTime > 0.0f
                              ? AngleBetween(workspace.m_AvatarX.q, memory.m_AvatarX.q) / input.m_DeltaTime
                              : 0.0f;
    if (!input.m_StabilizeFeet || memory.m_FirstEval)
        return;
    const float4 moved = math::Sub(goal.m_X.t, stored.t);
    const float distance = std::sqrt(Dot3(moved, moved));
    const float angle = AngleBetween(stored.q, goal.m_X.q);
    if (distance == 0.0f && angle == 0.0f)
        return;
    // A planted foot creeps while the goal stays within 0.1 of the human's scale and 10 degrees
    // of it and the avatar turns slower than 100 degrees a second; past any of them it follows.
    const float reach =
        std::max({distance / (0.1f * human.m_Scale), angle / 0.17453292f, turning / 1.7453293f});
    // Squaring slows the pursuit of small errors. With scale 1, a move of 0.05 and no turning,
    // reach is 0.5 and follow 0.25, so the stored foot advances by 0.0125; from reach 1 on it
    // takes the goal in full.
    const float follow = std::min(1.0f, reach * reach);
    stored.t = math::Add(stored.t, math::Mul(moved, follow));
    stored.q = QuatNlerp(stored.q, goal.m_X.q, follow);
    goal.m_X.t = stored.t;
    goal.m_X.q = stored.q;
    const float across =
        (side == 1 ? -1.0f : 1.0f) * human.m_Scale * human.m_FeetSpacing * memory.m_AvatarX.s.x;
    const float4 offset = math::QuatMulVec(stored.q, float4(across, 0, 0, 0));
    // Shifts only x and z, so y is kept, and only the goal: added to the stored transform, the
    // offset would accumulate from frame to frame.
    goal.m_X.t.x += offset.x;
    goal.m_X.t.z += offset.z;
}

void DistributeTwist(const Human& human, SkeletonPose& local, SkeletonPose& work)
{
    // Lower limbs come before upper ones, so the twist an upper arm hands to its forearm is not
    // split again towards the hand.
    static const Twist kTwists[] = {
        {kLeftLowerArm, kLeftHand, &Human::m_ForeArmTwist},
        {kLeftUpperArm, kLeftLowerArm, &Human::m_ArmTwist},
        {kRightLowerArm, kRightHand, &Human::m_ForeArmTwist},
        {kRightUpperArm, kRightLowerArm, &Human::m_ArmTwist},
        {kLeftLowerLeg, kLeftFoot, &Human::m_LegTwist},
        {kLeftUpperLeg, kLeftLowerLeg, &Human::m_UpperLegTwist},
        {kRightLowerLeg, kRightFoot, &Human::m_LegTwist},
        {kRightUpperLeg, kRightLowerLeg, &Human::m_UpperLegTwist},
    };
    if (human.m_Skeleton.IsNull())
        return;
    const Skeleton& skeleton = *human.m_Skeleton;
    for (const Twist& twist : kTwists)
    {
        const int32_t bone = human.m_HumanBoneIndex[twist.bone];
        const int32_t child = human.m_HumanBoneIndex[twist.child];
        // Node 0 is refused because the step below needs a parent, and with child above bone the
        // count check bounds both.
        if (bone <= 0 || child <= bone || uint32_t(child) >= std::min(local.m_Count, work.m_Count))
            continue;
        const int32_t parent = skeleton.m_Node[bone].m_ParentId;
        // With the parent at identity the chain is measured relative to it, which is enough to
        // preserve the child's rotation.
        work.m_X[parent].q = float4(0, 0, 0, 1);
        NodeRotationToGlobal(skeleton, local, work, child, bone);
        const float4 kept = work.m_X[child].q;
        const float4 m = RotationToMuscles(skeleton, local, bone);
        const float4 previous = local.m_X[bone].q;
        // m.x is the twist: a factor of 0.5 on a twist of 0.6 leaves 0.3 on the bone.
        MusclesToRotation(skeleton, local, float4(human.*twist.factor * m.x, m.y, m.z, m.w), bone);
        AlignBoneAxis(skeleton, previous, local.m_X[bone].q, bone);
        NodeRotationToGlobal(skeleton, local, work, child, bone);
        // Puts back the child's earlier rotation, so that the conversion to local gives the child
        // the twist its parent lost and its orientation does not change.
        work.m_X[child].q = kept;
        NodeRotationToLocal(skeleton, work, local, child, child);
    }
}

void HumanSkeletonToAvatar(const AvatarConstant& avatar, AvatarOutput& output, const AvatarMemory& memory,
                           AvatarWorkspace& workspace)
{
    if (!HasSkeleton(avatar) || output.m_SkeletonPose == nullptr || workspace.m_HumanTwistPose == nullptr ||
        workspace.m_HumanLocalPose == nullptr || workspace.m_HumanGlobalPose == nullptr ||
        avatar.m_AvatarSkeleton.IsNull() || avatar.m_AvatarSkeletonPose.IsNull() ||
        avatar.m_HumanSkeletonIndexCount == 0)
        return;
    const Human& human = *avatar.m_Human;
    const Skeleton& humanSkeleton = *human.m_Skeleton;
    const Skeleton& rig = *avatar.m_AvatarSkeleton;
    SkeletonPose& twist = *workspace.m_HumanTwistPose;
    SkeletonPose& pose = *output.m_SkeletonPose;
    // Twist is distributed on a copy, so the workspace's local pose stays as evaluated.
    CopyPose(*workspace.m_HumanLocalPose, twist);
    DistributeTwist(human, twist, *workspace.m_HumanGlobalPose);
    CopyPose(*avatar.m_AvatarSkeletonPose, pose);
    if (pose.m_Count == 0 || twist.m_Count < 2)
        return;
    pose.m_X[0] = memory.m_AvatarX;
    const int32_t d = avatar.m_HumanSkeletonIndexArray[0];
    if (d < 0 || uint32_t(d) >= pose.m_Count)
        return;
    // Human node 1 keeps its global placement while the human root takes the rig node d's.
    NodeToGlobal(rig, pose, pose, d, 0);
    NodeToGlobal(humanSkeleton, twist, twist, 1, 1);
    twist.m_X[0] = pose.m_X[d];
    NodeToLocal(rig, pose, pose, d, 0);
    NodeToLocal(humanSkeleton, twist, twist, 1, 1);
    // Entry 0 maps to d, so it takes d's local transform; the global one served only to re-parent
    // node 1.
    twist.m_X[0] = pose.m_X[d];
    ScatterPose(twist, pose, avatar.m_HumanSkeletonIndexCount, avatar.m_HumanSkeletonIndexArray.Get());
}
} // namespace kinara
