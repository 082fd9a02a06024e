#include "Runtime/Animation/AnimationModule.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/Objects/NativeClassRegistrars.h"

namespace
{
void RegisterAnimationClasses()
{
    AddNativeClassRegistrar(Motion::kClassID, &RegisterClass_Motion);
    AddNativeClassRegistrar(AnimationClip::kClassID, &RegisterClass_AnimationClip);
}
} // namespace

const EngineModuleRecord kAnimationModule = {
    "animation", kEngineModuleLegacyAnimation, {&RegisterAnimationClasses, nullptr}, nullptr};
