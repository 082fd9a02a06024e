// Golden table of the humanoid clip evaluation: muscle clips with streamed curves of the body
// root, the goals and ten body muscles (one with motion curves too) evaluated from a previous to
// a current time, into the pose relative to the motion, the delta, the motion, the previous
// feet and the target: plain, loop pose with height from the feet and target cycles, a wrap
// through the loop's end, the loop switches in reverse, motion curves, a goal target two
// cycles ahead (on the moved target motion), the same ahead without loop blend (no advance),
// two mirrored ones, and motion curves standing still with the target at the clip's end.
// Expected values from Tools/AnimTool/Reference/clip_reference.py (Tables/human-clip.txt),
// within 1e-5 through the yaw, normalising and power chains.
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/ClipEvaluation.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ClipSampling.h"
#include "Runtime/Animator/Kinara/HumanClipEvaluation.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"
#include "Runtime/Animator/Kinara/StreamedClip.h"
#include "tests/Animator/HumanTables.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace kinara;
using namespace kinara::goldentables;

namespace humanclipgolden
{
// The table's transforms: translation x y z, rotation x y z w, scale x y z.
xform Transform(const std::vector<double>& row)
{
    xform x;
    x.t = Lanes(row, 0, 3);
    x.q = Lanes(row, 3);
    x.s = Lanes(row, 7, 3);
    x.s.w = 1.0f;
    return x;
}

void ExpectXform(const xform& x, const std::vector<double>& row, const std::string& what)
{
    ExpectLanes(x.t, row, 0, 3, what + " translation");
    ExpectRotation(x.q, row, 3, what + " rotation");
    ExpectLanes(x.s, row, 7, 3, what + " scale");
}

// One case's clip, built from its rows.
struct GoldenClip
{
    memory::ChainedAllocator allocator{1 << 16};
    std::vector<uint32_t> words;
    Clip curves;
    ClipMuscleConstant constant;
    ClipMemory* memory = nullptr;
    ClipOutput* output = nullptr;

    GoldenClip(const Table& table, const std::string& key)
    {
        const float frameTimes[] = {0.0f, 0.25f, 0.5f, 0.75f};
        std::vector<StreamedFrame> frames;
        for (float time : frameTimes)
            frames.push_back({time, {}});
        uint32_t count = 0;
        for (; table.count(key + ".keys." + std::to_string(count)); ++count)
        {
            const std::vector<double>& row = table.at(key + ".keys." + std::to_string(count));
            constant.m_IndexArray[int(row[0])] = int32_t(count);
            for (size_t f = 0; f < frames.size(); ++f)
                frames[f].keys.push_back({count,
                                          {float(row[1 + 4 * f]), float(row[2 + 4 * f]),
                                           float(row[3 + 4 * f]), float(row[4 + 4 * f])}});
        }
        frames.push_back({std::numeric_limits<float>::infinity(), {}});
        words = EncodeStreamedClipFrames(frames);
        curves.m_StreamedClip.data.Set(words.data());
        curves.m_StreamedClip.dataCount = uint32_t(words.size());
        curves.m_StreamedClip.curveCount = count;
        constant.m_Clip.Set(&curves);

        const std::vector<double>& s = Row(table, key + ".settings");
        constant.m_StartTime = float(s.at(0));
        constant.m_StopTime = float(s.at(1));
        constant.m_CycleOffset = float(s.at(2));
        constant.m_Level = float(s.at(3));
        constant.m_OrientationOffsetY = float(s.at(4));
        bool* flags[] = {&constant.m_LoopTime,
                         &constant.m_LoopBlend,
                         &constant.m_Mirror,
                         &constant.m_LoopBlendPositionY,
                         &constant.m_LoopBlendPositionXZ,
                         &constant.m_LoopBlendOrientation,
                         &constant.m_KeepOriginalOrientation,
                         &constant.m_KeepOriginalPositionY,
                         &constant.m_KeepOriginalPositionXZ,
                         &constant.m_HeightFromFeet};
        for (size_t i = 0; i < std::size(flags); ++i)
            *flags[i] = s.at(5 + i) != 0;
        constant.m_StartX = Transform(Row(table, key + ".start_x"));
        constant.m_LeftFootStartX = Transform(Row(table, key + ".left_start"));
        constant.m_RightFootStartX = Transform(Row(table, key + ".right_start"));
        constant.m_MotionStartX = Transform(Row(table, key + ".motion_start"));
        constant.m_MotionStopX = Transform(Row(table, key + ".motion_stop"));
        HumanPose& delta = constant.m_DeltaPose;
        delta.m_RootX = Transform(Row(table, key + ".delta.root"));
        for (int g = 0; g < human::kGoalCount; ++g)
            delta.m_GoalArray[g].m_X = Transform(Row(table, key + ".delta.goal" + std::to_string(g)));
        const std::vector<double>& muscles = Row(table, key + ".delta.muscles");
        for (size_t k = 0; k < muscles.size() && k < size_t(human::kMuscleCount); ++k)
            delta.m_DoFArray[k] = float(muscles[k]);
        memory = CreateClipMemory(curves, count, allocator);
        output = CreateClipOutput(count, allocator);
    }
};
} // namespace humanclipgolden

TEST(HumanClipGolden, PoseMotionFeetAndTargetOfEachCase)
{
    using namespace humanclipgolden;
    const Table table = ReadTable("human-clip.txt");
    int cases = 0;
    for (const char* name : {"plain", "loop", "wrap", "switches", "motion", "mirror", "cycles",
                             "noblendcycles", "mirrorroot", "still"})
    {
        SCOPED_TRACE(name);
        const std::string key = std::string("clip.") + name;
        GoldenClip clip(table, key);
        const std::vector<double>& in = Row(table, key + ".input");
        ASSERT_EQ(in.size(), 7u);
        ClipMotionInput input;
        input.m_Time = float(in[0]);
        input.m_PreviousTime = float(in[1]);
        input.m_TargetIndex = int32_t(in[2]);
        input.m_TargetTime = float(in[3]);
        input.m_Reverse = in[4] != 0;
        input.m_Mirror = in[5] != 0;
        input.m_CycleOffset = float(in[6]);

        // As the state clip evaluation runs it: the previous transforms, the bulk sample at the
        // current clip time, then the evaluation.
        MotionOutput motion;
        HumanPose pose;
        EvaluatePreviousHumanTransforms(clip.constant, input, motion, *clip.memory);
        float normalized = 0.0f, loops = 0.0f;
        const float u = ComputeClipTime(input.m_Time, clip.constant.m_StartTime, clip.constant.m_StopTime,
                                        clip.constant.m_CycleOffset + input.m_CycleOffset,
                                        clip.constant.m_LoopTime, input.m_Reverse, normalized, loops);
        SampleClip(clip.curves, u, *clip.memory, *clip.output);
        EvaluateHumanClip(clip.constant, input, *clip.output, motion, pose, *clip.memory);

        ExpectXform(pose.m_RootX, Row(table, key + ".out.root"), "root");
        for (int g = 0; g < human::kGoalCount; ++g)
        {
            const std::vector<double>& row = Row(table, key + ".out.goal" + std::to_string(g));
            ExpectLanes(pose.m_GoalArray[g].m_X.t, row, 0, 3, "goal translation " + std::to_string(g));
            ExpectRotation(pose.m_GoalArray[g].m_X.q, row, 3, "goal rotation " + std::to_string(g));
        }
        const std::vector<double>& muscles = Row(table, key + ".out.muscles");
        for (size_t k = 0; k < muscles.size() && k < size_t(human::kMuscleCount); ++k)
            EXPECT_NEAR(pose.m_DoFArray[k], muscles[k], 1e-5) << "muscle " << k;
        ExpectXform(motion.m_DX, Row(table, key + ".out.dx"), "delta");
        ExpectXform(motion.m_MotionX, Row(table, key + ".out.motionx"), "motion");
        ExpectXform(motion.m_PrevLeftFootX, Row(table, key + ".out.prevleft"), "previous left foot");
        ExpectXform(motion.m_PrevRightFootX, Row(table, key + ".out.prevright"), "previous right foot");
        ExpectXform(motion.m_TargetX, Row(table, key + ".out.target"), "target");
        ++cases;
    }
    EXPECT_EQ(cases, 10);
}
