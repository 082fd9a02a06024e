/*
 * Connects the animation code to the engine through one record that holds two entry points, one
 * for class registration and one for installation. Installing creates the managers, the binder and
 * the interface implementations through the installer, then publishes each through a global
 * setter, so other code reaches them without knowing the concrete types. Loop hooks are filled
 * with plain functions, not with the objects made here. Where a setter is called directly, a
 * matching uninstall callback is queued beside it.
 */
#include "Runtime/Animation/AnimationModule.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/AnimationStateNetworkProvider.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/IClipStateListHandler.h"
#include "Runtime/Animation/KinaraAnimation.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Animation/LegacyBinder.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/NativeClassRegistrars.h"

namespace
{
// A clip's change refreshes its states; its destruction detaches them.
class ClipStateListHandler : public IClipStateListHandler
{
  public:
    void HandleStateList(AnimationClip* clip, AnimationStateList& states) override
    {
        AnimationState::HandleClipStateList(clip, states);
    }
};

// Passes on only pairs of class ID and registrar address; no registrar is called from here.
void RegisterAnimationClasses()
{
    AddNativeClassRegistrar(Motion::kClassID, &RegisterClass_Motion);
    AddNativeClassRegistrar(AnimationClip::kClassID, &RegisterClass_AnimationClip);
    AddNativeClassRegistrar(Animation::kClassID, &RegisterClass_Animation);
    AddNativeClassRegistrar(Avatar::kClassID, &RegisterClass_Avatar);
    AddNativeClassRegistrar(RuntimeAnimatorController::kClassID, &RegisterClass_RuntimeAnimatorController);
    AddNativeClassRegistrar(AnimatorController::kClassID, &RegisterClass_AnimatorController);
    AddNativeClassRegistrar(AnimatorOverrideController::kClassID, &RegisterClass_AnimatorOverrideController);
    AddNativeClassRegistrar(Animator::kClassID, &RegisterClass_Animator);
}

void InstallAnimationModule(ModuleInstaller& installer)
{
    LegacyAnimationManager& manager = installer.Make<LegacyAnimationManager>();
    // The global refers to an object that belongs to this installation, so uninstalling resets it
    // to null instead of leaving the old address behind.
    SetLegacyAnimationManager(&manager);
    installer.OnUninstall([] { SetLegacyAnimationManager(nullptr); });
    LegacyBinder& binder = installer.Make<LegacyBinder>();
    // The setter returns the binder that was active before. The callback captures that pointer by
    // value, because it runs long after this function's locals are gone, and puts it back. The
    // animator manager below follows the same pattern.
    LegacyBinder* previousBinder = SetLegacyBinder(&binder);
    installer.OnUninstall([previousBinder] { SetLegacyBinder(previousBinder); });
    // Both slots get the same update; the loop calls only 13, in each fixed step and after Update.
    installer.FillHook(kLegacyAnimationUnusedHook, &LegacyAnimationUpdateHook);
    installer.FillHook(kLegacyAnimationHook, &LegacyAnimationUpdateHook);
    // The cast passes the interface pointer on, so the concrete handler type stays private to this
    // namespace.
    installer.Provide(&SetClipStateListHandler,
                      static_cast<IClipStateListHandler*>(&installer.Make<ClipStateListHandler>()));
    installer.Provide(
        &SetIAnimationStateNetworkProvider,
        static_cast<IAnimationStateNetworkProvider*>(&installer.Make<AnimationStateNetworkProvider>()));
    AnimatorManager& animators = installer.Make<AnimatorManager>();
    AnimatorManager* previousAnimators = SetAnimatorManager(&animators);
    installer.OnUninstall([previousAnimators] { SetAnimatorManager(previousAnimators); });
    installer.FillHook(kAnimatorFixedStepEndHook, &AnimatorFixedOutputHook);
    installer.FillHook(kAnimatorLateAnimationHook, &AnimatorOutputHook);
    installer.FillHook(kAnimatorAnimationHook, &AnimatorEvaluateHook);
    installer.FillHook(kAnimatorFixedUpdateHook, &AnimatorFixedEvaluateHook);
    installer.Provide(&SetIAnimation, static_cast<IAnimation*>(&installer.Make<KinaraAnimation>()));
    installer.Provide(&SetAnimatorSkinnedMeshes,
                      static_cast<IAnimatorSkinnedMeshes*>(&installer.Make<AnimatorSkinnedMeshes>()));
}
} // namespace

// External linkage comes from the extern declaration in the header; without it a const object at
// namespace scope would be local to this file.
const EngineModuleRecord kAnimationModule = {
    "animation", kEngineModuleLegacyAnimation, {&RegisterAnimationClasses, nullptr}, &InstallAnimationModule};
