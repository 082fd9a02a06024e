/*
 * Holds the installed skinned mesh provider in a constant-initialised seam, set up before any
 * dynamic initialiser runs.
 */
#include "Runtime/Animator/IAnimatorSkinnedMeshes.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IAnimatorSkinnedMeshes> s_AnimatorSkinnedMeshesSeam;
}

IAnimatorSkinnedMeshes& GetAnimatorSkinnedMeshes()
{
    return s_AnimatorSkinnedMeshesSeam.Get();
}

IAnimatorSkinnedMeshes* SetAnimatorSkinnedMeshes(IAnimatorSkinnedMeshes* meshes)
{
    return s_AnimatorSkinnedMeshesSeam.Set(meshes);
}
