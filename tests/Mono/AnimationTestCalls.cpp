// Internal calls the C# animation tests use: events added to clips (scripts cannot make event
// records), a clock that drives the animation module's frame list, and a look at states that
// the managed API does not expose (weights, layers, fades); an Animator with a humanoid rig and a
// three-layer controller, and one animator update.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "tests/Animator/AnimatorAssets.h"
#include "tests/Objects/ManagerTestSupport.h"

namespace
{
// The fake clock in the time manager's slot (the coroutine tests may have put one there).
FakeTimeManager& TestClock()
{
    if (auto* clock = dynamic_cast<FakeTimeManager*>(GetManagerFromTable(kTimeManagerSlot)))
        return *clock;
    FakeTimeManager* clock = CreateObjectFromCode<FakeTimeManager>(MemoryLabel::Manager);
    SetManagerInTable(kTimeManagerSlot, clock);
    return *clock;
}

AnimationState& StateOf(MonoObject* animation, MonoString* name)
{
    AnimationState* state =
        ScriptingToObjectChecked<Animation>(animation).GetState(ScriptingStringArgumentToString(name));
    if (state == nullptr)
        RaiseVornaException("no state %s", ScriptingStringArgumentToString(name).c_str());
    return *state;
}

void AnimationTestCalls_AddEvent(MonoObject* clip, float time, MonoString* function, MonoString* data,
                                 float number, int integer, MonoObject* reference)
{
    AnimationEvent event;
    event.time = time;
    event.functionName = ScriptingStringArgumentToString(function);
    event.data = ScriptingStringArgumentToString(data);
    event.floatParameter = number;
    event.intParameter = integer;
    event.objectReferenceParameter = PPtr<Object>(ScriptingToObject<Object>(reference));
    ScriptingToObjectChecked<AnimationClip>(clip).AddEvent(event);
}

double AnimationTestCalls_Now()
{
    return TestClock().m_Time;
}

// The clock moves to the time, then the animation update after the scripts' Update runs.
void AnimationTestCalls_AdvanceTo(double time)
{
    TestClock().m_Time = time;
    if (LegacyAnimationManager* manager = GetLegacyAnimationManager())
        manager->Update(LegacyAnimationManager::kFrameList, time);
}

float AnimationTestCalls_Weight(MonoObject* animation, MonoString* name)
{
    return StateOf(animation, name).GetWeight();
}

float AnimationTestCalls_FadeTarget(MonoObject* animation, MonoString* name)
{
    return StateOf(animation, name).GetFadeTarget();
}

float AnimationTestCalls_FadeOutLength(MonoObject* animation, MonoString* name)
{
    return StateOf(animation, name).GetFadeOutLength();
}

MonoBoolean AnimationTestCalls_IsEnabled(MonoObject* animation, MonoString* name)
{
    return StateOf(animation, name).IsEnabled() ? 1 : 0;
}

float AnimationTestCalls_WrappedTime(MonoObject* animation, MonoString* name)
{
    return StateOf(animation, name).GetWrappedTime();
}

void AnimationTestCalls_SetLayer(MonoObject* animation, MonoString* name, int layer)
{
    StateOf(animation, name).SetLayer(layer);
}

int AnimationTestCalls_QueueLength(MonoObject* animation)
{
    return static_cast<int>(ScriptingToObjectChecked<Animation>(animation).GetQueue().size());
}

float AnimationTestCalls_QueuedFadeLength(MonoObject* animation, int index)
{
    const std::vector<Animation::AnimationQueueEntry>& queue =
        ScriptingToObjectChecked<Animation>(animation).GetQueue();
    if (index < 0 || index >= static_cast<int>(queue.size()))
        RaiseVornaException("no queue entry %d", index);
    return queue[index].fadeLength;
}

// The assets of the animators the tests made, kept to the end of the run.
struct AnimatorTestAssets
{
    animatorassets::Owned<AnimationClip> clip;
    animatorassets::Owned<AnimatorController> controller;
    animatorassets::Owned<Avatar> avatar;
};
std::vector<AnimatorTestAssets>& AnimatorAssetsKept()
{
    static std::vector<AnimatorTestAssets>* kept = new std::vector<AnimatorTestAssets>();
    return *kept;
}

// A humanoid Animator playing one state on layers with IK, without IK and with IK.
void AnimationTestCalls_PlayAnimator(MonoObject* gameObject)
{
    GameObject& target = ScriptingToObjectChecked<GameObject>(gameObject);
    AnimatorTestAssets assets;
    assets.clip = animatorassets::MotionClip("Move", false);
    assets.controller = animatorassets::PlayController(*assets.clip, {true, false, true});
    assets.avatar = animatorassets::HumanAvatar();
    std::string error;
    Animator* animator = static_cast<Animator*>(AddComponent(target, Animator::kClassID, nullptr, error));
    if (animator == nullptr)
        RaiseVornaException("no animator: %s", error.c_str());
    animator->SetAvatar(assets.avatar.get());
    animator->SetRuntimeAnimatorController(assets.controller.get());
    AnimatorAssetsKept().push_back(std::move(assets));
}

// Both passes of the animators' update after the scripts' Update.
void AnimationTestCalls_AnimatorFrame(float delta)
{
    AnimatorManager* manager = GetAnimatorManager();
    if (manager == nullptr)
        RaiseVornaException("no animator manager");
    std::vector<Animator*> list = manager->GetNormalList();
    manager->UpdateAnimators(list.data(), list.size(), delta, true, false, delta);
    list = manager->GetNormalList();
    manager->UpdateAnimators(list.data(), list.size(), delta, false, true, delta);
}

const InternalCallBindingUnit s_AnimationTestCalls(
    "Tests.AnimationTestCalls",
    {
        {"VornaEngine.Tests.AnimationTestCalls::AddEvent", BindInternalCall<&AnimationTestCalls_AddEvent>()},
        {"VornaEngine.Tests.AnimationTestCalls::Now", BindInternalCall<&AnimationTestCalls_Now>()},
        {"VornaEngine.Tests.AnimationTestCalls::AdvanceTo",
         BindInternalCall<&AnimationTestCalls_AdvanceTo>()},
        {"VornaEngine.Tests.AnimationTestCalls::Weight", BindInternalCall<&AnimationTestCalls_Weight>()},
        {"VornaEngine.Tests.AnimationTestCalls::FadeTarget",
         BindInternalCall<&AnimationTestCalls_FadeTarget>()},
        {"VornaEngine.Tests.AnimationTestCalls::FadeOutLength",
         BindInternalCall<&AnimationTestCalls_FadeOutLength>()},
        {"VornaEngine.Tests.AnimationTestCalls::IsEnabled",
         BindInternalCall<&AnimationTestCalls_IsEnabled>()},
        {"VornaEngine.Tests.AnimationTestCalls::WrappedTime",
         BindInternalCall<&AnimationTestCalls_WrappedTime>()},
        {"VornaEngine.Tests.AnimationTestCalls::SetLayer", BindInternalCall<&AnimationTestCalls_SetLayer>()},
        {"VornaEngine.Tests.AnimationTestCalls::QueueLength",
         BindInternalCall<&AnimationTestCalls_QueueLength>()},
        {"VornaEngine.Tests.AnimationTestCalls::QueuedFadeLength",
         BindInternalCall<&AnimationTestCalls_QueuedFadeLength>()},
        {"VornaEngine.Tests.AnimationTestCalls::PlayAnimator",
         BindInternalCall<&AnimationTestCalls_PlayAnimator>()},
        {"VornaEngine.Tests.AnimationTestCalls::AnimatorFrame",
         BindInternalCall<&AnimationTestCalls_AnimatorFrame>()},
    });
} // namespace
