/*
 * Produces skinning matrices straight from rig nodes, for meshes whose bones have no transforms.
 * MapBonesToAvatar runs first and fills the node indices that both matrix writers read.
 * WriteDefaultPoseBoneMatrices builds a temporary world pose and hands it to WriteBoneMatrices, so
 * both ways end in the same conversion.
 */
#include "Runtime/Animator/AnimatorBoneMatrices.h"

#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/KinaraAllocator.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/Transform.h"

void WriteBoneMatrices(const kinara::SkeletonPose& worldPose, const uint16_t* nodeIndices, int boneCount,
                       Matrix4x4f* matrices)
{
    for (int i = 0; i < boneCount; ++i)
    {
        // Each bone reads the node it was mapped to, not the node of its own index.
        const uint32_t node = nodeIndices[i];
        // With a pose of 50 nodes, index 50 and kUnmappedBone both end here, so every bone gets a
        // defined matrix.
        if (node >= worldPose.m_Count)
        {
            matrices[i].SetIdentity();
            continue;
        }
        const kinara::xform& x = worldPose.m_X[node];
        matrices[i].SetTRS(Vector3f(x.t.x, x.t.y, x.t.z),
                           Transform::NormalizeRotation(Quaternionf(x.q.x, x.q.y, x.q.z, x.q.w)),
                           Vector3f(x.s.x, x.s.y, x.s.z));
    }
}

bool WriteDefaultPoseBoneMatrices(const kinara::AvatarConstant& avatar, const Transform& animatorTransform,
                                  const uint16_t* nodeIndices, int boneCount, Matrix4x4f* matrices)
{
    const kinara::Skeleton* rig = avatar.m_AvatarSkeleton.Get();
    const kinara::SkeletonPose* defaults = avatar.m_DefaultPose.Get();
    // The copy below runs over the rig's count, so the default pose must have at least that many
    // nodes; further ones are ignored.
    if (rig == nullptr || defaults == nullptr || rig->m_Count == 0 || defaults->m_Count < rig->m_Count)
        return false;
    kinara::memory::KinaraAllocator allocator(MemoryLabel::TempAlloc);
    kinara::SkeletonPose* local = kinara::CreateSkeletonPose(*rig, allocator);
    kinara::SkeletonPose* world = kinara::CreateSkeletonPose(*rig, allocator);
    if (local != nullptr && world != nullptr)
    {
        for (uint32_t i = 0; i < rig->m_Count; ++i)
            local->m_X[i] = defaults->m_X[i];
        Vector3f position;
        Quaternionf rotation;
        animatorTransform.GetPositionAndRotation(position, rotation);
        const Vector3f scale = animatorTransform.GetLossyScale();
        // Replaces the root's default placement after the copy. PoseToGlobal then carries the
        // animator's world placement down to every node below it.
        kinara::xform& root = local->m_X[0];
        root.t = kinara::float4(position.x, position.y, position.z, 0.0f);
        root.q = kinara::float4(rotation.x, rotation.y, rotation.z, rotation.w);
        root.s = kinara::float4(scale.x, scale.y, scale.z, 1.0f);
        kinara::PoseToGlobal(*rig, *local, *world);
        WriteBoneMatrices(*world, nodeIndices, boneCount, matrices);
    }
    // One failed creation is enough for false, and the matrices are then left as they were.
    const bool written = local != nullptr && world != nullptr;
    kinara::DestroySkeletonPose(local, allocator);
    kinara::DestroySkeletonPose(world, allocator);
    return written;
}

bool MapBonesToAvatar(const kinara::AvatarConstant* avatar, bool hasTransformHierarchy,
                      const uint32_t* boneHashes, int boneCount, uint16_t* nodeIndices,
                      const char* avatarName, int32_t avatarInstanceID)
{
    if (hasTransformHierarchy || avatar == nullptr)
        return false;
    // A mesh without bones counts as mapped, even when the avatar has no rig skeleton.
    if (boneCount == 0)
        return true;
    const kinara::Skeleton* rig = avatar->m_AvatarSkeleton.Get();
    for (int i = 0; i < boneCount; ++i)
    {
        // Set before the search, so a bone that is not found, or a null rig that skips the loop,
        // leaves the marker in place. The loop also stops short of kUnmappedBone: the highest node
        // it can store is 65534, which fits 16 bits and cannot be mistaken for the marker.
        nodeIndices[i] = kUnmappedBone;
        for (uint32_t n = 0; rig != nullptr && n < rig->m_Count && n < kUnmappedBone; ++n)
            if (rig->m_ID[n] == boneHashes[i])
            {
                nodeIndices[i] = uint16_t(n);
                break;
            }
        if (nodeIndices[i] == kUnmappedBone)
        {
            ErrorStringObject(FormatString("The input bones do not match the skeleton of the Avatar(%s).\n"
                                           "Please check if the Avatar is generated in optimized mode, or if "
                                           "the Avatar is valid for the attached SkinnedMeshRenderer.",
                                           avatarName != nullptr ? avatarName : ""),
                              avatarInstanceID);
            // Later entries are not written. If bone 2 of 5 is missing, entries 0 and 1 are valid,
            // 2 holds the marker, and 3 and 4 keep what the caller had there.
            return false;
        }
    }
    return true;
}
