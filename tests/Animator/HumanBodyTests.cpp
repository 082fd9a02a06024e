// The human body: muscle space, pose arithmetic, the retarget and the IK, on small skeletons of
// each axes type and on the T-posed figure built from its rig.
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanBody.h"
#include "Runtime/Animator/Kinara/HumanBuilder.h"
#include "Runtime/Animator/Kinara/HumanIK.h"
#include "Runtime/Animator/Kinara/HumanPoseArithmetic.h"
#include "Runtime/Animator/Kinara/HumanPoseBlending.h"
#include "Runtime/Animator/Kinara/HumanRetarget.h"
#include "Runtime/Animator/Kinara/HumanTraits.h"
#include "Runtime/Animator/Kinara/MuscleSpace.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"
#include "tests/Animator/HumanFigure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace kinara;

namespace
{
// Limits are kept in radians, so 40 * kDeg is about 0.698.
constexpr float kDeg = 3.14159265f / 180.0f;

// A tolerance of 0 asks for equal lanes, which many checks below use for values that must be left
// untouched. Negative and positive zero still count as equal.
void ExpectNear4(const float4& a, const float4& b, float tolerance, const std::string& what)
{
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(a[k], b[k], tolerance) << what << " lane " << k;
}

// The same rotation up to sign.
void ExpectSameRotation(const float4& a, const float4& b, float tolerance, const std::string& what)
{
    // The dot product decides which of the two signs to compare with, so this also holds for
    // rotations whose w is close to 0, where the sign of w would be unreliable.
    const float sign = math::Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    ExpectNear4(a, math::Mul(b, sign), tolerance, what);
}

// Gives the direction in which the rotated frame's axis k points (0 is x, 1 is y, 2 is z).
kinara::float4 AxisOf(const kinara::float4& q, int k)
{
    kinara::float4 unit;
    unit[k] = 1.0f;
    return kinara::math::QuatMulVec(q, unit);
}

// Two nodes, the second with axes of the given type (tilted frames, one mirrored sign).
struct OneJoint
{
    memory::ChainedAllocator allocator{4096};
    Skeleton skeleton;
    Node nodes[2];
    uint32_t ids[2] = {0, 1};
    Axes axes;
    xform x[2];
    SkeletonPose pose;

    // Only node 1 carries axes; node 0 is there to be its parent. The skeleton and the pose are
    // bound to this object's own arrays, so a test can change axes, nodes or x directly and the
    // next call sees it.
    explicit OneJoint(uint32_t type)
    {
        nodes[1].m_ParentId = 0;
        nodes[1].m_AxesId = 0;
        axes.m_Type = type;
        axes.m_PreQ = math::Normalize(float4(0.1f, 0.2f, -0.1f, 1.0f));
        axes.m_PostQ = math::Normalize(float4(-0.2f, 0.1f, 0.3f, 1.0f));
        axes.m_Sgn = float4(1, -1, 1, 1);
        // The y and z limits differ on the two sides of zero. For types 1 and 2 a y muscle of 0.8
        // means 24 degrees but -0.3 means -18, so a round trip that picks the wrong side fails.
        axes.m_Limit.m_Min = float4(-40 * kDeg, -60 * kDeg, -80 * kDeg, 0);
        axes.m_Limit.m_Max = float4(40 * kDeg, 30 * kDeg, 50 * kDeg, 0);
        skeleton.m_Count = 2;
        skeleton.m_Node.Set(nodes);
        skeleton.m_ID.Set(ids);
        skeleton.m_AxesCount = 1;
        skeleton.m_AxesArray.Set(&axes);
        pose.m_Count = 2;
        pose.m_X.Set(x);
    }
};

// The figure's human in its own allocator, with the poses an animator keeps for it.
struct Figure
{
    memory::ChainedAllocator allocator{1 << 16};
    HumanFigure rig = MakeHumanFigure(allocator);
    Human* human = nullptr;
    std::vector<xform> localX, globalX, workX;
    SkeletonPose local, global, work;

    Figure()
    {
        std::string reason;
        human = CreateHumanFromRig(*rig.rig, *rig.pose, rig.map, allocator, reason);
        const uint32_t n = human->m_Skeleton->m_Count;
        // All three arrays get their full size before the poses are bound to them below; a later
        // resize could move the storage away from under the poses.
        for (auto* pair : {&localX, &globalX, &workX})
            pair->resize(n);
        local.m_Count = global.m_Count = work.m_Count = n;
        local.m_X.Set(localX.data());
        global.m_X.Set(globalX.data());
        work.m_X.Set(workX.data());
    }
    // Returns -1 for a bone the human lacks, so callers that loop over all bones must test for
    // that before indexing. Inside this struct the name hides the type Node.
    int32_t Node(int bone) const { return human->m_HumanBoneIndex[bone]; }
};
} // namespace

TEST(HumanBuilder, AFigureInItsDefaultPoseIsMuscleZeroWithBonesAlongX)
{
    using namespace kinara;
    memory::ChainedAllocator allocator(4096);
    const HumanFigure figure = MakeHumanFigure(allocator);
    std::string reason;
    Human* built = CreateHumanFromRig(*figure.rig, *figure.pose, figure.map, allocator, reason);
    ASSERT_NE(built, nullptr) << reason;
    const Human& h = *built;
    ASSERT_TRUE(CheckHuman(h, reason)) << reason;
    const Skeleton& skeleton = *h.m_Skeleton;
    // The animator's node as the root, then all 21 bones in rig order.
    ASSERT_EQ(skeleton.m_Count, 22u);
    EXPECT_EQ(skeleton.m_ID[0], figure.rig->m_ID[0]);
    // Node 0 is the rig's own root, which pushes the hips to 1 and the last of the 21 bones to 21.
    // A bone that is not mapped reads -1.
    EXPECT_EQ(h.m_HumanBoneIndex[human::kHips], 1);
    EXPECT_EQ(h.m_HumanBoneIndex[human::kRightToes], 21);
    EXPECT_EQ(h.m_HumanBoneIndex[human::kJaw], -1);
    // 21 bones less the hips leave 20 sets of axes, so a node's number and its axes number are not
    // the same and the lookup has to go through m_AxesId.
    EXPECT_EQ(skeleton.m_AxesCount, 20u);
    EXPECT_EQ(skeleton.m_Node[1].m_AxesId, -1); // the hips have no muscles
    EXPECT_FALSE(h.m_HasLeftHand);

    // Facing +z, right at +x: the body frame is the rig's, and the scale the centre of mass's height.
    ExpectNear4(h.m_RootX.q, float4(0, 0, 0, 1), 1e-6f, "body frame");
    EXPECT_GT(h.m_Scale, 0.9f);
    EXPECT_LT(h.m_Scale, 1.3f);
    // The body rotation and the centre of mass are computed from global transforms, so the default
    // pose has to be carried down the hierarchy first.
    std::vector<xform> globalX(skeleton.m_Count);
    SkeletonPose global;
    global.m_Count = skeleton.m_Count;
    global.m_X.Set(globalX.data());
    PoseToGlobal(skeleton, *h.m_SkeletonPose, global);
    ExpectNear4(BodyRotation(h, global), float4(0, 0, 0, 1), 1e-6f, "body rotation");
    // The human scale is defined by this pose: it equals the height of the centre of mass, which
    // is why a root height of 1 later means standing upright.
    EXPECT_NEAR(CentreOfMass(h, global).y, h.m_Scale, 1e-6f);

    // Starting at 1 skips the hips, whose axes number of -1 could not be used as an index.
    for (int b = 1; b < human::kBoneCount; ++b)
    {
        const int32_t node = h.m_HumanBoneIndex[b];
        if (node < 0)
            continue;
        SCOPED_TRACE(human::BoneName(b));
        const Axes& a = skeleton.m_AxesArray[skeleton.m_Node[node].m_AxesId];
        EXPECT_EQ(a.m_Type, 1u);
        // Muscle 0 is the default local rotation.
        ExpectNear4(math::Normalize(math::QuatMul(a.m_PreQ, math::QuatConjugate(a.m_PostQ))),
                    h.m_SkeletonPose->m_X[node].q, 1e-6f, "rest");
        // The muscle frame's x follows the bone.
        const float4 x = AxisOf(math::QuatMul(globalX[node].q, a.m_PostQ), 0);
        EXPECT_GT(a.m_Length, 0.0f);
        // Only labels a failure with the muscle concerned.
        const int muscle = human::GetBoneMuscle(b, human::kAxisZ);
        // Zero has to lie strictly between the limits, as the rest pose is muscle 0 and must be
        // able to swing both ways.
        EXPECT_LT(a.m_Limit.m_Min[2], 0.0f) << muscle;
        EXPECT_GT(a.m_Limit.m_Max[2], 0.0f) << muscle;
        // The bone directions follow from the T-pose: a lower leg hangs straight down, and the
        // right arm points out along +x.
        if (b == human::kLeftLowerLeg)
            ExpectNear4(x, float4(0, -1, 0, 0), 1e-6f, "lower leg");
        if (b == human::kRightUpperArm)
            ExpectNear4(x, float4(1, 0, 0, 0), 1e-6f, "upper arm");
    }
    // The right side mirrors the left: twist and the forward swing of the legs turn round, as do
    // the arms' twist and forward-axis swing.
    const auto sign = [&](int bone)
    { return skeleton.m_AxesArray[skeleton.m_Node[h.m_HumanBoneIndex[bone]].m_AxesId].m_Sgn; };
    // The signs are exact values of 1 or -1, so no tolerance is allowed.
    ExpectNear4(sign(human::kLeftUpperLeg), float4(1, 1, 1, 1), 0, "left leg");
    ExpectNear4(sign(human::kRightUpperLeg), float4(-1, -1, 1, 1), 0, "right leg");
    ExpectNear4(sign(human::kRightUpperArm), float4(-1, 1, -1, 1), 0, "right arm");
    ExpectNear4(sign(human::kSpine), float4(1, 1, 1, 1), 0, "spine");
}

TEST(HumanBuilder, RigsThatMakeNoHumanAreRefused)
{
    using namespace kinara;
    // Each case changes one entry of an otherwise valid bone map, so the refusal can only come
    // from that entry.
    struct Case
    {
        const char* name;
        int bone;
        int32_t node;
        const char* reason;
    };
    // Node 0 is above the hips, which makes it wrong for the hips themselves and for the chest.
    // Node 5 already belongs to the head, so giving it to the jaw makes a duplicate, and 40 is
    // past the rig's 22 nodes.
    const Case cases[] = {
        {"a required bone missing", human::kLeftFoot, -1, "a human needs the bone LeftFoot"},
        {"a node outside the rig", human::kJaw, 40, "Jaw names node 40 of a rig of 22"},
        {"two bones on one node", human::kJaw, 5, "Jaw and Head are one node"},
        {"the hips at the root", human::kHips, 0, "the hips need a parent node"},
        {"a bone not below the hips", human::kChest, 0, "Chest is not below the hips"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        memory::ChainedAllocator allocator(4096);
        // Built afresh for every case, because the next line spoils its map.
        HumanFigure figure = MakeHumanFigure(allocator);
        figure.map.m_Bone[row.bone] = row.node;
        std::string reason;
        EXPECT_EQ(CreateHumanFromRig(*figure.rig, *figure.pose, figure.map, allocator, reason), nullptr);
        // Looks for the text anywhere in the reason, so words around it may change without
        // breaking the test.
        EXPECT_NE(reason.find(row.reason), std::string::npos) << reason;
    }
}

TEST(MuscleSpace, MuscleToAngleByTheLimitsSigns)
{
    Limit limit;
    limit.m_Min = float4(-0.5f, 0.0f, 0.2f, -0.5f);
    limit.m_Max = float4(0.8f, 0.8f, -0.3f, 0.0f);
    // Lanes: an ordinary limit; min 0; min positive (the muscle itself); max negative, max 0.
    ExpectNear4(MuscleToAngle(float4(1, -0.3f, -0.5f, 0.5f), limit), float4(0.8f, 0, -0.5f, 0), 1e-7f, "a");
    // The negative side, lane by lane: -1 * 0.5 = -0.5; 1 * 0.8 = 0.8; 0.5 comes back as it is
    // because the maximum is negative; -1 * 0.5 = -0.5.
    ExpectNear4(MuscleToAngle(float4(-1, 1, 0.5f, -1), limit), float4(-0.5f, 0.8f, 0.5f, -0.5f), 1e-7f, "b");
    // Dividing by the same bounds: 0.4 / 0.8 = 0.5 and -0.5 / 0.5 = -1. The third lane has no
    // usable bound, so its angle is returned as the muscle.
    ExpectNear4(AngleToMuscle(float4(0.4f, 0.4f, -0.5f, -0.5f), limit), float4(0.5f, 0.5f, -0.5f, -1.0f),
                1e-6f, "inverse");
}

TEST(MuscleSpace, RotationsRoundTripForEveryAxesType)
{
    const float4 muscles[] = {
        {0, 0, 0, 0}, {0.5f, -0.3f, 0.7f, 0}, {-0.9f, 0.8f, -0.6f, 0}, {0.2f, 0.1f, 0.95f, 0}};
    for (uint32_t type : {1u, 2u, 3u})
    {
        OneJoint joint(type);
        for (const float4& m : muscles)
        {
            SCOPED_TRACE(testing::Message()
                         << "type " << type << " muscles " << m.x << " " << m.y << " " << m.z);
            // Writes the rotation into x[1], from where RotationToMuscles reads it back further
            // down; the two must therefore run on the same joint in this order.
            MusclesToRotation(joint.skeleton, joint.pose, m, 1);
            if (m.x == 0 && m.y == 0 && m.z == 0)
                ExpectSameRotation(joint.x[1].q,
                                   math::Normalize(math::QuatMul(joint.axes.m_PreQ,
                                                                 math::QuatConjugate(joint.axes.m_PostQ))),
                                   1e-6f, "rest");
            // Type 3 takes radians; the tangent approximation of types 1 and 2 holds to 1e-4.
            ExpectNear4(RotationToMuscles(joint.skeleton, joint.pose, 1), m, type == 3 ? 1e-5f : 2e-4f,
                        "back");
        }
    }
    // A rotation with w exactly 0 is divided by 1e-6, not 0.
    OneJoint joint(1);
    // With both frames set to identity the local rotation is the muscle rotation itself, so the
    // expected number can be worked out by hand.
    joint.axes.m_PreQ = joint.axes.m_PostQ = float4(0, 0, 0, 1);
    joint.x[1].q = float4(1, 0, 0, 0);
    const float4 m = RotationToMuscles(joint.skeleton, joint.pose, 1);
    EXPECT_TRUE(std::isfinite(m.x));
    // Twice the arc tangent of 1 / 1e-6 is almost 180 degrees, and 180 / 40 gives a muscle of
    // about 4.5. Muscles are thus not clamped to 1 when read back.
    EXPECT_NEAR(m.x, 2.0f * std::atan(1e6f) / (40 * kDeg), 1e-4f);
    // A node without axes keeps its rotation and reads zero muscles.
    joint.nodes[1].m_AxesId = -1;
    MusclesToRotation(joint.skeleton, joint.pose, float4(1, 1, 1, 0), 1);
    ExpectNear4(joint.x[1].q, float4(1, 0, 0, 0), 0, "unchanged");
    ExpectNear4(RotationToMuscles(joint.skeleton, joint.pose, 1), float4(), 0, "zero");
}

TEST(MuscleSpace, MusclesOfMissingBonesFoldOntoTheirNeighbours)
{
    Human human;
    // Any index that is not negative counts as a present bone here; the function is tested without
    // a skeleton behind it.
    for (int b = 0; b < human::kBoneCount; ++b)
        human.m_HumanBoneIndex[b] = b;
    human.m_HumanBoneIndex[human::kChest] = -1;
    human.m_HumanBoneIndex[human::kLeftShoulder] = -1;
    human.m_HumanBoneIndex[human::kRightShoulder] = -1;
    HumanPose pose;
    // With every muscle at 1, whatever a result has above 1 is the share it took over from a
    // missing bone.
    for (int i = 0; i < human::kMuscleCount; ++i)
        pose.m_DoFArray[i] = 1.0f;
    FoldMissingBoneMuscles(human, pose);
    // The missing chest hands over its full muscle: 1 + 1 = 2. The source is cleared, so folding
    // moves the bend and does not double it.
    EXPECT_EQ(pose.m_DoFArray[0], 2.0f); // the chest bends the spine
    EXPECT_EQ(pose.m_DoFArray[3], 0.0f); // and reads back 0
    EXPECT_EQ(pose.m_DoFArray[6], 1.0f); // the neck is there
    // The arm muscles keep their own 1 and gain only part of the missing shoulder's: 0.15 in this
    // one and 0.28125 in the next. The right side at 45 and 46 gets the same shares.
    EXPECT_EQ(pose.m_DoFArray[36], 1.15f);
    EXPECT_EQ(pose.m_DoFArray[37], 1.28125f);
    EXPECT_EQ(pose.m_DoFArray[34], 0.0f);
    EXPECT_EQ(pose.m_DoFArray[45], 1.15f);
    EXPECT_EQ(pose.m_DoFArray[46], 1.28125f);
}

TEST(HumanPoseArithmetic, MirrorComposeAndWeight)
{
    HumanPose pose;
    pose.m_RootX.t = float4(0.3f, 1, 0.2f, 0);
    pose.m_RootX.q = math::Normalize(float4(0.1f, 0.2f, 0.3f, 1));
    // The y scale is a negative zero on purpose; the weighting check near the end of this test
    // relies on its sign bit.
    pose.m_RootX.s = float4(2, -0.0f, 1, 1);
    pose.m_GoalArray[0].m_X.t = float4(-0.1f, 0, 0.4f, 0);
    pose.m_GoalArray[1].m_X.t = float4(0.1f, 0, -0.2f, 0);
    pose.m_GoalArray[2].m_X.q = math::Normalize(float4(0.3f, -0.1f, 0.2f, 1));
    pose.m_GoalArray[0].m_WeightT = 0.75f;
    // Every muscle gets a different value (18 holds 0.19, 26 holds 0.27), so a swap with the wrong
    // partner is noticed.
    for (int i = 0; i < human::kMuscleCount; ++i)
        pose.m_DoFArray[i] = 0.01f * float(i + 1);
    pose.m_LeftHandPose.m_DoFArray[3] = 0.5f;

    // Mirroring works in place, so the original is kept for comparison.
    HumanPose mirrored = pose;
    HumanPoseMirror(mirrored);
    // Goal 0 now has goal 1's position (0.1, 0, -0.2) with x turned round.
    ExpectNear4(mirrored.m_GoalArray[0].m_X.t, float4(-0.1f, 0, -0.2f, 0), 0,
                "left foot where the right was");
    EXPECT_EQ(mirrored.m_GoalArray[0].m_WeightT, 0.75f); // weights stay
    // Three behaviours are covered: a muscle of one side trades places with its partner, a
    // sideways muscle of the middle changes sign, and a muscle that is the same in a mirror stays.
    EXPECT_EQ(mirrored.m_DoFArray[18], pose.m_DoFArray[26]);
    EXPECT_EQ(mirrored.m_DoFArray[1], -pose.m_DoFArray[1]);
    EXPECT_EQ(mirrored.m_DoFArray[12], pose.m_DoFArray[12]);
    EXPECT_EQ(mirrored.m_RightHandPose.m_DoFArray[3], 0.5f);
    // Mirroring twice must restore the pose. Positions and muscles only swap and change sign, so
    // they come back exactly; the goals' rotations are allowed a rounding error and a flipped
    // sign.
    HumanPoseMirror(mirrored);
    ExpectNear4(mirrored.m_RootX.t, pose.m_RootX.t, 0, "root twice");
    for (int g = 0; g < human::kGoalCount; ++g)
    {
        ExpectNear4(mirrored.m_GoalArray[g].m_X.t, pose.m_GoalArray[g].m_X.t, 0, "goal twice");
        ExpectSameRotation(mirrored.m_GoalArray[g].m_X.q, pose.m_GoalArray[g].m_X.q, 1e-6f,
                           "goal turn twice");
    }
    for (int i = 0; i < human::kMuscleCount; ++i)
        EXPECT_EQ(mirrored.m_DoFArray[i], pose.m_DoFArray[i]) << i;

    HumanPose composed;
    HumanPoseCompose(composed, pose, HumanPose());
    ExpectNear4(composed.m_RootX.t, pose.m_RootX.t, 1e-6f, "compose with the default");
    ExpectNear4(composed.m_RootX.q, pose.m_RootX.q, 1e-6f, "compose rotation");
    // Goal weights are not carried through a composition: the input had 0.75 here.
    EXPECT_EQ(composed.m_GoalArray[0].m_WeightT, 0.0f);
    // The output is also the first operand, so the function may not read a field after it has
    // overwritten it. Muscle 5 adds up to 0.06 + 0.06 = 0.12.
    HumanPoseCompose(composed, composed, pose); // in place
    EXPECT_NEAR(composed.m_DoFArray[5], 2 * pose.m_DoFArray[5], 1e-7f);

    HumanPose zero;
    // Weight 0 has to give the neutral pose, which for a rotation is identity and for a scale is
    // 1, not all zeros.
    HumanPoseWeight(zero, pose, 0.0f);
    ExpectNear4(zero.m_RootX.t, float4(), 0, "w 0 translation");
    ExpectNear4(zero.m_RootX.q, float4(0, 0, 0, 1), 0, "w 0 rotation");
    // A scale faded out completely becomes 1 in size but keeps each lane's sign, taken from the
    // sign bit: the -0 in y therefore ends as -1.
    ExpectNear4(zero.m_RootX.s, float4(1, -1, 1, 1), 0, "w 0 scale keeps the signs");
    EXPECT_EQ(zero.m_DoFArray[7], 0.0f);
    EXPECT_EQ(zero.m_GoalArray[0].m_WeightT, 0.0f);
    HumanPose one;
    HumanPoseWeight(one, pose, 1.0f);
    ExpectNear4(one.m_RootX.q, pose.m_RootX.q, 1e-6f, "w 1");
    EXPECT_EQ(one.m_RootX.s.x, 2.0f);
}

TEST(HumanRetarget, ZeroMusclesPoseTheReferenceAndPlaceTheCentreOfMassAtTheRoot)
{
    // The figure's own scale, and a scale of 2 that lifts a root at height 1 two units up.
    for (const float scale : {0.0f, 2.0f})
    {
        // A new figure for each pass, since the scale of its human is overwritten. The loop value
        // 0 stands for keeping the figure's own scale.
        Figure figure;
        Human& human = *figure.human;
        if (scale != 0.0f)
            human.m_Scale = scale;
        SCOPED_TRACE(human.m_Scale);
        HumanPose input, output;
        // Root positions are in units of the human scale, so height 1 puts the centre of mass at y
        // = scale, and the avatar's transform then moves it to x = 2, z = -1.
        input.m_RootX.t = float4(0, 1, 0, 0);
        xform x;
        x.t = float4(2, 0, -1, 0);
        HumanPoseToSkeleton(human, input, nullptr, x, output, figure.local, figure.global);
        const Skeleton& skeleton = *human.m_Skeleton;
        for (int b = 1; b < human::kBoneCount; ++b)
        {
            const int32_t node = figure.Node(b);
            if (node < 0)
                continue;
            const Axes& axes = skeleton.m_AxesArray[skeleton.m_Node[node].m_AxesId];
            ExpectSameRotation(figure.localX[node].q,
                               math::Normalize(math::QuatMul(axes.m_PreQ, math::QuatConjugate(axes.m_PostQ))),
                               1e-6f, human::BoneName(b));
        }
        // Recomputed from the final local pose, so that the centre of mass is measured on what the
        // skeleton would really show.
        PoseToGlobal(skeleton, figure.local, figure.global);
        ExpectNear4(CentreOfMass(human, figure.global), float4(2, human.m_Scale, -1, 0), 1e-5f,
                    "centre of mass");
        // The foot goals lie one foot length behind the goal, along the goal's -x; the hand
        // goals are only scaled and composed.
        input.m_GoalArray[human::kLeftFootGoal].m_X.t = float4(0.5f, 0, 0, 0);
        input.m_GoalArray[human::kLeftHandGoal].m_X.t = float4(0.5f, 0, 0, 0);
        HumanPoseToSkeleton(human, input, nullptr, x, output, figure.local, figure.global);
        const float foot =
            skeleton.m_AxesArray[skeleton.m_Node[figure.Node(human::kLeftFoot)].m_AxesId].m_Length;
        // With a scale of 2 the foot goal lands at 2 + 0.5 * 2 = 3 less the foot's length, while
        // the hand goal below lands at exactly 3.
        EXPECT_NEAR(output.m_GoalArray[human::kLeftFootGoal].m_X.t.x, 2 + 0.5f * human.m_Scale - foot, 1e-5f);
        ExpectNear4(output.m_GoalArray[human::kLeftHandGoal].m_X.t,
                    float4(2 + 0.5f * human.m_Scale, 0, -1, 0), 1e-6f, "hand goal");
    }
}

TEST(HumanRetarget, AnAvatarWithoutHumanNodesLeavesEveryPoseAlone)
{
    // A skeleton of zero nodes stands for an avatar whose human exists but is empty; the other
    // pass has no human at all. Both have to be treated alike.
    Skeleton empty;
    Human noNodes;
    noNodes.m_Skeleton.Set(&empty);
    Node rigNode;
    uint32_t rigId = 0;
    Skeleton rig;
    rig.m_Count = 1;
    rig.m_Node.Set(&rigNode);
    rig.m_ID.Set(&rigId);
    xform rigX, outputX, humanX[3];
    SkeletonPose rigPose, outputPose, humanPose[3];
    rigPose.m_Count = outputPose.m_Count = 1;
    rigPose.m_X.Set(&rigX);
    outputPose.m_X.Set(&outputX);
    for (int k = 0; k < 3; ++k)
    {
        humanPose[k].m_Count = 1;
        humanPose[k].m_X.Set(&humanX[k]);
    }
    int32_t map = 0;
    for (const bool withHuman : {false, true})
    {
        SCOPED_TRACE(withHuman ? "a human of zero nodes" : "no human");
        AvatarConstant avatar;
        if (withHuman)
            avatar.m_Human.Set(&noNodes);
        avatar.m_AvatarSkeleton.Set(&rig);
        avatar.m_AvatarSkeletonPose.Set(&rigPose);
        avatar.m_HumanSkeletonIndexCount = 1;
        avatar.m_HumanSkeletonIndexArray.Set(&map);
        // A recognisable position of 7 in every lane: any write to one of the poses would show up
        // as a different value.
        const xform marked{float4(7, 7, 7, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 0)};
        rigX = outputX = humanX[0] = humanX[1] = humanX[2] = marked;
        HumanPose base, blended;
        base.m_RootX = blended.m_RootX = marked;
        AvatarInput input;
        // Stabilising, the IK on feet and an evaluation that is not the first are all switched on,
        // so it is only the lack of human nodes that keeps the calls from working.
        input.m_StabilizeFeet = true;
        AvatarOutput output;
        output.m_HumanPose = &base;
        output.m_SecondHumanPose = &blended;
        output.m_SkeletonPose = &outputPose;
        AvatarMemory memory;
        memory.m_FirstEval = false;
        AvatarWorkspace workspace;
        workspace.m_HumanLocalPose = &humanPose[0];
        workspace.m_HumanGlobalPose = &humanPose[1];
        workspace.m_HumanTwistPose = &humanPose[2];
        workspace.m_IKOnFeet = true;
        // The three calls run in a row on the same data, so the checks below cover all of them
        // together.
        EvaluateHumanPose(avatar, input, output, memory, workspace, 2);
        StabiliseFoot(1, avatar, input, memory, workspace, output);
        HumanSkeletonToAvatar(avatar, output, memory, workspace);
        ExpectNear4(outputX.t, marked.t, 0.0f, "avatar pose");
        for (int k = 0; k < 3; ++k)
            ExpectNear4(humanX[k].t, marked.t, 0.0f, "human pose " + std::to_string(k));
        ExpectNear4(blended.m_RootX.t, marked.t, 0.0f, "blended root");
        // StabiliseFoot gives a goal a weight of 1 when it does its work, so 0 shows that it
        // returned early.
        EXPECT_EQ(blended.m_GoalArray[human::kLeftFootGoal].m_WeightT, 0.0f);
    }
}

TEST(HumanRetarget, TheLeftLowerArmCentreIsTakenFromTheUpperArm)
{
    // The two sides differ on purpose: the left lower arm's centre lies between the upper arm and
    // the hand, the right one's between the lower arm and the hand.
    Figure figure;
    const Human& human = *figure.human;
    CopyPose(*human.m_SkeletonPose, figure.local);
    PoseToGlobal(*human.m_Skeleton, figure.local, figure.global);
    // The midpoint is taken from global positions, so the pose must have been carried down the
    // hierarchy before.
    const auto mid = [&](int a, int b) {
        return math::Mul(math::Add(figure.globalX[figure.Node(a)].t, figure.globalX[figure.Node(b)].t), 0.5f);
    };
    ExpectNear4(BoneCentre(human, figure.global, human::kLeftLowerArm),
                mid(human::kLeftUpperArm, human::kLeftHand), 1e-6f, "left");
    ExpectNear4(BoneCentre(human, figure.global, human::kRightLowerArm),
                mid(human::kRightLowerArm, human::kRightHand), 1e-6f, "right");
}

TEST(HumanRetarget, TwistMovesOntoTheChildByTheFactor)
{
    for (float factor : {0.0f, 1.0f})
    {
        SCOPED_TRACE(factor);
        Figure figure;
        Human& human = *figure.human;
        // All four twist settings get the same factor, so the outcome does not depend on which of
        // them belongs to the forearm.
        human.m_ForeArmTwist = human.m_ArmTwist = human.m_LegTwist = human.m_UpperLegTwist = factor;
        const Skeleton& skeleton = *human.m_Skeleton;
        CopyPose(*human.m_SkeletonPose, figure.local);
        const int32_t forearm = figure.Node(human::kLeftLowerArm), hand = figure.Node(human::kLeftHand);
        // Twist is the x muscle. The swing of 0.3 about z is added to show that only the twist is
        // moved and the swing stays.
        MusclesToRotation(skeleton, figure.local, float4(0.6f, 0, 0.3f, 0), forearm);
        PoseToGlobal(skeleton, figure.local, figure.global);
        // Both rotations have to be saved now, because the twist is redistributed in place in the
        // local pose.
        const float4 handBefore = figure.globalX[hand].q;
        const float4 handLocal = figure.localX[hand].q;
        DistributeTwist(human, figure.local, figure.work);
        const float4 twist = RotationToMuscles(skeleton, figure.local, forearm);
        // The factor is the share the forearm keeps: 0 passes the whole 0.6 on, 1 leaves it. The
        // wide tolerance allows for the approximate tangent in the muscle conversion.
        EXPECT_NEAR(twist.x, 0.6f * factor, 2e-3f);
        EXPECT_NEAR(twist.z, 0.3f, 2e-3f);
        // The globals are stale after the local pose has changed; without this the comparison
        // would look at the old hand and pass for nothing.
        PoseToGlobal(skeleton, figure.local, figure.global);
        ExpectSameRotation(figure.globalX[hand].q, handBefore, 1e-5f, "the hand keeps its rotation");
        if (factor == 1.0f)
            ExpectSameRotation(figure.localX[hand].q, handLocal, 1e-5f, "factor 1 leaves the child");
    }
}

TEST(HumanRetarget, AHeldFootFollowsItsGoalOnceItMovesTooFarOrTheAvatarTurnsFast)
{
    Figure figure;
    // No spacing at first, so that the goal's position shows the follow share alone.
    figure.human->m_FeetSpacing = 0.0f;
    const float scale = figure.human->m_Scale;
    AvatarConstant avatar;
    avatar.m_Human.Set(figure.human);
    // The share grows with the square of the move over a reach of 0.1: 0.01 gives 0.1 * 0.1 =
    // 0.01, 0.05 gives 0.25, and 0.2 is held at 1. Turning by 20 degrees in 0.1 s overrides this
    // and lets the foot follow at once.
    struct Row
    {
        const char* name;
        bool stabilise;
        float move;    // of the goal from the held foot, in human scales
        float turning; // of the avatar this frame, degrees in 0.1 s
        float follow;  // the share of the move the held foot takes
    };
    const Row rows[] = {
        {"off", false, 0.05f, 0, 1},
        {"a small move creeps", true, 0.01f, 0, 0.01f},
        {"half the reach", true, 0.05f, 0, 0.25f},
        {"past the reach", true, 0.2f, 0, 1},
        {"a fast turn", true, 0.01f, 20, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        HumanPose blended;
        AvatarOutput output;
        output.m_SecondHumanPose = &blended;
        AvatarInput input;
        input.m_StabilizeFeet = row.stabilise;
        input.m_DeltaTime = 0.1f;
        AvatarMemory memory;
        // After a first evaluation the held foot counts; here it is still at the origin, so the
        // goal's position is also the distance moved.
        memory.m_FirstEval = false;
        AvatarWorkspace workspace;
        // A quaternion takes half the angle, so 20 degrees become 10 here. The memory still has
        // the avatar unturned, which makes this the turn of the current frame.
        const float yaw = row.turning * kDeg * 0.5f;
        workspace.m_AvatarX.q = float4(0, std::sin(yaw), 0, std::cos(yaw));
        HumanGoal& goal = blended.m_GoalArray[human::kLeftFootGoal];
        goal.m_X.t = float4(row.move * scale, 0, 0, 0);
        StabiliseFoot(1, avatar, input, memory, workspace, output);
        EXPECT_EQ(goal.m_WeightT, 1.0f);
        EXPECT_NEAR(goal.m_X.t.x, row.follow * row.move * scale, 1e-6f);
        if (row.stabilise)
        {
            EXPECT_NEAR(memory.m_LeftFootX.t.x, goal.m_X.t.x, 1e-6f);
        }
    }
    // The goal of a foot that moved is set apart from the held one by the feet spacing: to -x on
    // the left, to +x on the right, scaled by the human and the avatar.
    figure.human->m_FeetSpacing = 0.1f;
    for (const int side : {1, 0})
    {
        SCOPED_TRACE(side == 1 ? "left" : "right");
        HumanPose blended;
        AvatarOutput output;
        output.m_SecondHumanPose = &blended;
        AvatarInput input;
        input.m_StabilizeFeet = true;
        input.m_DeltaTime = 0.1f;
        AvatarMemory memory;
        memory.m_FirstEval = false;
        // The avatar's scale is read from the memory, not from the workspace, whose transform
        // keeps its default here.
        memory.m_AvatarX.s = float4(2, 2, 2, 1);
        AvatarWorkspace workspace;
        HumanGoal& goal = blended.m_GoalArray[side == 1 ? human::kLeftFootGoal : human::kRightFootGoal];
        // A move of a whole human scale is far past the reach, so the held foot goes all the way
        // and the x offset below can come from the spacing alone.
        goal.m_X.t = float4(0, 0, scale, 0);
        StabiliseFoot(side, avatar, input, memory, workspace, output);
        const xform& held = side == 1 ? memory.m_LeftFootX : memory.m_RightFootX;
        // The held position is stored without the spacing. Otherwise the offset would be added
        // again in every frame.
        EXPECT_NEAR(held.t.z, scale, 1e-6f);
        // Human scale * 0.1 * avatar scale 2 puts each foot 0.2 human scales to its own side.
        EXPECT_NEAR(goal.m_X.t.x, (side == 1 ? -1.0f : 1.0f) * scale * 0.1f * 2.0f, 1e-6f);
        EXPECT_NEAR(goal.m_X.t.z, scale, 1e-6f);
    }
}

TEST(HumanIK, StretchAndTheTwoBoneSolve)
{
    // Opposite directions still give a rotation: half a turn about a perpendicular axis.
    const float4 turn = ShortestArc(float4(1, 0, 0, 0), float4(-2, 0, 0, 0));
    ExpectNear4(math::QuatMulVec(turn, float4(1, 0, 0, 0)), float4(-1, 0, 0, 0), 1e-6f, "half turn");
    // A vector without length has no direction, so the result is identity and not a division by
    // zero.
    ExpectNear4(ShortestArc(float4(), float4(1, 0, 0, 0)), float4(0, 0, 0, 1), 0, "zero vector");

    // Stretch 0.1: nothing up to a ratio of 0.9, then 1 + s a^2 with a = (ratio - 0.9) / 0.2.
    struct Row
    {
        float goalX;
        float factor;
    };
    // Worked through for stretch 0.1: a ratio of 1 gives a = 0.5 and 1 + 0.1 * 0.25 = 1.025; 1.1
    // gives a = 1 and so 1.1; at 1.5 a is held at 1, and the limb grows no further.
    const Row rows[] = {{0.8f, 1.0f}, {0.9f, 1.0f}, {1.0f, 1.025f}, {1.1f, 1.1f}, {1.5f, 1.1f}};
    for (const Row& row : rows)
    {
        Figure figure;
        const Skeleton& skeleton = *figure.human->m_Skeleton;
        CopyPose(*figure.human->m_SkeletonPose, figure.local);
        PoseToGlobal(skeleton, figure.local, figure.global);
        const int32_t top = figure.Node(human::kRightUpperArm), middle = figure.Node(human::kRightLowerArm),
                      end = figure.Node(human::kRightHand);
        const float4 a = figure.globalX[top].t;
        // The length of the figure's straight arm, so goalX is the ratio of goal distance to
        // reach. It has to be changed together with the figure's proportions.
        const float reach = 0.55f;
        const float4 goal = math::Add(a, float4(row.goalX * reach, 0, 0, 0));
        // Read before the call, which lengthens the bone in place. The bone runs along x, so this
        // one lane is enough to measure it.
        const float before = figure.localX[end].t.x;
        StretchLimb(skeleton, top, middle, end, goal, float4(0.1f, 0.1f, 0.1f, 0.1f), figure.local,
                    figure.global);
        EXPECT_NEAR(figure.localX[end].t.x / before, row.factor, 1e-5f) << row.goalX;
    }

    // A goal in reach, solved fully from the T-pose's straight arm (no bend plane: the bend takes
    // the lower arm's muscle-frame z): the hand gets there.
    Figure figure;
    const Human& human = *figure.human;
    const Skeleton& skeleton = *human.m_Skeleton;
    CopyPose(*human.m_SkeletonPose, figure.local);
    PoseToGlobal(skeleton, figure.local, figure.global);
    const int32_t top = figure.Node(human::kRightUpperArm), middle = figure.Node(human::kRightLowerArm),
                  end = figure.Node(human::kRightHand);
    const float4 shoulder = figure.globalX[top].t;
    const float4 goal = math::Add(shoulder, float4(0.3f, -0.25f, 0.2f, 0));
    // The straight pose is needed again for the solve at half weight.
    std::vector<xform> saved(figure.localX);
    SolveLimb(human, top, middle, end, goal, 1.0f, figure.local, figure.global);
    // The end position is judged from globals rebuilt out of the solved local rotations, so the
    // check does not depend on what the solver leaves in its global pose.
    PoseToGlobal(skeleton, figure.local, figure.global);
    const float4 miss = math::Sub(figure.globalX[end].t, goal);
    EXPECT_LT(std::sqrt(Dot3(miss, miss)), 1e-4f);

    // Half the weight: the middle joint goes half-way, the top 15/16 of the way (nlerps).
    std::vector<xform> full(figure.localX);
    std::copy(saved.begin(), saved.end(), figure.localX.begin());
    // The restored local pose needs matching globals before the next solve, which takes both.
    PoseToGlobal(skeleton, figure.local, figure.global);
    SolveLimb(human, top, middle, end, goal, 0.5f, figure.local, figure.global);
    // The arc cosine gives half the angle between the two rotations, which is enough for a ratio.
    // fabs ignores the sign of a quaternion, and fmin keeps a dot product rounded just above 1
    // from turning into NaN.
    const float halfMiddle =
        std::acos(std::fmin(1.0f, std::fabs(math::Dot(figure.localX[middle].q, saved[middle].q))));
    const float fullMiddle =
        std::acos(std::fmin(1.0f, std::fabs(math::Dot(full[middle].q, saved[middle].q))));
    // Makes sure the elbow really bent; with hardly any bend the ratio below would be noise.
    EXPECT_GT(fullMiddle, 0.05f);
    EXPECT_NEAR(halfMiddle / fullMiddle, 0.5f, 0.05f);
}

TEST(HumanIK, ALimbStraightensAtItsReachAndFoldsBelowItsShortestSpan)
{
    // From a bent elbow: a goal at the straight limb's reach (stretch 0 leaves the bones as they
    // are) straightens the middle joint; a goal nearer the top than the difference of the bones'
    // lengths folds it completely. Either way the end ends on the line to the goal.
    struct Row
    {
        const char* name;
        bool reach;  // else folded
        float share; // of the reach or of the shortest span, as the goal's distance
    };
    const Row rows[] = {{"at the reach", true, 1.0f}, {"closer than the span", false, 0.5f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Figure figure;
        const Human& human = *figure.human;
        const Skeleton& skeleton = *human.m_Skeleton;
        CopyPose(*human.m_SkeletonPose, figure.local);
        const int32_t top = figure.Node(human::kRightUpperArm), middle = figure.Node(human::kRightLowerArm),
                      end = figure.Node(human::kRightHand);
        // Bends the elbow before the globals are computed, so that the solver has to open or close
        // it.
        MusclesToRotation(skeleton, figure.local, float4(0, 0, 0.5f, 0), middle);
        PoseToGlobal(skeleton, figure.local, figure.global);
        const float4 a = figure.globalX[top].t;
        const float upper = Length3(math::Sub(figure.globalX[middle].t, a));
        const float lower = Length3(math::Sub(figure.globalX[end].t, figure.globalX[middle].t));
        // The farthest and the nearest distance a two-bone limb can reach. The folded case needs
        // bones of different length, as equal ones would leave the end on the shoulder and without
        // a direction to check.
        const float span = row.reach ? upper + lower : std::fabs(upper - lower);
        const float4 direction = Normalise3(float4(1, -0.5f, 0.3f, 0));
        const float4 goal = math::Add(a, math::Mul(direction, span * row.share));
        // The limb must start at least 1 % away from the expected span, or a solver that does
        // nothing would pass.
        ASSERT_GT(std::fabs(Length3(math::Sub(figure.globalX[end].t, a)) - span), 0.01f * span) << "bent";
        const std::vector<xform> before(figure.localX);
        StretchLimb(skeleton, top, middle, end, goal, float4(), figure.local, figure.global);
        ExpectNear4(figure.localX[end].t, before[end].t, 0, "no stretch");
        SolveLimb(human, top, middle, end, goal, 1.0f, figure.local, figure.global);
        PoseToGlobal(skeleton, figure.local, figure.global);
        const float4 reached = math::Sub(figure.globalX[end].t, a);
        EXPECT_NEAR(Length3(reached), span, 1e-3f * span);
        // A cosine of 0.9999 allows the end to be about 0.8 degrees off the line.
        EXPECT_GT(Dot3(Normalise3(reached), direction), 0.9999f);
    }
}

TEST(HumanIK, ThePassReachesItsGoalsAndClearsTheRequests)
{
    Figure figure;
    const Human& human = *figure.human;
    const Skeleton& skeleton = *human.m_Skeleton;
    AvatarConstant avatar;
    avatar.m_Human.Set(figure.human);
    HumanPose base, blended;
    AvatarOutput output;
    output.m_HumanPose = &base;
    output.m_SecondHumanPose = &blended;
    AvatarInput input;
    AvatarMemory memory;
    AvatarWorkspace workspace;
    workspace.m_HumanLocalPose = &figure.local;
    workspace.m_HumanGlobalPose = &figure.global;
    workspace.m_HumanTwistPose = &figure.work;
    base.m_RootX.t = float4(0, 1, 0, 0);
    // Fills the skeleton poses and the blended pose's goals, which the IK pass then works on; it
    // has to come first.
    EvaluateHumanPose(avatar, input, output, memory, workspace, 1);

    // Without requests the pass only keeps the foot goals.
    const std::vector<xform> untouched(figure.localX);
    const int marker = 1;
    HumanIKPass(avatar, input, output, memory, workspace, &marker);
    // Exact equality, so even a solve with zero weight that only renormalises rotations would be
    // noticed.
    for (size_t i = 1; i < untouched.size(); ++i)
        ExpectNear4(figure.localX[i].q, untouched[i].q, 0, "no IK");
    ExpectNear4(memory.m_LeftFootX.t, blended.m_GoalArray[0].m_X.t, 0, "left foot kept");

    // A left-hand goal with full weight is reached; afterwards every weight reads 0.
    PoseToGlobal(skeleton, figure.local, figure.global);
    const float4 shoulder = figure.globalX[figure.Node(human::kLeftUpperArm)].t;
    blended.m_GoalArray[human::kLeftHandGoal].m_X.t = math::Add(shoulder, float4(-0.35f, -0.3f, 0.15f, 0));
    blended.m_GoalArray[human::kLeftHandGoal].m_WeightT = 1.0f;
    blended.m_LookAtPosition = float4(3, 1.6f, 0.5f, 0); // off to the right
    // The third lane is the head's weight; at 1 it is what lets the aim below be checked so
    // tightly.
    blended.m_LookAtWeight = float4(0, 0.5f, 1, 0);
    HumanIKPass(avatar, input, output, memory, workspace, &marker);
    PoseToGlobal(skeleton, figure.local, figure.global);
    const float4 miss = math::Sub(figure.globalX[figure.Node(human::kLeftHand)].t,
                                  blended.m_GoalArray[human::kLeftHandGoal].m_X.t);
    EXPECT_LT(std::sqrt(Dot3(miss, miss)), 1e-4f);
    // Requests are used up by the pass, so a goal must be set again for each frame in which it
    // should hold.
    EXPECT_EQ(blended.m_GoalArray[human::kLeftHandGoal].m_WeightT, 0.0f);
    ExpectNear4(blended.m_LookAtWeight, float4(), 0, "look-at cleared");
    // The head turned towards the target: it looks along -y of its muscle frame.
    const int32_t head = figure.Node(human::kHead);
    const float4 axis =
        math::QuatMulVec(MuscleFrameRotation(human, head, figure.globalX[head].q), float4(0, -1, 0, 0));
    // The direction starts at the head as it stands after the pass, since the rest of the body may
    // have moved with it.
    const float4 to = Normalise3(math::Sub(float4(3, 1.6f, 0.5f, 0), figure.globalX[head].t));
    EXPECT_GT(Dot3(axis, to), 0.999f); // a head weight of 1 aims it fully
    // Without the sixth record nothing happens.
    blended.m_GoalArray[0].m_WeightT = 1.0f;
    HumanIKPass(avatar, input, output, memory, workspace, nullptr);
    // The weight is still 1, which shows the pass returned before the step that clears the
    // requests.
    EXPECT_EQ(blended.m_GoalArray[0].m_WeightT, 1.0f);
}

TEST(HumanPoseBlending, SlotsLayersAndMasks)
{
    HumanPose a, b;
    a.m_DoFArray[3] = 1.0f;
    b.m_DoFArray[3] = 0.0f;
    a.m_RootX.q = math::Normalize(float4(0, 0.3f, 0, 1));
    // Negated, so it is the same yaw of the other side but with its lanes pointing away. The blend
    // has to turn it back before adding, or the two would not cancel to identity.
    b.m_RootX.q = math::Mul(math::Normalize(float4(0, -0.3f, 0, 1)), -1.0f); // the far side
    b.m_RootX.s = float4(4, 4, 4, 1);
    a.m_LeftHandPose.m_DoFArray[2] = 0.5f;
    const HumanPose* slots[] = {&a, &b};
    const float half[] = {0.5f, 0.5f};
    HumanPose blended;
    BlendHumanPoseSlots(slots, half, 2, blended);
    EXPECT_FLOAT_EQ(blended.m_DoFArray[3], 0.5f);
    EXPECT_FLOAT_EQ(blended.m_LeftHandPose.m_DoFArray[2], 0.25f);
    ExpectSameRotation(blended.m_RootX.q, float4(0, 0, 0, 1), 1e-6f, "opposite yaws cancel");
    // Scales blend as a geometric mean: the root of 1 * 4 is 2, where an average would give 2.5.
    EXPECT_FLOAT_EQ(blended.m_RootX.s.x, 2.0f);
    // Weights short of 1 fill up with the identity.
    const float quarter[] = {0.25f};
    BlendHumanPoseSlots(slots, quarter, 1, blended);
    // Only a quarter of the weight is given, so the remaining three quarters pull the yaw towards
    // none.
    EXPECT_LT(std::fabs(blended.m_RootX.q.y), std::fabs(a.m_RootX.q.y));

    // Layer 0 copies under its mask and keeps look-at and goal weights.
    Human human;
    human.m_HasLeftHand = true;
    HumanPose main, second;
    main.m_LookAtWeight = float4(1, 1, 1, 1);
    main.m_GoalArray[0].m_WeightT = 0.5f;
    main.m_LeftHandPose.m_DoFArray[2] = 9.0f;
    second.m_LeftHandPose.m_DoFArray[2] = 9.0f;
    HumanPoseMask noLeftHand = FullHumanPoseMask();
    // Mask bits from 32 up are in the second word, hence the subtraction.
    noLeftHand.word1 &= ~(1u << (kMaskLeftHandBit - 32));
    BlendLayerHumanPose(human, a, noLeftHand, 0, 1.0f, false, second, main);
    EXPECT_EQ(main.m_DoFArray[3], 1.0f);
    // Layer 0 resets what its mask leaves out: the 9 that was here before becomes 0 in both poses
    // and does not linger.
    EXPECT_EQ(main.m_LeftHandPose.m_DoFArray[2], 0.0f);
    EXPECT_EQ(second.m_LeftHandPose.m_DoFArray[2], 0.0f);
    ExpectNear4(main.m_LookAtWeight, float4(1, 1, 1, 1), 0, "look-at kept");
    EXPECT_EQ(main.m_GoalArray[0].m_WeightT, 0.5f);

    // A later override layer of weight 0.25 moves a muscle a quarter of the way; a mask without
    // the body root leaves the main pose alone; hands an avatar lacks are not blended.
    human.m_HasLeftHand = false;
    HumanPose layer;
    layer.m_DoFArray[3] = 5.0f;
    layer.m_LeftHandPose.m_DoFArray[2] = 7.0f;
    HumanPoseMask noRoot = FullHumanPoseMask();
    // Bit 0 is the body root, which decides whether the main pose is blended at all.
    noRoot.word0 &= ~1u;
    BlendLayerHumanPose(human, layer, noRoot, 1, 0.25f, false, second, main);
    // Layer 0 left a 1 here, so a quarter of the way to 5 is 2. Only the second pose takes it.
    EXPECT_FLOAT_EQ(second.m_DoFArray[3], 1.0f + 0.25f * 4.0f);
    EXPECT_EQ(main.m_DoFArray[3], 1.0f);
    EXPECT_EQ(second.m_LeftHandPose.m_DoFArray[2], 0.0f);
    // Full weight with the root in the mask replaces the muscle in the main pose as well: 1
    // becomes 5.
    BlendLayerHumanPose(human, layer, FullHumanPoseMask(), 1, 1.0f, false, second, main);
    EXPECT_EQ(main.m_DoFArray[3], 5.0f);
    BlendLayerHumanPose(human, layer, FullHumanPoseMask(), 2, 0.5f, true, second, main);
    // An additive layer adds its weighted value on top: 5 + 0.5 * 5 = 7.5. The layer after it has
    // weight 0 and must leave that result as it is.
    EXPECT_FLOAT_EQ(main.m_DoFArray[3], 7.5f);
    BlendLayerHumanPose(human, layer, FullHumanPoseMask(), 3, 0.0f, true, second, main);
    EXPECT_FLOAT_EQ(main.m_DoFArray[3], 7.5f);
}
