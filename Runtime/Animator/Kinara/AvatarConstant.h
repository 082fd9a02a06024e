#pragma once
// An avatar's compiled rig: the skeleton with its imported and default poses, one name hash
// per node, an optional human with the maps between its skeleton and the rig's, and the
// root-motion bone with its own skeleton. A blob in the avatar's chained allocator.

#include "Runtime/Animator/Kinara/Allocator.h"
#include "Runtime/Animator/Kinara/Float4.h"
#include "Runtime/Animator/Kinara/Human.h"
#include "Runtime/Animator/Kinara/OffsetPtr.h"
#include "Runtime/Animator/Kinara/Skeleton.h"

#include <cstdint>
#include <string>

namespace kinara
{
struct alignas(16) AvatarConstant
{
    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<SkeletonPose> m_DefaultPose;
    uint32_t m_SkeletonNameIDCount = 0;
    OffsetPtr<uint32_t> m_SkeletonNameIDArray;
    OffsetPtr<Human> m_Human;
    uint32_t m_HumanSkeletonIndexCount = 0;
    OffsetPtr<int32_t> m_HumanSkeletonIndexArray;
    uint32_t m_HumanSkeletonReverseIndexCount = 0;
    OffsetPtr<int32_t> m_HumanSkeletonReverseIndexArray;
    int32_t m_RootMotionBoneIndex = -1;
    xform m_RootMotionBoneX;
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    OffsetPtr<SkeletonPose> m_RootMotionSkeletonPose;
    uint32_t m_RootMotionSkeletonIndexCount = 0;
    OffsetPtr<int32_t> m_RootMotionSkeletonIndexArray;

    // A human description with at least one skeleton node.
    bool IsHuman() const;
    bool HasRootMotion() const { return m_RootMotionBoneIndex != -1; }

    static const char* GetTypeString() { return "AvatarConstant"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.SetVersion(3);
        blob.TransferPtr(m_AvatarSkeleton, "m_AvatarSkeleton");
        blob.TransferPtr(m_AvatarSkeletonPose, "m_AvatarSkeletonPose");
        blob.TransferPtr(m_DefaultPose, "m_DefaultPose");
        blob.TransferArray(m_SkeletonNameIDCount, m_SkeletonNameIDArray, "m_SkeletonNameIDArray");
        blob.TransferPtr(m_Human, "m_Human");
        blob.TransferArray(m_HumanSkeletonIndexCount, m_HumanSkeletonIndexArray, "m_HumanSkeletonIndexArray");
        blob.TransferArray(m_HumanSkeletonReverseIndexCount, m_HumanSkeletonReverseIndexArray,
                           "m_HumanSkeletonReverseIndexArray");
        blob.Transfer(m_RootMotionBoneIndex, "m_RootMotionBoneIndex");
        blob.Transfer(m_RootMotionBoneX, "m_RootMotionBoneX");
        blob.TransferPtr(m_RootMotionSkeleton, "m_RootMotionSkeleton");
        blob.TransferPtr(m_RootMotionSkeletonPose, "m_RootMotionSkeletonPose");
        blob.TransferArray(m_RootMotionSkeletonIndexCount, m_RootMotionSkeletonIndexArray,
                           "m_RootMotionSkeletonIndexArray");
        blob.Align();
    }
};

// The records are linked, not copied. With a human: the maps between its skeleton and the
// rig's; without one but with a root-motion bone: the root-motion skeleton's map to the rig.
AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose,
                                     SkeletonPose* defaultPose, Human* human, Skeleton* rootMotionSkeleton,
                                     int32_t rootMotionBoneIndex, const xform& rootMotionBoneX,
                                     memory::Allocator& allocator);
// The three index arrays, then the record; skeletons and poses are not owned.
void DestroyAvatarConstant(AvatarConstant* constant, memory::Allocator& allocator);

// Whether every index an avatar read from a file names something that exists: the skeletons
// (CheckSkeleton) with poses of their node counts, the human (CheckHuman), one name hash per
// rig node or none, the maps' lengths and entries, the root-motion bone. An index map of the
// wrong length is left to CheckConsistency. False with the reason otherwise.
bool CheckAvatarConstant(const AvatarConstant& constant, std::string& reason);

// The fixed rotation of a goal's axes (0 left foot, 1 right foot, 2 left hand, 3 right hand).
float4 GetGoalAxisRotation(int goal);
} // namespace kinara
