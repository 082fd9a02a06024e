// Golden tables of the human chains: the retarget (output root and goals, the local pose, the
// centre of mass and body rotation, twist distribution) and the IK (aim, limb stretch, the
// two-bone solve, goal rotation, the whole solve with a look-at) on a synthetic humanoid whose
// bones carry axes of types 1, 2 and 3. Humanoid and tables come from the double-precision
// reference Tools/AnimTool/Reference/human_reference.py (Tables/human-*.txt); the kernels work
// in float, so positions and rotations agree within 1e-5 through the tangents, arc tangents and
// square roots of the chains.
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanBody.h"
#include "Runtime/Animator/Kinara/HumanIK.h"
#include "Runtime/Animator/Kinara/HumanRetarget.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"
#include "tests/Animator/HumanChainRun.h"
#include "tests/Animator/HumanTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace kinara;

// Named: the test batches join files, and with them their anonymous namespaces.
namespace humangolden
{
using namespace kinara::goldentables;

struct HumanGolden : testing::Test
{
    GoldenHuman h;
    Table chains = ReadTable("human-chains.txt");
    xform avatar = Xform(Row(chains, "avatarx"));

    // The posed case's retarget: the pose the IK rows start from.
    void RetargetPosed()
    {
        const HumanPose in = ReadPose(chains, "retarget.posed.in");
        HumanPose out;
        HumanPoseToSkeleton(h.human, in, nullptr, avatar, out, h.local, h.global);
    }

    std::vector<xform> Posed()
    {
        RetargetPosed();
        return h.localX;
    }

    void Restore(const std::vector<xform>& base)
    {
        h.localX = base;
        PoseToGlobal(h.skeleton, h.local, h.global);
    }
};
} // namespace humangolden

using humangolden::HumanGolden;
using namespace kinara::goldentables;

namespace humangolden
{
// One retarget row of the tables: output root and goals, centre of mass, body rotation, pose.
void ExpectRetarget(GoldenHuman& h, const Table& chains, const std::string& name, const xform& avatar)
{
    SCOPED_TRACE(name);
    const std::string key = "retarget." + name;
    const HumanPose in = ReadPose(chains, key + ".in");
    const bool hasReference = chains.count(key + ".reference.root") != 0;
    const HumanPose reference = hasReference ? ReadPose(chains, key + ".reference") : HumanPose();
    const xform x = Row(chains, key + ".x").at(0) != 0 ? avatar : xform();
    HumanPose out;
    HumanPoseToSkeleton(h.human, in, hasReference ? &reference : nullptr, x, out, h.local, h.global);

    const std::vector<double>& root = Row(chains, key + ".out.root");
    ExpectLanes(out.m_RootX.t, root, 0, 3, "root translation");
    ExpectRotation(out.m_RootX.q, root, 4, "root rotation");
    for (int g = 0; g < human::kGoalCount; ++g)
    {
        const std::vector<double>& goal = Row(chains, key + ".out.goal" + std::to_string(g));
        ExpectLanes(out.m_GoalArray[g].m_X.t, goal, 0, 3, "goal translation " + std::to_string(g));
        ExpectRotation(out.m_GoalArray[g].m_X.q, goal, 4, "goal rotation " + std::to_string(g));
    }
    // The global pose still holds the muscle pose the body frame was measured on.
    ExpectLanes(CentreOfMass(h.human, h.global), Row(chains, key + ".com"), 0, 3, "centre of mass");
    ExpectRotation(BodyRotation(h.human, h.global), Row(chains, key + ".body"), 0, "body rotation");
    ExpectSkeleton(chains, key + ".local", h.local);
}
} // namespace humangolden

TEST_F(HumanGolden, RetargetPlacesTheBodyAndPosesEveryBone)
{
    ASSERT_EQ(h.Count(), 25u);
    for (const char* name : {"zero", "posed", "reference"})
        humangolden::ExpectRetarget(h, chains, name, avatar);
}

TEST(HumanGoldenWithoutChest, RetargetTwistAndSolve)
{
    // No Chest and no LeftShoulder: the spine's and chest's centres from the upper arms, the
    // chest and shoulder muscles folded, the look-at's body weight on the spine alone.
    GoldenHuman h("human-figure-nochest.txt");
    const Table chains = ReadTable("human-chains-nochest.txt");
    const xform avatar = Xform(Row(chains, "avatarx"));
    ASSERT_EQ(h.Count(), 23u);
    ASSERT_LT(h.NodeOf(human::kChest), 0);
    ASSERT_LT(h.NodeOf(human::kLeftShoulder), 0);
    humangolden::ExpectRetarget(h, chains, "reference", avatar);
    humangolden::ExpectRetarget(h, chains, "posed", avatar);
    const std::vector<xform> base = h.localX;
    DistributeTwist(h.human, h.local, h.work);
    ExpectSkeleton(chains, "twist.local", h.local);
    h.localX = base;
    PoseToGlobal(h.skeleton, h.local, h.global);
    SolveHumanIK(h.human, ReadPose(chains, "solve.in"), h.local, h.global, h.work);
    ExpectSkeleton(chains, "solve.local", h.local);
}

TEST_F(HumanGolden, TwistDistributionAtFactorsZeroToOne)
{
    // Upper arms keep all their twist (1), forearms 0.3, upper legs 0.8, lower legs none (0).
    RetargetPosed();
    DistributeTwist(h.human, h.local, h.work);
    ExpectSkeleton(chains, "twist.local", h.local);
}

TEST_F(HumanGolden, TwoBlendedPosesRetargetWithTheBlendedOneAsReference)
{
    // With two or more blended poses the blended pose gives goals and muscles: the table's
    // reference case, through the animator's entry point.
    AvatarConstant avatarConstant;
    avatarConstant.m_Human.Set(&h.human);
    HumanPose base = ReadPose(chains, "retarget.reference.in");
    HumanPose blended = ReadPose(chains, "retarget.reference.reference");
    AvatarOutput output;
    output.m_HumanPose = &base;
    output.m_SecondHumanPose = &blended;
    AvatarInput input;
    AvatarMemory memory;
    memory.m_AvatarX = avatar;
    AvatarWorkspace workspace;
    workspace.m_HumanLocalPose = &h.local;
    workspace.m_HumanGlobalPose = &h.global;
    workspace.m_HumanTwistPose = &h.work;
    EvaluateHumanPose(avatarConstant, input, output, memory, workspace, 2);
    const std::vector<double>& root = Row(chains, "retarget.reference.out.root");
    ExpectLanes(blended.m_RootX.t, root, 0, 3, "root translation");
    ExpectRotation(blended.m_RootX.q, root, 4, "root rotation");
    for (int g = 0; g < human::kGoalCount; ++g)
        ExpectLanes(blended.m_GoalArray[g].m_X.t,
                    Row(chains, "retarget.reference.out.goal" + std::to_string(g)), 0, 3,
                    "goal translation " + std::to_string(g));
    ExpectSkeleton(chains, "retarget.reference.local", h.local);
}

TEST_F(HumanGolden, HandOverToTheAvatarsRig)
{
    // The rig has a tail under the hips and a prop under the left hand besides the human's
    // nodes; they keep the rig's pose, the human's nodes take the twisted human pose, and the
    // hips keep their place in the world while the root takes the avatar transform.
    std::vector<Node> nodes;
    std::vector<uint32_t> ids;
    std::vector<xform> rigX;
    for (size_t i = 0; chains.count("avatar.rig." + std::to_string(i)); ++i)
    {
        const std::vector<double>& row = chains.at("avatar.rig." + std::to_string(i));
        Node node;
        node.m_ParentId = int32_t(row[0]);
        nodes.push_back(node);
        ids.push_back(uint32_t(i));
        xform x;
        x.t = Lanes(row, 1, 3);
        x.q = Lanes(row, 4);
        rigX.push_back(x);
    }
    ASSERT_EQ(nodes.size(), size_t(h.Count()) + 2);
    std::vector<int32_t> map;
    for (double index : Row(chains, "avatar.map"))
        map.push_back(int32_t(index));
    ASSERT_EQ(map.size(), size_t(h.Count()));
    Skeleton rig;
    rig.m_Count = uint32_t(nodes.size());
    rig.m_Node.Set(nodes.data());
    rig.m_ID.Set(ids.data());
    SkeletonPose rigPose, outputPose;
    std::vector<xform> outputX(rigX.size());
    rigPose.m_Count = outputPose.m_Count = rig.m_Count;
    rigPose.m_X.Set(rigX.data());
    outputPose.m_X.Set(outputX.data());
    AvatarConstant avatarConstant;
    avatarConstant.m_Human.Set(&h.human);
    avatarConstant.m_AvatarSkeleton.Set(&rig);
    avatarConstant.m_AvatarSkeletonPose.Set(&rigPose);
    avatarConstant.m_HumanSkeletonIndexCount = uint32_t(map.size());
    avatarConstant.m_HumanSkeletonIndexArray.Set(map.data());
    AvatarOutput output;
    output.m_SkeletonPose = &outputPose;
    AvatarMemory memory;
    memory.m_AvatarX = avatar;
    AvatarWorkspace workspace;
    workspace.m_HumanLocalPose = &h.local;
    workspace.m_HumanGlobalPose = &h.global;
    workspace.m_HumanTwistPose = &h.work;

    RetargetPosed();
    HumanSkeletonToAvatar(avatarConstant, output, memory, workspace);
    ExpectSkeleton(chains, "avatar.local", outputPose);
}

TEST_F(HumanGolden, AimRotation)
{
    for (int k = 0; chains.count("aim." + std::to_string(k)); ++k)
    {
        SCOPED_TRACE(k);
        const std::vector<double>& row = chains.at("aim." + std::to_string(k));
        const float w = float(row[20]);
        const float4 r = AimRotation(Lanes(row, 0), Lanes(row, 4), Lanes(row, 8), Lanes(row, 12),
                                     Lanes(row, 16), float4(w, w, w, w));
        ExpectRotation(r, row, 21, "aim");
    }
}

TEST_F(HumanGolden, LimbStretchByRatioOfTheReach)
{
    const std::vector<xform> base = Posed();
    const int32_t top = h.NodeOf(human::kLeftUpperLeg), middle = h.NodeOf(human::kLeftLowerLeg),
                  end = h.NodeOf(human::kLeftFoot);
    for (int k = 0; chains.count("stretch." + std::to_string(k)); ++k)
    {
        SCOPED_TRACE(k);
        const std::vector<double>& row = chains.at("stretch." + std::to_string(k));
        Restore(base);
        StretchLimb(h.skeleton, top, middle, end, Lanes(row, 0), Lanes(row, 4), h.local, h.global);
        ExpectLanes(h.localX[size_t(middle)].t, row, 8, 3, "middle translation");
        ExpectLanes(h.localX[size_t(end)].t, row, 11, 3, "end translation");
    }
}

TEST_F(HumanGolden, TwoBoneSolveAtFullAndHalfWeight)
{
    const std::vector<xform> base = Posed();
    for (int g = 0; g < human::kGoalCount; ++g)
        for (const char* weight : {"1", "0.5"})
        {
            const std::string key = "limb." + std::to_string(g) + "." + weight;
            SCOPED_TRACE(key);
            const std::vector<double>& row = Row(chains, key);
            const human::GoalChain& chain = human::GetGoalChain(g);
            const int32_t top = h.NodeOf(chain.top), middle = h.NodeOf(chain.middle),
                          end = h.NodeOf(chain.end);
            Restore(base);
            SolveLimb(h.human, top, middle, end, Lanes(row, 0), float(row.at(4)), h.local, h.global);
            NodeToGlobal(h.skeleton, h.local, h.global, end, top);
            ExpectRotation(h.localX[size_t(top)].q, row, 5, "top rotation");
            ExpectRotation(h.localX[size_t(middle)].q, row, 9, "middle rotation");
            ExpectLanes(h.globalX[size_t(end)].t, row, 13, 3, "end position");
        }
}

TEST_F(HumanGolden, GoalRotationTurnsTheEndAndMovesItsTwist)
{
    const std::vector<xform> base = Posed();
    for (int g = 0; g < human::kGoalCount; ++g)
    {
        SCOPED_TRACE(g);
        const std::vector<double>& row = Row(chains, "goalrotation." + std::to_string(g));
        const human::GoalChain& chain = human::GetGoalChain(g);
        Restore(base);
        const float4 q = Lanes(row, 0);
        ApplyGoalRotation(h.human, q, g, h.local, h.global, h.work);
        ExpectRotation(h.localX[size_t(h.NodeOf(chain.middle))].q, row, 4, "middle rotation");
        ExpectRotation(h.localX[size_t(h.NodeOf(chain.end))].q, row, 8, "end rotation");
        // The end bone holds the goal's rotation in the world.
        ExpectRotation(h.globalX[size_t(h.NodeOf(chain.end))].q, row, 0, "end global rotation");
    }
}

TEST_F(HumanGolden, WholeSolveWithLookAtAndFourGoals)
{
    const std::vector<xform> base = Posed();
    Restore(base);
    const HumanPose pose = ReadPose(chains, "solve.in");
    SolveHumanIK(h.human, pose, h.local, h.global, h.work);
    ExpectSkeleton(chains, "solve.local", h.local);
}

namespace humangolden
{
// Distance in units in the last place; below 1 in magnitude (rotation lanes, positions near an
// axis) in the units of 1, since such lanes come out of sums of larger terms and carry their
// rounding, not their own.
int64_t ChainUlps(float a, float b)
{
    constexpr float kTiny = 1.0f;
    auto ordered = [](float v)
    {
        int32_t i;
        std::memcpy(&i, &v, 4);
        return i < 0 ? int64_t(INT32_MIN) - i : int64_t(i);
    };
    if (std::fabs(a) < kTiny && std::fabs(b) < kTiny)
        return ordered(kTiny + std::fabs(a - b)) - ordered(kTiny);
    return std::llabs(ordered(a) - ordered(b));
}
} // namespace humangolden

TEST(HumanGoldenBuilds, ScalarAndLaneFormsAgree)
{
    // The two forms differ only in the estimates before the Newton steps (4 units apart at
    // most); through the retarget, the twist and the whole IK solve that grows to a few units
    // (6 on this machine), bounded here with room to spare.
    constexpr int64_t kChainUlps = 32;
    const std::vector<float> lanes = RunHumanChainsLanes();
    const std::vector<float> plain = RunHumanChainsScalar();
    ASSERT_EQ(lanes.size(), plain.size());
    ASSERT_FALSE(lanes.empty());
    int64_t worst = 0;
    for (size_t i = 0; i < lanes.size(); ++i)
    {
        const int64_t ulps = humangolden::ChainUlps(lanes[i], plain[i]);
        worst = std::max(worst, ulps);
        EXPECT_LE(ulps, kChainUlps) << "value " << i << ": " << lanes[i] << " vs " << plain[i];
    }
    RecordProperty("worst_ulps", std::to_string(worst));
}
