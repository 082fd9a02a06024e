/*
 * Answers renderers' questions about bones from an animator's rig. Components arrive untyped, so
 * the methods that take one first turn it into an Animator and give null or false for anything
 * else. MapBonesToAvatar turns bone hashes into node indices, and GetBoneMatrices takes such
 * indices to fill matrices from the current pose, or from the default pose while there is none.
 */
#include "Runtime/Animation/KinaraAnimation.h"

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animator/AnimatorBoneMatrices.h"
#include "Runtime/Animator/Kinara/SkinMatrices.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

namespace kinaraanimation
{
// The class ID is compared exactly, so a component of a class derived from Animator would give
// null. The check is what makes the static_cast valid.
Animator* AsAnimator(Component& component)
{
    return component.GetClassID() == kAnimatorClassID ? static_cast<Animator*>(&component) : nullptr;
}

int SkinMatricesJob(void* record)
{
    return kinara::ComputeSkinMatricesJob(static_cast<kinara::SkinMatrixJob*>(record));
}
} // namespace kinaraanimation

const kinara::SkeletonPose* KinaraAnimation::GetWorldPose(Component& component)
{
    Animator* animator = kinaraanimation::AsAnimator(component);
    return animator != nullptr ? animator->GetOutputSkeletonPose() : nullptr;
}

SkinningJobFunc KinaraAnimation::GetSkinningJob()
{
    return &kinaraanimation::SkinMatricesJob;
}

bool KinaraAnimation::MapBonesToAvatar(Component& component, const uint32_t* boneHashes, int boneCount,
                                       uint16_t* nodeIndices)
{
    Animator* animator = kinaraanimation::AsAnimator(component);
    if (animator == nullptr)
        return false;
    Avatar* avatar = animator->GetAvatar();
    // Without an avatar asset the message names the animator's game object instead.
    const char* name = avatar != nullptr ? avatar->GetName() : animator->GetName();
    const int32_t id = avatar != nullptr ? avatar->GetInstanceID() : animator->GetInstanceID();
    // The leading :: is needed: without it the name would resolve to this member function and not
    // to the free one.
    return ::MapBonesToAvatar(animator->GetAvatarConstant(), animator->GetHasTransformHierarchy(), boneHashes,
                              boneCount, nodeIndices, name, id);
}

bool KinaraAnimation::GetBoneMatrices(Component& component, const uint16_t* nodeIndices, int boneCount,
                                      Matrix4x4f* matrices)
{
    Animator* animator = kinaraanimation::AsAnimator(component);
    if (animator == nullptr)
        return false;
    if (const kinara::SkeletonPose* pose = animator->GetOutputSkeletonPose())
    {
        WriteBoneMatrices(*pose, nodeIndices, boneCount, matrices);
        return true;
    }
    // With no output pose yet, the default pose is used. Its constant comes from the animator if
    // it has one, else from the avatar asset.
    const kinara::AvatarConstant* avatar = animator->GetAvatarConstant();
    if (avatar == nullptr)
    {
        Avatar* asset = animator->GetAvatar();
        avatar = asset != nullptr ? asset->GetAsset() : nullptr;
    }
    GameObject* gameObject = animator->GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    // The null checks come first, so the dereferences in the call are reached only with both
    // pointers set.
    return avatar != nullptr && transform != nullptr &&
           WriteDefaultPoseBoneMatrices(*avatar, *transform, nodeIndices, boneCount, matrices);
}

uint32_t AnimatorSkinnedMeshes::GetRootBoneNameHash(GameObject& gameObject)
{
    // A result of 0 stands for no skinned mesh renderer as well as for one without a mesh.
    Component* found = gameObject.FindComponentDerivedFrom(SkinnedMeshRenderer::kClassID);
    if (found == nullptr)
        return 0;
    const Mesh* mesh = static_cast<SkinnedMeshRenderer*>(found)->GetMesh();
    return mesh != nullptr ? mesh->GetRootBoneNameHash() : 0;
}
