/*
 * Builds, frees and checks the record that ties an avatar's skeleton, poses, optional human and
 * root-motion skeleton together through node index maps. Creation links the caller's records and
 * allocates only the maps, so destruction frees only those and the record itself. The check works
 * on a finished record: it first settles the node counts of the rig and the human, then holds the
 * lengths and entries of the maps against them, and stops at the first mismatch with a message. A
 * map entry of -1 stands for a node without a counterpart.
 */
#include "Runtime/Animator/Kinara/AvatarConstant.h"

#include "Runtime/Animator/Kinara/SkeletonIndexMap.h"

namespace kinara
{
namespace
{
// Returns false in every case, so a check can store its message and fail in a single return
// statement.
bool Refuse(std::string& reason, std::string text)
{
    reason = std::move(text);
    return false;
}

// A missing skeleton counts as 0 nodes, so any pose with nodes is then refused. A null pose or one
// of 0 nodes passes: for a skeleton of 50 nodes, poses of 50 and 0 are accepted and one of 49 is
// not.
bool CheckSkeletonWithPoses(const Skeleton* skeleton, std::initializer_list<const SkeletonPose*> poses,
                            const char* what, std::string& reason)
{
    const uint32_t count = skeleton != nullptr ? skeleton->m_Count : 0;
    if (skeleton != nullptr && !CheckSkeleton(*skeleton, reason))
    {
        // CheckSkeleton has already written its own reason; the prefix tells which of the avatar's
        // skeletons it belongs to.
        reason = std::string(what) + ": " + reason;
        return false;
    }
    for (const SkeletonPose* pose : poses)
        if (pose != nullptr && pose->m_Count != count && pose->m_Count != 0)
            return Refuse(reason, std::string(what) + " has " + std::to_string(count) +
                                      " nodes and a pose of " + std::to_string(pose->m_Count));
    return true;
}

// Every entry -1 or a node of the target. A map whose length disagrees with its skeleton is
// rebuilt by CheckConsistency, but it is read by its own count until then.
bool CheckMap(const int32_t* map, uint32_t length, uint32_t targetCount, const char* what,
              std::string& reason)
{
    // The sign is tested before the cast, because -1 as uint32_t would be 4294967295 and fail the
    // range test. With 3 target nodes the entries -1 to 2 pass, while -2 and 3 are refused; with 0
    // target nodes only -1 passes.
    for (uint32_t i = 0; i < length; ++i)
        if (map[i] < -1 || (map[i] >= 0 && uint32_t(map[i]) >= targetCount))
            return Refuse(reason, std::string(what) + " maps node " + std::to_string(i) + " to " +
                                      std::to_string(map[i]) + " of " + std::to_string(targetCount));
    return true;
}

int32_t* NewIntArray(uint32_t count, memory::Allocator& allocator)
{
    return memory::ConstructArray<int32_t>(allocator, count);
}
} // namespace

bool AvatarConstant::IsHuman() const
{
    const Human* human = m_Human.Get();
    return human != nullptr && !human->m_Skeleton.IsNull() && human->m_Skeleton->m_Count > 0;
}

// Returns null only when the record itself cannot be allocated. The name count stays 0, which
// CheckAvatarConstant accepts as an avatar without names.
AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose,
                                     SkeletonPose* defaultPose, Human* human, Skeleton* rootMotionSkeleton,
                                     int32_t rootMotionBoneIndex, const xform& rootMotionBoneX,
                                     memory::Allocator& allocator)
{
    AvatarConstant* constant = memory::Construct<AvatarConstant>(allocator);
    if (constant == nullptr)
        return nullptr;
    constant->m_AvatarSkeleton.Set(skeleton);
    constant->m_AvatarSkeletonPose.Set(skeletonPose);
    constant->m_DefaultPose.Set(defaultPose);
    constant->m_Human.Set(human);
    constant->m_RootMotionSkeleton.Set(rootMotionSkeleton);
    constant->m_RootMotionBoneIndex = rootMotionBoneIndex;
    constant->m_RootMotionBoneX = rootMotionBoneX;
    const uint32_t rigCount = skeleton != nullptr ? skeleton->m_Count : 0;
    // At most one of the two branches runs. A human without a skeleton gets no maps at all, since
    // the root-motion branch asks for no human.
    if (human != nullptr && !human->m_Skeleton.IsNull() && skeleton != nullptr)
    {
        const Skeleton& humanSkeleton = *human->m_Skeleton;
        if (int32_t* map = NewIntArray(humanSkeleton.m_Count, allocator))
        {
            BuildSkeletonIndexMap(map, humanSkeleton, *skeleton);
            // Count and array are set together, and only once the map is filled. If the allocation
            // fails the count stays 0, so a loop over the count reads nothing.
            constant->m_HumanSkeletonIndexCount = humanSkeleton.m_Count;
            constant->m_HumanSkeletonIndexArray.Set(map);
            // Nested because the reverse map is derived from the forward one. Their lengths
            // differ: a human of 20 nodes in a rig of 60 gives 20 forward entries, indexed by
            // human node, and 60 reverse entries, indexed by rig node.
            if (int32_t* reverse = NewIntArray(rigCount, allocator))
            {
                ReverseSkeletonIndexMap(reverse, map, humanSkeleton.m_Count, rigCount);
                constant->m_HumanSkeletonReverseIndexCount = rigCount;
                constant->m_HumanSkeletonReverseIndexArray.Set(reverse);
            }
        }
    }
    else if (human == nullptr && rootMotionBoneIndex != -1 && rootMotionSkeleton != nullptr &&
             skeleton != nullptr)
    {
        if (int32_t* map = NewIntArray(rootMotionSkeleton->m_Count, allocator))
        {
            BuildSkeletonIndexMap(map, *rootMotionSkeleton, *skeleton);
            constant->m_RootMotionSkeletonIndexCount = rootMotionSkeleton->m_Count;
            constant->m_RootMotionSkeletonIndexArray.Set(map);
        }
    }
    return constant;
}

// Needs the allocator that the maps and the record came from. Null is ignored.
void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    // The arrays go first because their pointers are stored inside the record, which can't be read
    // once it is freed.
    for (OffsetPtr<int32_t>* array :
         {&constant->m_HumanSkeletonIndexArray, &constant->m_HumanSkeletonReverseIndexArray,
          &constant->m_RootMotionSkeletonIndexArray})
        if (!array->IsNull())
            allocator.Deallocate(array->Get());
    allocator.Deallocate(constant);
}

bool CheckAvatarConstant(const AvatarConstant& constant, std::string& reason)
{
    // The rig's node count bounds nearly everything below, so the rig is checked before anything
    // is compared with it.
    const Skeleton* rig = constant.m_AvatarSkeleton.Get();
    const uint32_t rigCount = rig != nullptr ? rig->m_Count : 0;
    if (!CheckSkeletonWithPoses(rig, {constant.m_AvatarSkeletonPose.Get(), constant.m_DefaultPose.Get()},
                                "the avatar skeleton", reason))
        return false;
    if (constant.m_SkeletonNameIDCount != 0 && constant.m_SkeletonNameIDCount != rigCount)
        return Refuse(reason, "the avatar has " + std::to_string(constant.m_SkeletonNameIDCount) +
                                  " node names for " + std::to_string(rigCount) + " nodes");
    const Human* human = constant.m_Human.Get();
    // A human with no skeleton or an empty one counts as 0 nodes, matching IsHuman. CheckHuman is
    // then skipped, and a leftover reverse map passes only if all its entries are -1.
    const uint32_t humanCount =
        human != nullptr && !human->m_Skeleton.IsNull() ? human->m_Skeleton->m_Count : 0;
    if (humanCount != 0)
    {
        if (!CheckHuman(*human, reason))
        {
            reason = "the human: " + reason;
            return false;
        }
        // The reverse map is indexed by rig node, so it has one entry per rig node or is absent.
        if (constant.m_HumanSkeletonReverseIndexCount != 0 &&
            constant.m_HumanSkeletonReverseIndexCount != rigCount)
            return Refuse(reason, "the reverse human skeleton map has " +
                                      std::to_string(constant.m_HumanSkeletonReverseIndexCount) +
                                      " entries for " + std::to_string(rigCount) + " nodes");
    }
    // Checked with or without a human: a map left behind without one still has its count.
    if (!CheckMap(constant.m_HumanSkeletonIndexArray.Get(), constant.m_HumanSkeletonIndexCount, rigCount,
                  "the human skeleton map", reason) ||
        !CheckMap(constant.m_HumanSkeletonReverseIndexArray.Get(), constant.m_HumanSkeletonReverseIndexCount,
                  humanCount, "the reverse human skeleton map", reason))
        return false;
    // -1 means no root-motion bone. In a rig of 60 nodes 0 to 59 are accepted, and in an empty rig
    // only -1 is.
    if (constant.m_RootMotionBoneIndex < -1 ||
        (constant.m_RootMotionBoneIndex >= 0 && uint32_t(constant.m_RootMotionBoneIndex) >= rigCount))
        return Refuse(reason, "the root-motion bone is node " +
                                  std::to_string(constant.m_RootMotionBoneIndex) + " of " +
                                  std::to_string(rigCount));
    const Skeleton* motion = constant.m_RootMotionSkeleton.Get();
    if (!CheckSkeletonWithPoses(motion, {constant.m_RootMotionSkeletonPose.Get()}, "the root-motion skeleton",
                                reason))
        return false;
    const uint32_t motionCount = motion != nullptr ? motion->m_Count : 0;
    if (constant.m_RootMotionSkeletonIndexCount != 0 &&
        constant.m_RootMotionSkeletonIndexCount != motionCount)
        return Refuse(reason, "the root-motion skeleton map has " +
                                  std::to_string(constant.m_RootMotionSkeletonIndexCount) + " entries for " +
                                  std::to_string(motionCount) + " nodes");
    // Indexed by root-motion node but holding rig nodes, so the length was compared with
    // motionCount and the entries are bounded by rigCount.
    return CheckMap(constant.m_RootMotionSkeletonIndexArray.Get(), constant.m_RootMotionSkeletonIndexCount,
                    rigCount, "the root-motion skeleton map", reason);
}

// Unit quaternions with w last, as the identity returned for any other goal shows.
float4 GetGoalAxisRotation(int goal)
{
    switch (goal)
    {
    case 0:
    case 1:
        // Both feet share a turn of 120 degrees about the axis (1, -1, 1): w is 0.5, the cosine of
        // half the angle.
        return float4(0.5f, -0.5f, 0.5f, 0.5f);
    case 2:
        // With w at 0 this is a half turn, about the diagonal between x and z.
        return float4(0.707107f, 0.0f, 0.707107f, 0.0f);
    case 3:
        // A quarter turn about y, so the two hands are not interchangeable as the feet are.
        return float4(0.0f, 0.707107f, 0.0f, 0.707107f);
    default:
        return float4(0.0f, 0.0f, 0.0f, 1.0f);
    }
}
} // namespace kinara
