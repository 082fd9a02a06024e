/*
 * Keeps a controller linked to its clips on one side and its users on the other, and gathers the
 * clips' data for building an animation set. UpdateDependencies has to run again when the clip
 * list changes, as the links are made only there.
 */
#include "Runtime/Animation/RuntimeAnimatorController.h"

#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Objects/EngineMessages.h"

#include <vector>

VORNA_IMPLEMENT_OBJECT_CLASS(RuntimeAnimatorController, kAbstractClass)

RuntimeAnimatorController::RuntimeAnimatorController(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_UserList(this), m_DependencyList(this)
{
}

RuntimeAnimatorController::~RuntimeAnimatorController()
{
    // Must come before the lists are cleared, or the message would reach nobody.
    NotifyUsersOfDestruction();
    m_DependencyList.Clear();
    m_UserList.Clear();
}

void RuntimeAnimatorController::NotifyUsersOfDestruction()
{
    if (m_DestructionNotified)
        return;
    // Set before sending, so a user that triggers this again while handling the message causes no
    // second one.
    m_DestructionNotified = true;
    NotifyUsers(kOnDidModifyAnimatorController);
}

void RuntimeAnimatorController::UpdateDependencies()
{
    // Drops the links to earlier clips, which would otherwise keep notifying this controller.
    m_DependencyList.Clear();
    const ClipList clips = GetDependencyClips();
    m_DependencyList.Reserve(clips.size());
    for (const PPtr<AnimationClip>& reference : clips)
        if (AnimationClip* clip = reference.Dereference())
            clip->AddObjectUser(m_DependencyList);
}

kinara::AnimationSet* RuntimeAnimatorController::CreateAnimationSetForClips(
    const kinara::ControllerConstant* constant, const ClipList& clips, kinara::memory::Allocator& allocator)
{
    if (constant == nullptr)
        return nullptr;
    std::vector<kinara::AnimationSetClip> inputs(clips.size());
    for (size_t i = 0; i < clips.size(); ++i)
    {
        AnimationClip* clip = clips[i].Dereference();
        const kinara::ClipMuscleConstant* muscle = clip != nullptr ? clip->GetMuscleClip() : nullptr;
        // The slot stays empty rather than being removed, so indices still match the clip list:
        // with the middle of three clips missing, slots 0 and 2 are filled.
        if (muscle == nullptr)
            continue;
        const AnimationClipBindingConstant& bindings = clip->GetBindingConstant();
        // These pointers refer to the clip's own data; nothing is copied here.
        inputs[i].m_MuscleClip = muscle;
        inputs[i].m_Bindings = bindings.genericBindings.data();
        inputs[i].m_BindingCount = static_cast<uint32_t>(bindings.genericBindings.size());
        inputs[i].m_ReferenceTable = bindings.pptrCurveMapping.data();
    }
    static_assert(sizeof(PPtr<Object>) == kinara::kClipReferenceStride);
    return kinara::CreateAnimationSet(constant, inputs.data(), static_cast<uint32_t>(inputs.size()),
                                      allocator);
}
