/*
 * Checks that the animator's records are created with the right optional parts, sizes and start
 * values, and are released in full. Chain and MakeAvatar build small avatars of four kinds, which
 * the first three-way split of records (output, workspace, controller data) is compared against.
 * Constants go into a chained allocator, while the records under test go into a counting one, so
 * its live count must return to zero once they are destroyed.
 */
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/BlendTreeEvaluation.h"
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/ControllerWorkspace.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"
#include "tests/Animator/ControllerFixture.h"
#include "tests/Animator/CountingAllocator.h"

#include <gtest/gtest.h>

using namespace kinara;
using namespace controllerfixture;

namespace
{
// A chain of n nodes, each the child of the one before.
Skeleton* Chain(memory::Allocator& allocator, uint32_t n, uint32_t firstID = 1)
{
    Skeleton* skeleton = memory::Construct<Skeleton>(allocator);
    Node* nodes = memory::ConstructArray<Node>(allocator, n);
    uint32_t* ids = memory::ConstructArray<uint32_t>(allocator, n);
    for (uint32_t i = 0; i < n; ++i)
    {
        // The cast comes before the subtraction so that the root gets a signed -1, meaning no
        // parent. Three nodes get the parents -1, 0 and 1.
        nodes[i].m_ParentId = int32_t(i) - 1;
        // IDs run on from firstID, which lets two skeletons share them: Chain(allocator, 3, 2) has
        // IDs 2, 3 and 4, the last three of a default chain of four.
        ids[i] = firstID + i;
    }
    skeleton->m_Count = n;
    skeleton->m_Node.Set(nodes);
    skeleton->m_ID.Set(ids);
    return skeleton;
}

// Each kind sets which parts MakeAvatar supplies: none, a rig alone, a rig with a motion skeleton,
// or a rig with a human. The tests also compare against these values to decide which records to
// expect.
enum AvatarKind
{
    kNoAvatar,
    kGeneric,
    kGenericRootMotion,
    kHuman,
};

// Everything is taken from the given allocator and nothing is freed here, so the avatar lasts as
// long as that allocator keeps its memory.
AvatarConstant* MakeAvatar(memory::Allocator& allocator, AvatarKind kind)
{
    if (kind == kNoAvatar)
        return CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), allocator);
    Skeleton* rig = Chain(allocator, 4);
    SkeletonPose* pose = CreateSkeletonPose(*rig, allocator);
    Human* human = nullptr;
    if (kind == kHuman)
    {
        human = memory::Construct<Human>(allocator);
        // Three nodes against the rig's four, so a check on a pose's node count shows which
        // skeleton sized it.
        human->m_Skeleton.Set(Chain(allocator, 3, 2));
    }
    Skeleton* motion = kind == kGenericRootMotion ? Chain(allocator, 2) : nullptr;
    // The same pose serves for both pose arguments. The index is -1 for kGeneric, while
    // kGenericRootMotion and kHuman get 1, a valid node in the four-node rig.
    return CreateAvatarConstant(rig, pose, pose, human, motion, kind == kGeneric ? -1 : 1, xform(),
                                allocator);
}
} // namespace

TEST(AnimatorRecords, AvatarRecordsFollowTheAvatar)
{
    struct Row
    {
        const char* name;
        AvatarKind kind;
        // Passed to CreateAvatarOutput alone, so of the records built here it can affect just the
        // output. A plain generic avatar has a skeleton pose when this is false and none when it
        // is true; a human has one in both cases.
        bool hierarchy;
        // The first three flags describe the output, the last two the workspace. They vary
        // separately: a human has a motion output but no root-motion poses, while the root motion
        // row has both and no human poses.
        bool pose, motion, human, humanWork, rootWork;
    } rows[] = {
        {"no avatar", kNoAvatar, true, false, false, false, false, false},
        {"generic in a hierarchy", kGeneric, true, false, false, false, false, false},
        {"generic, optimized", kGeneric, false, true, false, false, false, false},
        {"root motion", kGenericRootMotion, true, false, true, false, false, true},
        {"human in a hierarchy", kHuman, true, true, true, true, true, false},
        {"human, optimized", kHuman, false, true, true, true, true, false},
    };
    memory::ChainedAllocator constants(4096);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const AvatarConstant* avatar = MakeAvatar(constants, row.kind);
        // A new counting allocator per row ties a leak or bad free to the row named in the trace.
        CountingAllocator allocator;
        AvatarInput* input = CreateAvatarInput(allocator);
        AvatarMemory* memory = CreateAvatarMemory(allocator);
        AvatarWorkspace* workspace = CreateAvatarWorkspace(*avatar, allocator);
        AvatarOutput* output = CreateAvatarOutput(*avatar, row.hierarchy, allocator);
        // These start values are the same in every row because the input and the memory are
        // created without the avatar.
        EXPECT_EQ(input->m_TargetIndex, -1);
        EXPECT_EQ(input->m_TargetNormalizedTime, 1.0f);
        EXPECT_EQ(input->m_FeetPivotWeight, 1.0f);
        EXPECT_EQ(memory->m_PivotWeight, 0.5f);
        EXPECT_TRUE(memory->m_FirstEval);
        EXPECT_TRUE(memory->m_ControllerMemory.IsNull());
        EXPECT_EQ(output->m_SkeletonPose != nullptr, row.pose);
        // Rows without a pose leave this pointer null, so the count is read behind a check. Its 4
        // is the node count of the rig.
        if (output->m_SkeletonPose != nullptr)
        {
            EXPECT_EQ(output->m_SkeletonPose->m_Count, 4u);
        }
        EXPECT_EQ(output->m_MotionOutput != nullptr, row.motion);
        EXPECT_EQ(output->m_HumanPose != nullptr && output->m_SecondHumanPose != nullptr, row.human);
        EXPECT_EQ(workspace->m_HumanLocalPose != nullptr && workspace->m_HumanGlobalPose != nullptr &&
                      workspace->m_HumanTwistPose != nullptr && workspace->m_HumanPose != nullptr,
                  row.humanWork);
        if (row.humanWork)
        {
            // Sized by the human's own skeleton of three nodes, not by the rig's four.
            EXPECT_EQ(workspace->m_HumanLocalPose->m_Count, 3u);
        }
        EXPECT_EQ(workspace->m_RootMotionLocalPose != nullptr && workspace->m_RootMotionGlobalPose != nullptr,
                  row.rootWork);
        DestroyAvatarOutput(output, allocator);
        DestroyAvatarWorkspace(workspace, allocator);
        DestroyAvatarMemory(memory, allocator);
        DestroyAvatarInput(input, allocator);
        EXPECT_EQ(allocator.Live(), 0u);
        EXPECT_EQ(allocator.BadFrees(), 0u);
    }
}

TEST(AnimatorRecords, ControllerMemoryStartsFromTheConstant)
{
    memory::ChainedAllocator constants(4096);
    ControllerConstant* controller = Locomotion(constants);
    // No clips and zero slots are enough here: the set still provides the value layout that the
    // next line dereferences.
    AnimationSet* set = CreateAnimationSet(controller, nullptr, 0, constants);
    const ValueArrayConstant& animated = *set->m_ClipSet->m_ValueLayout;
    // The three kinds with a rig cover the steps from no motion, through motion, to motion with
    // human poses.
    for (AvatarKind kind : {kGeneric, kGenericRootMotion, kHuman})
    {
        SCOPED_TRACE(kind);
        const AvatarConstant* avatar = MakeAvatar(constants, kind);
        CountingAllocator allocator;
        ControllerMemory* memory = CreateControllerMemory(*controller, *avatar, animated, allocator);
        ASSERT_EQ(memory->m_LayerCount, 2u);
        // The weights come from the controller's layers, 1 for the first and 0.5 for the second,
        // and the float parameter starts at 0.5.
        EXPECT_EQ(memory->m_LayerWeights[0], 1.0f);
        EXPECT_EQ(memory->m_LayerWeights[1], 0.5f);
        ASSERT_EQ(memory->m_Values->m_FloatCount, 1u);
        EXPECT_EQ(memory->m_Values->m_FloatValues[0], 0.5f);
        EXPECT_EQ(memory->m_Values->m_BoolCount, 1u);
        ASSERT_EQ(memory->m_StateMachineCount, 1u);
        const StateMachineMemory& machine = memory->StateMachine(0);
        EXPECT_EQ(machine.m_CurrentStateIndex, 0u);
        EXPECT_EQ(machine.m_MotionSetCount, 2u);
        EXPECT_FALSE(machine.m_MotionSetAutoWeightArray.IsNull());
        const BlendingState& blending = memory->m_InteruptedTransitionsBlendingStateArray[1];
        EXPECT_FALSE(blending.m_DynamicValuesBlending.IsNull());
        EXPECT_FALSE(blending.m_DynamicValuesBlendingMask.IsNull());
        // The value blending above exists for all three kinds. Motion blending is added for the
        // two kinds other than kGeneric, and human pose blending for kHuman.
        EXPECT_EQ(blending.m_MotionBlending.IsNull(), kind == kGeneric);
        EXPECT_EQ(blending.m_HumanPoseBlending.IsNull(), kind != kHuman);
        DestroyControllerMemory(memory, allocator);
        // Destroying null must be accepted and must not reach the allocator as a bad free.
        DestroyControllerMemory(nullptr, allocator);
        EXPECT_EQ(allocator.Live(), 0u);
        EXPECT_EQ(allocator.BadFrees(), 0u);
    }
}

TEST(AnimatorRecords, ControllerWorkspaceIsSizedByTheTreesAndSlots)
{
    memory::ChainedAllocator constants(4096);
    ControllerConstant* controller = Locomotion(constants);
    AnimationSet* set = CreateAnimationSet(controller, nullptr, 0, constants);
    const ValueArrayConstant& animated = *set->m_ClipSet->m_ValueLayout;
    for (AvatarKind kind : {kGeneric, kGenericRootMotion, kHuman})
    {
        SCOPED_TRACE(kind);
        const AvatarConstant* avatar = MakeAvatar(constants, kind);
        CountingAllocator allocator;
        ControllerWorkspace* workspace =
            CreateControllerWorkspace(*controller, *avatar, *set->m_ClipSet, animated, allocator);
        ASSERT_EQ(workspace->m_StateMachineCount, 1u);
        // Walk's tree: a 1D node over three clips.
        const StateMachineWorkspace& machine = *workspace->m_StateMachineWorkspaces[0];
        // Counts every node of the largest tree: the 1D node plus its three clips makes 4. The
        // clip capacities below count just the leaves and so are 3.
        EXPECT_EQ(machine.m_NodeCapacity, 4u);
        ASSERT_EQ(machine.m_MotionSetCount, 2u);
        EXPECT_EQ(machine.m_Outputs[1]->m_Capacity, 3u);
        EXPECT_EQ(machine.m_Workspaces[0]->m_NodeCapacity, 4u);
        const StateMachineOutput& output = *workspace->m_StateMachineOutputs[0];
        EXPECT_EQ(output.m_Current.m_ClipLists[1].m_Capacity, 3u);
        // A new list has room reserved but holds no clips yet, so its count is 0 whatever its
        // capacity.
        EXPECT_EQ(output.m_Next.m_ClipLists[0].m_Count, 0u);
        EXPECT_EQ(workspace->m_MotionSetWeightCount, 2u);
        ASSERT_EQ(workspace->m_BlendSlots->m_Count, 4u);
        // Index 3 is the last of the four slots, so this reaches the end of the array.
        EXPECT_NE(workspace->m_BlendSlots->m_Values[3], nullptr);
        // Motion and human pose storage follows the avatar kind, as in the controller memory: both
        // are missing for kGeneric, and kHuman has both. The layer records below follow the same
        // rule.
        EXPECT_EQ(workspace->m_BlendSlots->m_Motions != nullptr, kind != kGeneric);
        EXPECT_EQ(workspace->m_BlendSlots->m_HumanPoses != nullptr, kind == kHuman);
        EXPECT_EQ(workspace->m_LayerMotion != nullptr, kind != kGeneric);
        EXPECT_EQ(workspace->m_LayerHumanPose != nullptr, kind == kHuman);
        ASSERT_EQ(workspace->m_EvaluatedClipCapacity, 8u);
        // The last of the eight entries is checked. Entries start at -1 because 0 is a real layer
        // index and could not stand for unset.
        EXPECT_EQ(workspace->m_EvaluatedClips[7].m_SlotIndex, -1);
        EXPECT_EQ(workspace->m_EvaluatedClips[7].m_LayerIndex, -1);
        EXPECT_TRUE(workspace->m_StartValues && workspace->m_StopValues && workspace->m_ClipMask &&
                    workspace->m_LayerMask && workspace->m_DefaultMask);
        DestroyControllerWorkspace(workspace, allocator);
        DestroyControllerWorkspace(nullptr, allocator);
        EXPECT_EQ(allocator.Live(), 0u);
        EXPECT_EQ(allocator.BadFrees(), 0u);
    }

    // Trees of one node each give a node capacity of 1.
    memory::ChainedAllocator single(4096);
    // The single clip is itself the root, with no blend node above it, so the count is 1 where
    // Walk's tree has 1 + 3 = 4.
    BlendTreeConstant* trees[] = {CreateSingleClipBlendTree(1, single)};
    StateConstant* state =
        CreateStateConstant(nullptr, 0, 1, true, false, 0, trees, 1, 1, 1, 0, false, single);
    StateMachineConstant* machine = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, single);
    // Counts the workspace apart from the tree, state and machine constants, which stay in the
    // chained allocator and are not destroyed one by one.
    CountingAllocator allocator;
    StateMachineWorkspace* workspace = CreateStateMachineWorkspace(*machine, 1, allocator);
    EXPECT_EQ(workspace->m_NodeCapacity, 1u);
    DestroyStateMachineWorkspace(workspace, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
}
