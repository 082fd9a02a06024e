// Golden tables of the human chains: the retarget (output root and goals, the local pose, the
// centre of mass and body rotation, twist distribution) and the IK (aim, limb stretch, the
// two-bone solve, goal rotation, the whole solve with a look-at) on a synthetic humanoid whose
// bones carry axes of types 1, 2 and 3. Humanoid and tables come from the double-precision
// reference Tools/AnimTool/Reference/human_reference.py (Tables/human-*.txt); the kernels work
// in float, so positions and rotations agree within 1e-5 through the tangents, arc tangents and
// square roots of the chains.
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanBody.h"
#include "Runtime/Animator/Kinara/HumanIK.h"
#include "Runtime/Animator/Kinara/HumanRetarget.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace kinara;

// Named: the test batches join files, and with them their anonymous namespaces.
namespace human_tables
{
constexpr float kTolerance = 1e-5f;

using Table = std::map<std::string, std::vector<double>>;

Table ReadTable(const std::string& name)
{
    Table table;
    std::ifstream file(std::string(VORNA_ANIMATOR_TABLE_DIR) + "/" + name);
    std::string line;
    while (std::getline(file, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::vector<double>& values = table[key];
        for (double v; words >> v;)
            values.push_back(v);
    }
    return table;
}

const std::vector<double>& Row(const Table& table, const std::string& key)
{
    static const std::vector<double> none;
    const auto found = table.find(key);
    EXPECT_NE(found, table.end()) << "no row " << key;
    return found == table.end() ? none : found->second;
}

float4 Lanes(const std::vector<double>& row, size_t at, int count = 4)
{
    float4 v;
    for (int k = 0; k < count && at + k < row.size(); ++k)
        v[k] = float(row[at + k]);
    return v;
}

xform Xform(const std::vector<double>& row)
{
    xform x;
    x.t = Lanes(row, 0);
    x.q = Lanes(row, 4);
    x.s = Lanes(row, 8);
    return x;
}

void ExpectLanes(const float4& actual, const std::vector<double>& row, size_t at, int count,
                 const std::string& what)
{
    for (int k = 0; k < count; ++k)
        EXPECT_NEAR(actual[k], row.at(at + k), kTolerance) << what << " lane " << k;
}

// The table's rotations have w >= 0; q and -q are one rotation.
void ExpectRotation(const float4& q, const std::vector<double>& row, size_t at, const std::string& what)
{
    ExpectLanes(q.w < 0.0f ? math::Mul(q, -1.0f) : q, row, at, 4, what);
}

// The humanoid of human-figure.txt built straight into kinara records.
struct GoldenHuman
{
    Table figure = ReadTable("human-figure.txt");
    std::vector<Node> nodes;
    std::vector<uint32_t> ids;
    std::vector<Axes> axes;
    std::vector<xform> reference, localX, globalX, workX;
    Skeleton skeleton;
    SkeletonPose referencePose, local, global, work;
    Human human;

    GoldenHuman()
    {
        for (size_t i = 0; figure.count("node." + std::to_string(i)); ++i)
        {
            const std::vector<double>& row = figure.at("node." + std::to_string(i));
            Node node;
            node.m_ParentId = int32_t(row[0]);
            nodes.push_back(node);
            ids.push_back(uint32_t(i));
            xform x;
            x.t = Lanes(row, 2, 3);
            x.q = Lanes(row, 5);
            reference.push_back(x);
            if (row[1] >= 0)
                human.m_HumanBoneIndex[int(row[1])] = int32_t(i);
        }
        for (size_t k = 0; figure.count("axes." + std::to_string(k)); ++k)
        {
            const std::vector<double>& row = figure.at("axes." + std::to_string(k));
            Axes a;
            a.m_Type = uint32_t(row[1]);
            a.m_PreQ = Lanes(row, 2);
            a.m_PostQ = Lanes(row, 6);
            a.m_Sgn = Lanes(row, 10, 3);
            a.m_Sgn.w = 1.0f;
            a.m_Limit.m_Min = Lanes(row, 13, 3);
            a.m_Limit.m_Max = Lanes(row, 16, 3);
            a.m_Length = float(row[19]);
            nodes[size_t(row[0])].m_AxesId = int32_t(k);
            axes.push_back(a);
        }
        const std::vector<double>& mass = Row(figure, "mass");
        for (int b = 0; b < human::kBoneCount && size_t(b) < mass.size(); ++b)
            human.m_HumanBoneMass[b] = float(mass[size_t(b)]);
        const std::vector<double>& settings = Row(figure, "settings");
        human.m_Scale = float(settings.at(0));
        human.m_ArmTwist = float(settings.at(1));
        human.m_ForeArmTwist = float(settings.at(2));
        human.m_UpperLegTwist = float(settings.at(3));
        human.m_LegTwist = float(settings.at(4));
        human.m_ArmStretch = float(settings.at(5));
        human.m_LegStretch = float(settings.at(6));
        human.m_RootX = Xform(Row(figure, "rootx"));

        const uint32_t n = uint32_t(nodes.size());
        skeleton.m_Count = n;
        skeleton.m_Node.Set(nodes.data());
        skeleton.m_ID.Set(ids.data());
        skeleton.m_AxesCount = uint32_t(axes.size());
        skeleton.m_AxesArray.Set(axes.data());
        referencePose.m_Count = n;
        referencePose.m_X.Set(reference.data());
        human.m_Skeleton.Set(&skeleton);
        human.m_SkeletonPose.Set(&referencePose);
        for (auto* x : {&localX, &globalX, &workX})
            x->resize(n);
        for (auto [pose, x] : {std::pair{&local, &localX}, {&global, &globalX}, {&work, &workX}})
        {
            pose->m_Count = n;
            pose->m_X.Set(x->data());
        }
    }

    uint32_t Count() const { return skeleton.m_Count; }
    int32_t NodeOf(int bone) const { return human.m_HumanBoneIndex[bone]; }
};

HumanPose ReadPose(const Table& table, const std::string& key)
{
    HumanPose pose;
    pose.m_RootX = Xform(Row(table, key + ".root"));
    for (int g = 0; g < human::kGoalCount; ++g)
        pose.m_GoalArray[g].m_X = Xform(Row(table, key + ".goal" + std::to_string(g)));
    const std::vector<double>& muscles = Row(table, key + ".muscles");
    for (size_t i = 0; i < muscles.size() && i < size_t(human::kMuscleCount); ++i)
        pose.m_DoFArray[i] = float(muscles[i]);
    const std::vector<double>& weights = Row(table, key + ".weights");
    for (int g = 0; g < human::kGoalCount && weights.size() == 8; ++g)
    {
        pose.m_GoalArray[g].m_WeightT = float(weights[size_t(g)]);
        pose.m_GoalArray[g].m_WeightR = float(weights[size_t(g) + 4]);
    }
    const std::vector<double>& look = Row(table, key + ".lookat");
    pose.m_LookAtPosition = Lanes(look, 0);
    pose.m_LookAtWeight = Lanes(look, 4);
    return pose;
}

void ExpectSkeleton(const Table& table, const std::string& key, const SkeletonPose& pose)
{
    for (uint32_t i = 0; i < pose.m_Count; ++i)
    {
        const std::string node = key + "." + std::to_string(i);
        const std::vector<double>& row = Row(table, node);
        if (row.size() < 7)
            continue;
        ExpectLanes(pose.m_X[i].t, row, 0, 3, node + " translation");
        ExpectRotation(pose.m_X[i].q, row, 3, node + " rotation");
    }
}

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
} // namespace human_tables

using HumanGolden = human_tables::HumanGolden;
using human_tables::ExpectLanes;
using human_tables::ExpectRotation;
using human_tables::ExpectSkeleton;
using human_tables::Lanes;
using human_tables::ReadPose;
using human_tables::Row;

TEST_F(HumanGolden, RetargetPlacesTheBodyAndPosesEveryBone)
{
    ASSERT_EQ(h.Count(), 25u);
    for (const char* name : {"zero", "posed", "reference"})
    {
        SCOPED_TRACE(name);
        const std::string key = std::string("retarget.") + name;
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
        ExpectLanes(HumanCentreOfMass(h.human, h.global), Row(chains, key + ".com"), 0, 3, "centre of mass");
        ExpectRotation(HumanBodyRotation(h.human, h.global), Row(chains, key + ".body"), 0, "body rotation");
        ExpectSkeleton(chains, key + ".local", h.local);
    }
}

TEST_F(HumanGolden, TwistDistributionAtFactorsZeroToOne)
{
    // Upper arms keep all their twist (1), forearms 0.3, upper legs 0.8, lower legs none (0).
    RetargetPosed();
    DistributeTwist(h.human, h.local, h.work);
    ExpectSkeleton(chains, "twist.local", h.local);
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
