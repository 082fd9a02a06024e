// The human body per frame: retargets (a human pose onto the human skeleton, then onto the rig:
// muscles to rotations, the centre of mass, the twist transfers) in poses per second for a
// humanoid of 25 and of 55 nodes, and the IK pass with four goals and a look-at in solves per
// second.
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanIK.h"
#include "Runtime/Animator/Kinara/HumanRetarget.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"
#include "tests/Animator/HumanFigure.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace kinara;

namespace
{
// Holds one figure and the records its evaluation needs. They are built from the allocator member,
// so the pointers must not be used once this object is gone.
struct Humanoid
{
    memory::ChainedAllocator allocator{1 << 18};
    HumanFigure figure;
    AvatarConstant* avatar = nullptr;
    AvatarInput* input = nullptr;
    AvatarMemory* memory = nullptr;
    AvatarWorkspace* workspace = nullptr;
    AvatarOutput* output = nullptr;

    explicit Humanoid(bool large)
    {
        figure = MakeHumanFigure(allocator, true, large);
        std::string reason;
        Human* human = CreateHumanFromRig(*figure.rig, *figure.pose, figure.map, allocator, reason);
        avatar = CreateAvatarConstant(figure.rig, figure.pose, figure.pose, human, nullptr, -1, xform(),
                                      allocator);
        input = CreateAvatarInput(allocator);
        memory = CreateAvatarMemory(allocator);
        workspace = CreateAvatarWorkspace(*avatar, allocator);
        output = CreateAvatarOutput(*avatar, false, allocator);
        HumanPose& pose = *output->m_HumanPose;
        pose.m_RootX.t = float4(0.0f, 1.0f, 0.0f, 0.0f);
        // Sine gives a repeatable spread of muscle values within -0.3 to 0.3: muscle 0 gets 0,
        // muscle 1 about 0.25, muscle 4 about -0.23. Every run therefore retargets the same bent
        // pose.
        for (int m = 0; m < human::kMuscleCount; ++m)
            pose.m_DoFArray[m] = 0.3f * std::sin(float(m));
        for (int m = 0; m < human::kHandMuscleCount; ++m)
            pose.m_LeftHandPose.m_DoFArray[m] = pose.m_RightHandPose.m_DoFArray[m] = 0.2f;
    }
};

void BM_HumanRetarget(benchmark::State& state)
{
    // The argument only picks between two figures: 25 gives false, 55 gives true. The "nodes"
    // counter reports the rig's real count.
    Humanoid h(state.range(0) > 25);
    for (auto _ : state)
    {
        EvaluateHumanPose(*h.avatar, *h.input, *h.output, *h.memory, *h.workspace, 1);
        HumanSkeletonToAvatar(*h.avatar, *h.output, *h.memory, *h.workspace);
        benchmark::DoNotOptimize(h.output->m_SkeletonPose->m_X[1]);
    }
    state.counters["nodes"] = double(h.figure.rig->m_Count);
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_HumanIKFourGoalsAndLookAt(benchmark::State& state)
{
    Humanoid h(false);
    // One untimed evaluation fills the workspace's human local pose. The global pose, the saved
    // copy and the goals below all derive from it, so it has to come first.
    EvaluateHumanPose(*h.avatar, *h.input, *h.output, *h.memory, *h.workspace, 1);
    const Skeleton& skeleton = *h.avatar->m_Human->m_Skeleton;
    SkeletonPose& local = *h.workspace->m_HumanLocalPose;
    SkeletonPose& global = *h.workspace->m_HumanGlobalPose;
    PoseToGlobal(skeleton, local, global);
    std::vector<xform> saved(local.m_X.Get(), local.m_X.Get() + local.m_Count);
    const int ends[] = {human::kLeftFoot, human::kRightFoot, human::kLeftHand, human::kRightHand};
    const float4 moves[] = {float4(0.05f, 0.1f, 0.1f, 0), float4(-0.05f, 0.05f, -0.1f, 0),
                            float4(0.2f, -0.3f, 0.15f, 0), float4(-0.2f, -0.3f, 0.15f, 0)};
    float4 goals[4];
    // Each goal is the end bone's global position plus a small offset, so the left foot is asked
    // to move by (0.05, 0.1, 0.1). The bone index is used unchecked, so the human must have all
    // four bones. Goals are fixed before the loop, while the pose is still unsolved.
    for (int g = 0; g < 4; ++g)
        goals[g] = math::Add(global.m_X[uint32_t(h.avatar->m_Human->m_HumanBoneIndex[ends[g]])].t, moves[g]);
    const int present = 1;
    HumanPose& blended = *h.output->m_SecondHumanPose;
    for (auto _ : state)
    {
        // Every solve from the same pose: the pass changes the pose and clears its requests.
        std::copy(saved.begin(), saved.end(), local.m_X.Get());
        for (int g = 0; g < 4; ++g)
        {
            // Slot g follows the order of ends: left foot, right foot, left hand, right hand. Only
            // the position is written here; the goal's rotation keeps what the record already
            // holds, at half weight.
            blended.m_GoalArray[g].m_X.t = goals[g];
            blended.m_GoalArray[g].m_WeightT = 1.0f;
            blended.m_GoalArray[g].m_WeightR = 0.5f;
        }
        blended.m_LookAtPosition = float4(1.0f, 1.6f, 2.0f, 0.0f);
        blended.m_LookAtWeight = float4(0.5f, 0.3f, 1.0f, 1.0f);
        HumanIKPass(*h.avatar, *h.input, *h.output, *h.memory, *h.workspace, &present);
        benchmark::DoNotOptimize(local.m_X[1]);
    }
    // One item is a whole pass, four goals and look-at together; restoring the pose and refilling
    // the requests are timed with it.
    state.SetItemsProcessed(int64_t(state.iterations()));
}
} // namespace

BENCHMARK(BM_HumanRetarget)->Arg(25)->Arg(55);
// Registered without an argument, since the body always builds the smaller figure and never reads
// a range.
BENCHMARK(BM_HumanIKFourGoalsAndLookAt);
