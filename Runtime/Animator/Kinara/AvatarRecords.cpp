/*
 * Makes and destroys the records an animator keeps for its avatar: input, memory, workspace and
 * output. The workspace and output creators look at the avatar constant and add just the poses its
 * kind calls for, leaving the other pointers null. Parts that depend on a controller are not made
 * here and stay null until one is bound. The destroy functions for input, workspace and output
 * accept null and free nested blocks before the record that holds their pointers. A record must go
 * back to the allocator it came from.
 */
#include "Runtime/Animator/Kinara/AvatarRecords.h"

#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/Human.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "Runtime/Animator/Kinara/ValueArray.h"

namespace kinara
{
AvatarInput* CreateAvatarInput(memory::Allocator& allocator)
{
    return memory::Construct<AvatarInput>(allocator);
}

void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator)
{
    if (input == nullptr)
        return;
    // The array pointer lives in the record, so it is read and freed before the record goes.
    // Whoever sets m_GotoStateInfos must take it from this same allocator.
    memory::Free(allocator, input->m_GotoStateInfos);
    allocator.Deallocate(input);
}

AvatarMemory* CreateAvatarMemory(memory::Allocator& allocator)
{
    return memory::Construct<AvatarMemory>(allocator);
}

void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator)
{
    memory::Free(allocator, memory);
}

AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& avatar, memory::Allocator& allocator)
{
    AvatarWorkspace* workspace = memory::Construct<AvatarWorkspace>(allocator);
    if (workspace == nullptr)
        return nullptr;
    // The two branches exclude each other: a human avatar gets no root-motion poses, even when it
    // has no avatar skeleton and so gets no human poses either.
    if (avatar.IsHuman())
    {
        if (!avatar.m_AvatarSkeleton.IsNull())
        {
            // The avatar skeleton decides whether the poses exist, but they are sized by the human
            // skeleton. This path dereferences m_Human and its skeleton without a test, so a human
            // avatar must have both.
            const Skeleton& skeleton = *avatar.m_Human->m_Skeleton;
            workspace->m_HumanLocalPose = CreateSkeletonPose(skeleton, allocator);
            workspace->m_HumanGlobalPose = CreateSkeletonPose(skeleton, allocator);
            workspace->m_HumanTwistPose = CreateSkeletonPose(skeleton, allocator);
            workspace->m_HumanPose = memory::Construct<HumanPose>(allocator);
        }
    }
    else if (avatar.HasRootMotion() && !avatar.m_RootMotionSkeleton.IsNull())
    {
        const Skeleton& skeleton = *avatar.m_RootMotionSkeleton;
        workspace->m_RootMotionLocalPose = CreateSkeletonPose(skeleton, allocator);
        workspace->m_RootMotionGlobalPose = CreateSkeletonPose(skeleton, allocator);
    }
    return workspace;
}

void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    // At most one of the two pose groups was made, so some of these pointers are null for any
    // avatar.
    DestroySkeletonPose(workspace->m_HumanLocalPose, allocator);
    DestroySkeletonPose(workspace->m_HumanGlobalPose, allocator);
    DestroySkeletonPose(workspace->m_HumanTwistPose, allocator);
    DestroySkeletonPose(workspace->m_RootMotionLocalPose, allocator);
    DestroySkeletonPose(workspace->m_RootMotionGlobalPose, allocator);
    memory::Free(allocator, workspace->m_HumanPose);
    allocator.Deallocate(workspace);
}

AvatarOutput* CreateAvatarOutput(const AvatarConstant& avatar, bool hasTransformHierarchy,
                                 memory::Allocator& allocator)
{
    AvatarOutput* output = memory::Construct<AvatarOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    const bool humanDescription = !avatar.m_Human.IsNull();
    const Skeleton* rig = avatar.m_AvatarSkeleton.Get();
    // An avatar of 40 nodes without a human description gets a rig pose when no transform
    // hierarchy exists, and none when one does. With a human description it gets the pose in both
    // cases; a rig of 0 nodes gets none at all.
    if (rig != nullptr && rig->m_Count > 0 && (!hasTransformHierarchy || humanDescription))
        output->m_SkeletonPose = CreateSkeletonPose(*rig, allocator);
    if (humanDescription || avatar.HasRootMotion())
        output->m_MotionOutput = CreateMotionOutput(allocator);
    if (humanDescription)
    {
        output->m_HumanPose = memory::Construct<HumanPose>(allocator);
        output->m_SecondHumanPose = memory::Construct<HumanPose>(allocator);
    }
    return output;
}

void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    // CreateAvatarOutput leaves m_Values null, yet it is released here: the code that sets it
    // hands over ownership and must use this allocator.
    DestroyValueArray(output->m_Values, allocator);
    DestroySkeletonPose(output->m_SkeletonPose, allocator);
    DestroyMotionOutput(output->m_MotionOutput, allocator);
    memory::Free(allocator, output->m_HumanPose);
    memory::Free(allocator, output->m_SecondHumanPose);
    allocator.Deallocate(output);
}
} // namespace kinara
