/*
 * Parses whitespace-separated text tables into maps from a row key to its numbers, and compares
 * kernel results with those rows within one tolerance. GoldenHuman reads its figure table first,
 * grows its node, id, axes and reference vectors, and then points the skeleton, pose and human
 * records at them, so those vectors must keep their size afterwards. ReadPose and ExpectSkeleton
 * build row keys from a prefix and a suffix; a key they don't find fails the test through Row,
 * which still hands back an empty row.
 */
#pragma once
// The golden humanoid and tables of the human chains as kinara records: the tables that
// Tools/AnimTool/Reference/human_reference.py writes (Tables/human-*.txt), read into keyed rows,
// and the humanoid built from them. Inside namespace kinara so that the scalar build of the
// kernels (compiled with kinara renamed) gets its own copy.
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/Human.h"
#include "Runtime/Animator/Kinara/Skeleton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kinara
{
namespace goldentables
{
// Absolute tolerance per lane: the tables hold doubles, while the kernels' results are floats.
constexpr float kTolerance = 1e-5f;

using Table = std::map<std::string, std::vector<double>>;

// The first word of a line is its key, and the numbers after it are read until one fails to parse.
// A file that can't be opened gives an empty table, so the trouble shows at the later lookups.
inline Table ReadTable(const std::string& name)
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
        // A key met on several lines gathers their values in file order: "a 1 2" followed by "a 3"
        // gives {1, 2, 3}.
        std::vector<double>& values = table[key];
        for (double v; words >> v;)
            values.push_back(v);
    }
    return table;
}

inline const std::vector<double>& Row(const Table& table, const std::string& key)
{
    // Static, so that the reference returned for a missing key outlives the call. The EXPECT
    // records the failure without stopping the test, so callers must cope with an empty row.
    static const std::vector<double> none;
    const auto found = table.find(key);
    EXPECT_NE(found, table.end()) << "no row " << key;
    return found == table.end() ? none : found->second;
}

inline float4 Lanes(const std::vector<double>& row, size_t at, int count = 4)
{
    // Lanes past count or past the row's end keep float4's default: with at = 16 and a row of 18
    // values, x and y are filled.
    float4 v;
    for (int k = 0; k < count && at + k < row.size(); ++k)
        v[k] = float(row[at + k]);
    return v;
}

inline xform Xform(const std::vector<double>& row)
{
    // Twelve values: translation at 0 to 3, rotation at 4 to 7, scale at 8 to 11. An empty row
    // doesn't leave the identity, because each part is overwritten with what Lanes returns.
    xform x;
    x.t = Lanes(row, 0);
    x.q = Lanes(row, 4);
    x.s = Lanes(row, 8);
    return x;
}

inline void ExpectLanes(const float4& actual, const std::vector<double>& row, size_t at, int count,
                        const std::string& what)
{
    // at() throws when the row is shorter than at + count, so the caller has to check the length
    // beforehand.
    for (int k = 0; k < count; ++k)
        EXPECT_NEAR(actual[k], row.at(at + k), kTolerance) << what << " lane " << k;
}

// The table's rotations have w >= 0; q and -q are one rotation.
inline void ExpectRotation(const float4& q, const std::vector<double>& row, size_t at,
                           const std::string& what)
{
    // A result of (0, 0, -0.6, -0.8) is compared as (0, 0, 0.6, 0.8).
    ExpectLanes(q.w < 0.0f ? math::Mul(q, -1.0f) : q, row, at, 4, what);
}

// The humanoid of human-figure.txt built straight into kinara records.
struct GoldenHuman
{
    Table figure;
    // These vectors own the arrays that the records below refer to. A later push_back or resize
    // could move the elements and leave the records pointing at freed memory.
    std::vector<Node> nodes;
    std::vector<uint32_t> ids;
    std::vector<Axes> axes;
    std::vector<xform> reference, localX, globalX, workX;
    Skeleton skeleton;
    SkeletonPose referencePose, local, global, work;
    Human human;

    explicit GoldenHuman(const std::string& file = "human-figure.txt") : figure(ReadTable(file))
    {
        // Rows are numbered from 0 without gaps; the first missing number ends the list.
        for (size_t i = 0; figure.count("node." + std::to_string(i)); ++i)
        {
            // Columns: parent index, human bone index (negative for none), three translation
            // values, four rotation values. Scale has no column and stays at xform's default of
            // one.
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
        // Columns: node index, type, pre-rotation at 2 to 5, post-rotation at 6 to 9, signs at 10
        // to 12, lower limits at 13 to 15, upper limits at 16 to 18, length at 19. Column 0 picks
        // the node that receives this axes index, so the node loop must have finished.
        for (size_t k = 0; figure.count("axes." + std::to_string(k)); ++k)
        {
            const std::vector<double>& row = figure.at("axes." + std::to_string(k));
            Axes a;
            a.m_Type = uint32_t(row[1]);
            a.m_PreQ = Lanes(row, 2);
            a.m_PostQ = Lanes(row, 6);
            a.m_Sgn = Lanes(row, 10, 3);
            // The row has three signs, so Lanes doesn't fill the fourth lane; it is set to 1 here.
            a.m_Sgn.w = 1.0f;
            a.m_Limit.m_Min = Lanes(row, 13, 3);
            a.m_Limit.m_Max = Lanes(row, 16, 3);
            a.m_Length = float(row[19]);
            nodes[size_t(row[0])].m_AxesId = int32_t(k);
            axes.push_back(a);
        }
        const std::vector<double>& mass = Row(figure, "mass");
        // A short mass row leaves the remaining bones at their default mass, and a long one is cut
        // at kBoneCount.
        for (int b = 0; b < human::kBoneCount && size_t(b) < mass.size(); ++b)
            human.m_HumanBoneMass[b] = float(mass[size_t(b)]);
        const std::vector<double>& settings = Row(figure, "settings");
        // at() throws if the row holds fewer than seven settings, which ends construction here.
        human.m_Scale = float(settings.at(0));
        human.m_ArmTwist = float(settings.at(1));
        human.m_ForeArmTwist = float(settings.at(2));
        human.m_UpperLegTwist = float(settings.at(3));
        human.m_LegTwist = float(settings.at(4));
        human.m_ArmStretch = float(settings.at(5));
        human.m_LegStretch = float(settings.at(6));
        human.m_RootX = Xform(Row(figure, "rootx"));

        // From here on data pointers are taken, as the four vectors filled above have stopped
        // growing.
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
        // These buffers must reach their final size before the next loop stores their addresses.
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

// Collects a pose from rows that share a prefix: for key "a", the second goal comes from "a.goal1"
// and the muscles from "a.muscles".
inline HumanPose ReadPose(const Table& table, const std::string& key)
{
    HumanPose pose;
    pose.m_RootX = Xform(Row(table, key + ".root"));
    for (int g = 0; g < human::kGoalCount; ++g)
        pose.m_GoalArray[g].m_X = Xform(Row(table, key + ".goal" + std::to_string(g)));
    const std::vector<double>& muscles = Row(table, key + ".muscles");
    for (size_t i = 0; i < muscles.size() && i < size_t(human::kMuscleCount); ++i)
        pose.m_DoFArray[i] = float(muscles[i]);
    const std::vector<double>& weights = Row(table, key + ".weights");
    // Weights count as a full set of eight: the m_WeightT values come first, then the m_WeightR
    // values, so goal 1 takes entries 1 and 5. A row of another length leaves the default weights.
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

// Compares translation and rotation per node, from rows of seven values named key.0, key.1 and so
// on; scale isn't compared.
inline void ExpectSkeleton(const Table& table, const std::string& key, const SkeletonPose& pose)
{
    for (uint32_t i = 0; i < pose.m_Count; ++i)
    {
        const std::string node = key + "." + std::to_string(i);
        const std::vector<double>& row = Row(table, node);
        // Row has already reported a missing key; the skip keeps the at() calls in ExpectLanes
        // from throwing.
        if (row.size() < 7)
            continue;
        ExpectLanes(pose.m_X[i].t, row, 0, 3, node + " translation");
        ExpectRotation(pose.m_X[i].q, row, 3, node + " rotation");
    }
}

} // namespace goldentables
} // namespace kinara
