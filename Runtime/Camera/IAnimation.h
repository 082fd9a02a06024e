#pragma once
// What a skinned mesh renderer asks the animation module about the animator above it when the
// animator keeps its rig in its own records (no bone transforms): which rig node each of the
// mesh's bones is, and the bones' matrices from the animator's pose, either at once or through a
// job the renderer runs on the job scheduler. The null form knows no animator.
#include <cstdint>

class Component;
struct Matrix4x4f;

namespace kinara
{
struct SkeletonPose;
}

// A skin-matrix job over one kinara::SkinMatrixJob record (the user data); returns 0.
typedef int (*SkinningJobFunc)(void* record);

class IAnimation
{
  public:
    virtual ~IAnimation() = default;

    // The animator's output rig pose in world space, once an evaluation produced it; null
    // before that and without a rig.
    virtual const kinara::SkeletonPose* GetWorldPose(Component& animator)
    {
        (void)animator;
        return nullptr;
    }
    // The bones' world matrices from the animator's pose (its default pose placed at the
    // animator before its first evaluation); false without a rig, the matrices left.
    virtual bool GetBoneMatrices(Component& animator, const uint16_t* nodeIndices, int boneCount,
                                 Matrix4x4f* matrices)
    {
        (void)animator, (void)nodeIndices, (void)boneCount, (void)matrices;
        return false;
    }
    // The job that makes a mesh's skin matrices from a world pose; null when there is none.
    virtual SkinningJobFunc GetSkinningJob() { return nullptr; }
    // One rig node index per bone name hash; false when the animator has real bone transforms,
    // no rig, or a bone is not in it (then logged).
    virtual bool MapBonesToAvatar(Component& animator, const uint32_t* boneHashes, int boneCount,
                                  uint16_t* nodeIndices)
    {
        (void)animator, (void)boneHashes, (void)boneCount, (void)nodeIndices;
        return false;
    }
};

IAnimation& GetIAnimation();
// Null puts the null form back; returns the previous one.
IAnimation* SetIAnimation(IAnimation* animation);
