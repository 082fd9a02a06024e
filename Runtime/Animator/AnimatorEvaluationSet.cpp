/*
 * Builds, compacts, restores and clears the records one animator evaluates with. BuildAvatarMemory
 * comes first, because BuildControllerMemory needs its constant and memory and hangs its own
 * records on them. CompactEvaluationSetMemory may then replace the memory tree by one block, which
 * RestoreEvaluationSetMemory can overwrite from a recording. m_MemorySize is what ties these
 * together: 0 means separate records, anything else one block, and ClearEvaluationSet chooses how
 * to free by it. A build that stops early leaves a partly filled set, which ClearEvaluationSet
 * takes down as well.
 */
#include "Runtime/Animator/AnimatorEvaluationSet.h"

#include "Runtime/Animator/AnimationBindingCache.h"
#include "Runtime/Animator/Kinara/Allocator.h"
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/AvatarMemoryCopy.h"
#include "Runtime/Animator/Kinara/AvatarRecords.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/ControllerMemory.h"
#include "Runtime/Animator/Kinara/ControllerWorkspace.h"
#include "Runtime/Animator/Kinara/InPlaceAllocator.h"
#include "Runtime/Animator/Kinara/ValueArray.h"
#include "Runtime/Objects/Transform.h"

#include <cstring>

void BuildAvatarMemory(AnimatorEvaluationSet& set, Transform& animatorTransform, Transform& bindingRoot,
                       const kinara::AvatarConstant* avatar, bool hasTransformHierarchy,
                       kinara::memory::Allocator& allocator)
{
    using namespace kinara;
    // The cast is needed because the same field may hold a constant the set created and must
    // destroy. m_OwnsAvatarConstant tells the two apart, so a caller's avatar is not destroyed
    // here.
    set.m_AvatarConstant = const_cast<AvatarConstant*>(avatar);
    if (avatar == nullptr)
    {
        set.m_AvatarConstant =
            CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), allocator);
        set.m_OwnsAvatarConstant = set.m_AvatarConstant != nullptr;
    }
    set.m_MemorySize = 0;
    set.m_Memory = CreateAvatarMemory(allocator);
    set.m_Input = CreateAvatarInput(allocator);
    // Memory and input exist at this point but nothing that is built from the constant does.
    // BuildControllerMemory tests the constant again and then does nothing.
    if (set.m_AvatarConstant == nullptr)
        return;
    const AvatarConstant& constant = *set.m_AvatarConstant;
    set.m_Workspace = CreateAvatarWorkspace(constant, allocator);
    set.m_Output = CreateAvatarOutput(constant, hasTransformHierarchy, allocator);
    if (hasTransformHierarchy)
        set.m_AvatarBindings = BindAvatarInHierarchy(bindingRoot, &constant, allocator);
    else
        set.m_AvatarBindings = BindAvatarOptimized(bindingRoot, &constant, allocator);
    // Starts the avatar root at the animator's present world placement, so evaluation does not
    // begin from the origin.
    if (set.m_Memory != nullptr)
    {
        Vector3f position;
        Quaternionf rotation;
        animatorTransform.GetPositionAndRotation(position, rotation);
        const Vector3f scale = animatorTransform.GetLossyScale();
        xform& root = set.m_Memory->m_AvatarX;
        root.t = float4(position.x, position.y, position.z, 0.0f);
        root.q = float4(rotation.x, rotation.y, rotation.z, rotation.w);
        root.s = float4(scale.x, scale.y, scale.z, 1.0f);
    }
}

void BuildControllerMemory(AnimatorEvaluationSet& set, CustomBindingRegistry& registry,
                           const kinara::ControllerConstant& controller,
                           const kinara::AnimationSet& animationSet, Transform& bindingRoot,
                           bool hasTransformHierarchy, bool allowConstantSampling,
                           kinara::memory::Allocator& allocator)
{
    using namespace kinara;
    // Checked before anything is stored, so a refused call leaves the set as the avatar part built
    // it.
    if (set.m_AvatarConstant == nullptr || set.m_Memory == nullptr || animationSet.m_ClipSet == nullptr)
        return;
    set.m_ControllerConstant = &controller;
    set.m_AnimationSet = &animationSet;
    // Bindings come first because their value layout shapes all that follows: the controller
    // memory, the workspace and the output values are created from it.
    set.m_ControllerBindings =
        hasTransformHierarchy
            ? BindControllerInHierarchy(registry, &animationSet, bindingRoot, set.m_AvatarConstant,
                                        &controller, allowConstantSampling, allocator)
            : BindControllerOptimized(registry, &animationSet, bindingRoot, set.m_AvatarConstant, &controller,
                                      allowConstantSampling, allocator);
    if (set.m_ControllerBindings == nullptr || set.m_ControllerBindings->m_ValueLayout == nullptr)
        return;
    const ValueArrayConstant& values = *set.m_ControllerBindings->m_ValueLayout;
    const ClipSet& clips = *animationSet.m_ClipSet;
    set.m_Memory->m_ControllerMemory.Set(
        CreateControllerMemory(controller, *set.m_AvatarConstant, values, allocator));
    // Takes the flag the binding arrived at and not the allowConstantSampling request: sampling
    // may be allowed and yet some constant transform binding was kept.
    set.m_AnimationSetMemory =
        CreateAnimationSetMemory(clips, set.m_ControllerBindings->m_ConstantSampling, allocator);
    if (set.m_Workspace != nullptr)
        set.m_Workspace->m_ControllerWorkspace =
            CreateControllerWorkspace(controller, *set.m_AvatarConstant, clips, values, allocator);
    if (set.m_Output != nullptr)
        set.m_Output->m_Values = CreateValueArray(values, allocator);
    if (set.m_Input != nullptr && controller.m_LayerCount != 0)
    {
        set.m_Input->m_GotoStateInfos =
            memory::ConstructArray<GotoStateInfo>(allocator, controller.m_LayerCount);
        // The count follows the allocation. With 3 layers and a failed allocation it is 0, so a
        // loop over the requests does not reach a null array.
        set.m_Input->m_GotoStateCount =
            set.m_Input->m_GotoStateInfos != nullptr ? controller.m_LayerCount : 0;
    }
}

void CompactEvaluationSetMemory(AnimatorEvaluationSet& set, kinara::memory::Allocator& allocator)
{
    using namespace kinara;
    if (set.m_Memory == nullptr || set.m_MemorySize != 0)
        return;
    const size_t size = MeasureAvatarMemory(*set.m_Memory);
    void* block = size != 0 ? allocator.Allocate(size, 16) : nullptr;
    if (block == nullptr)
        return;
    memory::InPlaceAllocator inPlace(block, size);
    AvatarMemory* compact = CopyAvatarMemory(*set.m_Memory, inPlace);
    // The avatar memory has to lie at the very start of the block, because m_Memory is later
    // passed to Free and used as the target of a restore. On a mismatch only the new block is
    // given back and the tree stays in use.
    if (compact == nullptr || compact != block)
    {
        allocator.Deallocate(block);
        return;
    }
    // The old tree goes only after the copy has succeeded. The controller's memory is first, since
    // its pointer is read from the avatar memory destroyed next.
    DestroyControllerMemory(set.m_Memory->m_ControllerMemory.Get(), allocator);
    DestroyAvatarMemory(set.m_Memory, allocator);
    set.m_Memory = compact;
    // From here on the set counts as compacted: a second call returns at once, and a restore is
    // accepted.
    set.m_MemorySize = int32_t(size);
}

bool RestoreEvaluationSetMemory(AnimatorEvaluationSet& set, const void* block, size_t size)
{
    if (set.m_Memory == nullptr || set.m_MemorySize == 0 || block == nullptr ||
        size != size_t(set.m_MemorySize))
        return false;
    // The bytes go back as they stand and no record is rebuilt, so the block must have been
    // recorded from this same memory; the test above compares lengths only.
    std::memcpy(static_cast<void*>(set.m_Memory), block, size);
    return true;
}

void ClearEvaluationSet(AnimatorEvaluationSet& set, kinara::memory::Allocator& allocator)
{
    using namespace kinara;
    DestroyAnimationSetMemory(set.m_AnimationSetMemory, allocator);
    DestroyControllerBindings(set.m_ControllerBindings, allocator);
    DestroyAvatarBindings(set.m_AvatarBindings, allocator);
    // The controller workspace is reached through the avatar workspace, so it goes first. The
    // pointer is then nulled so that the workspace, destroyed further down, does not keep a stale
    // one.
    if (set.m_Workspace != nullptr)
    {
        DestroyControllerWorkspace(set.m_Workspace->m_ControllerWorkspace, allocator);
        set.m_Workspace->m_ControllerWorkspace = nullptr;
    }
    DestroyAvatarOutput(set.m_Output, allocator);
    DestroyAvatarInput(set.m_Input, allocator);
    if (set.m_Memory != nullptr)
    {
        // A compacted memory is one block that holds the controller's memory as well.
        if (set.m_MemorySize == 0)
        {
            DestroyControllerMemory(set.m_Memory->m_ControllerMemory.Get(), allocator);
            DestroyAvatarMemory(set.m_Memory, allocator);
        }
        else
            memory::Free(allocator, set.m_Memory);
    }
    DestroyAvatarWorkspace(set.m_Workspace, allocator);
    // Last, because the other records were created from this constant.
    if (set.m_OwnsAvatarConstant)
        DestroyAvatarConstant(set.m_AvatarConstant, allocator);
    // Resets the pointers, the size and the ownership flag together. Without it a second clear
    // would destroy the same records again.
    set = AnimatorEvaluationSet();
}
