/*
 * Presents another controller's constant with an animation set built from a partly replaced clip
 * list. Each query first resolves the underlying controller, and an unresolved or circular one
 * yields empty results. The set is built on first request and dropped on any change, and users are
 * then told so that they fetch it again. Loading and SetController both go through Refresh, which
 * also renews the link to the controller's user list.
 */
#include "Runtime/Animation/AnimatorOverrideController.h"

#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(AnimatorOverrideController, kConcreteClass,
                                            &AnimatorOverrideController::InitializeClass, nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(AnimatorOverrideController)

AnimatorOverrideController::AnimatorOverrideController(MemoryLabel label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode), m_SetAllocator(label)
{
}

// Users are told first, while the set they were built from still exists; only then is it freed and
// the link to the controller cut.
AnimatorOverrideController::~AnimatorOverrideController()
{
    NotifyUsersOfDestruction();
    ClearAnimationSet();
    m_ControllerNode.Clear();
}

void AnimatorOverrideController::InitializeClass()
{
    // Its users were built from the set it drops: they must hear of the change as well.
    const auto refresh = [](Object* receiver, int, MessageData&)
    {
        AnimatorOverrideController* controller = static_cast<AnimatorOverrideController*>(receiver);
        // The set is only dropped here, not rebuilt, because building relinks dependency lists,
        // which must not happen inside a change message. The next GetAnimationSet builds it.
        controller->ClearAnimationSet();
        controller->NotifyUsers(kOnDidModifyAnimatorController);
    };
    RegisterEngineMessageHandler(kClassID, kOnDidModifyAnimatorController, refresh);
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMotion, refresh);
}

RuntimeAnimatorController* AnimatorOverrideController::ResolveController() const
{
    // A chain of override controllers that comes back here plays nothing (and asks nothing of
    // itself round the circle).
    RuntimeAnimatorController* controller = m_Controller.Dereference();
    // The walk only checks the chain; the result is the direct controller, so each level applies
    // its own overrides. For A naming B and B naming A, the walk from A meets A again and gives
    // null. A circle further down that never returns to this object is ended by the depth limit.
    const RuntimeAnimatorController* walk = controller;
    for (int depth = 0; walk != nullptr; ++depth)
    {
        if (walk == this || depth > kMaxOverrideDepth)
            return nullptr;
        const AnimatorOverrideController* over =
            CastResolvedObject<AnimatorOverrideController>(const_cast<RuntimeAnimatorController*>(walk));
        if (over == nullptr)
            break;
        walk = over->m_Controller.Dereference();
    }
    return controller;
}

void AnimatorOverrideController::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    Refresh();
}

// Clears the set before relinking, as it was built from the earlier controller. Users are notified
// even when nothing resolves, since they have to let go of the old set too.
void AnimatorOverrideController::Refresh()
{
    ClearAnimationSet();
    if (RuntimeAnimatorController* controller = ResolveController())
    {
        m_ControllerNode.Link(controller->GetUserList());
        UpdateDependencies();
    }
    else
        m_ControllerNode.Clear();
    NotifyUsers(kOnDidModifyAnimatorController);
}

void AnimatorOverrideController::SetController(RuntimeAnimatorController* controller)
{
    m_Controller = controller;
    Refresh();
}

const kinara::ControllerConstant* AnimatorOverrideController::GetControllerConstant()
{
    RuntimeAnimatorController* controller = ResolveController();
    return controller != nullptr ? controller->GetControllerConstant() : nullptr;
}

const kinara::AnimationSet* AnimatorOverrideController::GetAnimationSet()
{
    // While the controller does not resolve, the pointer stays null and each call tries again, so
    // a controller loaded later is picked up.
    if (m_AnimationSet == nullptr)
        BuildAnimationSet();
    return m_AnimationSet;
}

void AnimatorOverrideController::BuildAnimationSet()
{
    ClearAnimationSet();
    // Without a playable controller nothing is built, and the override list stays: it is the
    // asset's own data, and the controller may simply not be loaded yet.
    RuntimeAnimatorController* controller = ResolveController();
    const kinara::ControllerConstant* constant =
        controller != nullptr ? controller->GetControllerConstant() : nullptr;
    if (constant == nullptr)
        return;
    UpdateDependencies();
    // The clip list has one entry per clip of the controller, which keeps the clip indices in the
    // constant valid.
    m_AnimationSet = CreateAnimationSetForClips(constant, GetAnimationClips(), m_SetAllocator);
}

// The set goes back to the allocator it was built with. Resetting the pointer prevents a second
// free and makes the next GetAnimationSet build anew.
void AnimatorOverrideController::ClearAnimationSet()
{
    kinara::DestroyAnimationSet(m_AnimationSet, m_SetAllocator);
    m_AnimationSet = nullptr;
}

const std::string& AnimatorOverrideController::StringFromID(uint32_t id)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string s_None;
    RuntimeAnimatorController* controller = ResolveController();
    return controller != nullptr ? controller->StringFromID(id) : s_None;
}

// Replaces entries in place, never adding or removing any: clips [walk, run, walk] with an
// override of run by sprint become [walk, sprint, walk]. Entries are matched by instance ID, and
// the first match decides.
RuntimeAnimatorController::ClipList AnimatorOverrideController::WalkClips(bool dependencies)
{
    RuntimeAnimatorController* controller = ResolveController();
    if (controller == nullptr)
        return ClipList();
    ClipList clips = controller->GetAnimationClips();
    for (PPtr<AnimationClip>& clip : clips)
    {
        const auto found =
            std::find_if(m_Clips.begin(), m_Clips.end(),
                         [&](const AnimationClipOverride& entry)
                         { return entry.m_OriginalClip.GetInstanceID() == clip.GetInstanceID(); });
        if (found == m_Clips.end())
            continue;
        // If sprint is not loaded, the playing list keeps run, while the dependency list names
        // sprint anyway.
        if (dependencies || found->m_OverrideClip.Dereference() != nullptr)
            clip = found->m_OverrideClip;
    }
    return clips;
}

RuntimeAnimatorController::ClipList AnimatorOverrideController::GetAnimationClips()
{
    return WalkClips(false);
}

RuntimeAnimatorController::ClipList AnimatorOverrideController::GetDependencyClips()
{
    return WalkClips(true);
}
