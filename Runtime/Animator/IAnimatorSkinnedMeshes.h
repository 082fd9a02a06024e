#pragma once
// What the animator asks the renderers about a game object's skinned mesh: the name hash of its
// root bone, which an optimized animator's exposed transform then follows. The null form knows
// no skinned mesh.
#include <cstdint>

class GameObject;

class IAnimatorSkinnedMeshes
{
  public:
    virtual ~IAnimatorSkinnedMeshes() = default;

    // The root bone name hash of the mesh of the first skinned mesh renderer; 0 when none.
    virtual uint32_t GetRootBoneNameHash(GameObject&) { return 0; }
};

IAnimatorSkinnedMeshes& GetAnimatorSkinnedMeshes();
// Null puts the null form back; returns the previous one.
IAnimatorSkinnedMeshes* SetAnimatorSkinnedMeshes(IAnimatorSkinnedMeshes* meshes);
