/*
 * Checks the indices stored in a skeleton and makes and frees poses that fit it. A pose is two
 * blocks, the record and its xform array, so both have to come from and return to the same
 * allocator.
 */
#include "Runtime/Animator/Kinara/Skeleton.h"

namespace kinara
{
bool CheckSkeleton(const Skeleton& skeleton, std::string& reason)
{
    const Node* nodes = skeleton.m_Node.Get();
    // An empty skeleton passes with null arrays; they are required only when the count is not 0.
    if (skeleton.m_Count != 0 && (nodes == nullptr || skeleton.m_ID.IsNull()))
    {
        reason = "a skeleton lacks its nodes";
        return false;
    }
    if (skeleton.m_AxesCount != 0 && skeleton.m_AxesArray.IsNull())
    {
        reason = "a skeleton lacks its axes";
        return false;
    }
    for (uint32_t i = 0; i < skeleton.m_Count; ++i)
    {
        const int32_t parent = nodes[i].m_ParentId;
        // Node 3 may name 0, 1 or 2; naming itself or a later node fails.
        const bool parentValid = i == 0 ? parent == -1 : parent >= 0 && static_cast<uint32_t>(parent) < i;
        if (!parentValid)
        {
            reason = "skeleton node " + std::to_string(i) + " has parent " + std::to_string(parent) +
                     (i == 0 ? " (the root has none)" : " (a parent comes before its child)");
            return false;
        }
        const int32_t axes = nodes[i].m_AxesId;
        // As unsigned, -1 would exceed any count, so the sign is tested first to let "no axes"
        // pass.
        if (axes < -1 || (axes >= 0 && static_cast<uint32_t>(axes) >= skeleton.m_AxesCount))
        {
            reason = "skeleton node " + std::to_string(i) + " names axes " + std::to_string(axes) + " of " +
                     std::to_string(skeleton.m_AxesCount);
            return false;
        }
    }
    return true;
}

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    SkeletonPose* pose = memory::Construct<SkeletonPose>(allocator);
    if (pose == nullptr)
        return nullptr;
    // Count and pointer are set together, so a pose without an array reports 0 nodes.
    if (xform* x = memory::ConstructArray<xform>(allocator, skeleton.m_Count))
    {
        pose->m_Count = skeleton.m_Count;
        pose->m_X.Set(x);
    }
    return pose;
}

void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator)
{
    if (pose == nullptr)
        return;
    // The array goes first because its address is computed from the record.
    if (!pose->m_X.IsNull())
        allocator.Deallocate(pose->m_X.Get());
    allocator.Deallocate(pose);
}
} // namespace kinara
