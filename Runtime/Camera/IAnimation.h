#pragma once
// What a skinned mesh renderer asks the animation module about the animator above it when the
// animator keeps its rig in its own records (no bone transforms): which rig node each of the
// mesh's bones is, and the bones' world matrices from the animator's pose. The null form knows
// no animator.
#include <cstdint>

class Component;
struct Matrix4x4f;

class IAnimation
{
  public:
    virtual ~IAnimation() = default;

    // One rig node index per bone name hash; false when the animator has real bone transforms,
    // no rig, or a bone is not in it (then logged).
    virtual bool MapBonesToAvatar(Component& animator, const uint32_t* boneHashes, int boneCount,
                                  uint16_t* nodeIndices)
    {
        (void)animator, (void)boneHashes, (void)boneCount, (void)nodeIndices;
        return false;
    }
    // The bones' world matrices from the animator's pose (its default pose placed at the
    // animator before its first evaluation); false without a rig, the matrices left.
    virtual bool GetBoneMatrices(Component& animator, const uint16_t* nodeIndices, int boneCount,
                                 Matrix4x4f* matrices)
    {
        (void)animator, (void)nodeIndices, (void)boneCount, (void)matrices;
        return false;
    }
};

IAnimation& GetIAnimation();
// Null puts the null form back; returns the previous one.
IAnimation* SetIAnimation(IAnimation* animation);
