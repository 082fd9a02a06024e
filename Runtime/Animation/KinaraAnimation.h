#pragma once
// The animation module's answers to the renderers: a skinned mesh under an animator that keeps
// its rig in its records takes its bones' matrices from the animator's pose (IAnimation), at once
// or through the skin-matrix job, and an optimized animator learns which rig node a child's
// skinned mesh follows (IAnimatorSkinnedMeshes). Main thread, but for the job.
#include "Runtime/Animator/IAnimatorSkinnedMeshes.h"
#include "Runtime/Camera/IAnimation.h"

class KinaraAnimation : public IAnimation
{
  public:
    const kinara::SkeletonPose* GetWorldPose(Component& animator) override;
    SkinningJobFunc GetSkinningJob() override;
    bool MapBonesToAvatar(Component& animator, const uint32_t* boneHashes, int boneCount,
                          uint16_t* nodeIndices) override;
    bool GetBoneMatrices(Component& animator, const uint16_t* nodeIndices, int boneCount,
                         Matrix4x4f* matrices) override;
};

class AnimatorSkinnedMeshes : public IAnimatorSkinnedMeshes
{
  public:
    uint32_t GetRootBoneNameHash(GameObject& gameObject) override;
};
