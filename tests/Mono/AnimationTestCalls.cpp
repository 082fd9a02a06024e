// Internal calls the C# animation tests use: events added to clips (scripts cannot make event
// records), a clock that drives the animation module's frame list, and a look at states that
// the managed API does not expose (weights, layers, fades); an Animator with a humanoid rig and a
// three-layer controller, a generic one whose clip drives a script's fields, and one animator
// update.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "tests/Animator/AnimatorAssets.h"

#include "tests/Objects/ManagerTestSupport.h"
#include <cstring>

namespace
{
// The fake clock in the time manager's slot (the coroutine tests may have put one there).
FakeTimeManager& TestClock()
{
    // The cast gives null both for an empty slot and for a manager of another type, and in either
    // case a fake clock is put in the slot. Later calls find that clock again, so its time carries
    // over from call to call.
    if (auto* clock = dynamic_cast<FakeTimeManager*>(GetManagerFromTable(kTimeManagerSlot)))
        return *clock;
    FakeTimeManager* clock = CreateObjectFromCode<FakeTimeManager>(MemoryLabel::Manager);
    SetManagerInTable(kTimeManagerSlot, clock);
    return *clock;
}

// Shared lookup of the calls that look at or change one state by name. It raises an exception for
// an unknown name, so the callers can use the reference without a check.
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
    // The event is filled in field by field and then handed to the clip. The reference goes
    // through ScriptingToObject, while the clip itself goes through the Checked form.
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
    // Reading the time also installs the fake clock when the slot does not hold one yet.
    return TestClock().m_Time;
}

// The clock moves to the time, then the animation update after the scripts' Update runs.
void AnimationTestCalls_AdvanceTo(double time)
{
    // The time is absolute, not a step: advancing to 1.5 twice leaves the clock at 1.5. It is set
    // before the update so that code reading the clock during the update sees the same time as the
    // argument. Without an animation manager only the clock moves.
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
    // MonoBoolean is an integer type on the native side, so the bool is turned into exactly 1 or
    // 0.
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
    // The index comes from a script and is checked before use. The size is cast to int so that a
    // negative index is compared as signed; with an empty queue even index 0 raises, since 0 >= 0.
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
    // Allocated once and never deleted, so no destructor runs at exit and the assets are not torn
    // down after the systems they depend on.
    static std::vector<AnimatorTestAssets>* kept = new std::vector<AnimatorTestAssets>();
    return *kept;
}

// A humanoid Animator playing one state on layers with IK, without IK and with IK.
void AnimationTestCalls_PlayAnimator(MonoObject* gameObject)
{
    GameObject& target = ScriptingToObjectChecked<GameObject>(gameObject);
    AnimatorTestAssets assets;
    assets.clip = animatorassets::MotionClip("Move", false);
    // One flag per layer, in layer order: true turns IK on for layers 0 and 2, false leaves it off
    // for layer 1.
    assets.controller = animatorassets::PlayController(*assets.clip, {true, false, true});
    assets.avatar = animatorassets::HumanAvatar();
    std::string error;
    // AddComponent reports failure through a null result and the error text, which is passed on in
    // the exception. The static cast relies on the class ID asked for being that of Animator.
    Animator* animator = static_cast<Animator*>(AddComponent(target, Animator::kClassID, nullptr, error));
    if (animator == nullptr)
        RaiseVornaException("no animator: %s", error.c_str());
    animator->SetAvatar(assets.avatar.get());
    animator->SetRuntimeAnimatorController(assets.controller.get());
    // The animator was given plain pointers from get(), so the owners must outlive this function.
    // Moving them into the kept list prevents the assets from being released on return.
    AnimatorAssetsKept().push_back(std::move(assets));
}

// A generic Animator on the script's game object whose one state's clip (1 s, looping) drives
// two fields of the script: "level" from 0 to 2 and "lit" held at 1.
void AnimationTestCalls_PlayAnimatorOnFields(MonoObject* scriptObject)
{
    MonoBehaviour& script = ScriptingToObjectChecked<MonoBehaviour>(scriptObject);
    GameObject* target = script.GetGameObject();
    MonoScript* asset = script.GetScript();
    // Both are needed below: the game object receives the Animator, and the script asset's
    // instance ID goes into the bindings.
    if (target == nullptr || asset == nullptr)
        RaiseVornaException("the script has no game object or script asset");
    AnimatorTestAssets assets;
    assets.clip = animatorassets::Make<AnimationClip>("Fields");
    assets.clip->SetAnimationType(AnimationClip::kGeneric);
    // The muscle clip, its samples, the clip data and the deltas are all taken from the clip's own
    // allocator, because they are handed over to the clip and must not point at locals of this
    // function.
    kinara::memory::Allocator& a = assets.clip->GetMuscleClipAllocator();
    kinara::ClipMuscleConstant* muscle = kinara::memory::Construct<kinara::ClipMuscleConstant>(a);
    muscle->m_LoopTime = true;
    muscle->m_StopTime = 1.0f;
    // The samples are stored frame by frame with the two curves side by side: index = frame * 2 +
    // curve. Frame 0 is level 0 and lit 1, frame 1 is level 2 and lit 1; so index 2 holds level at
    // its end value.
    const float frames[] = {0.0f, 1.0f, 2.0f, 1.0f};
    float* samples = static_cast<float*>(a.Allocate(sizeof(frames), 4));
    std::memcpy(samples, frames, sizeof(frames));
    kinara::Clip* data = kinara::memory::Construct<kinara::Clip>(a);
    // The counts must agree with the array: 2 frames times 2 curves is 4 samples. At 1 sample per
    // second the second frame lies at 1 s, which equals the stop time set above.
    data->m_DenseClip.m_FrameCount = 2;
    data->m_DenseClip.m_CurveCount = 2;
    data->m_DenseClip.m_SampleRate = 1.0f;
    data->m_DenseClip.m_SampleArrayCount = 4;
    data->m_DenseClip.m_SampleArray.Set(samples);
    muscle->m_Clip.Set(data);
    kinara::ValueDelta* deltas =
        static_cast<kinara::ValueDelta*>(a.Allocate(sizeof(kinara::ValueDelta) * 2, 4));
    // Allocate returns raw memory, so each delta is constructed in place before the array is
    // attached. There is one delta per curve, and the count set below must stay at 2 with them.
    new (&deltas[0]) kinara::ValueDelta();
    new (&deltas[1]) kinara::ValueDelta();
    muscle->m_ValueArrayDeltaCount = 2;
    muscle->m_ValueArrayDelta.Set(deltas);
    AnimationClipBindingConstant bindings;
    // The bindings are added in curve order, level first and lit second, matching the order of the
    // samples within a frame. Swapping the names here would swap the values the fields receive.
    for (const char* field : {"level", "lit"})
    {
        GenericBinding binding;
        // A field is identified by the hash of its name together with the class ID and the script
        // asset, so the names must match the script's fields exactly.
        binding.attribute = kinara::NameHash(field);
        binding.classID = kMonoBehaviourClassID;
        binding.script = asset->GetInstanceID();
        bindings.genericBindings.push_back(binding);
    }
    // The muscle clip is attached only after its data, deltas and bindings are complete, and
    // before the controller is built on the clip.
    assets.clip->SetMuscleClip(muscle, 256, bindings);
    assets.controller = animatorassets::PlayController(*assets.clip);
    std::string error;
    Animator* animator = static_cast<Animator*>(AddComponent(*target, Animator::kClassID, nullptr, error));
    if (animator == nullptr)
        RaiseVornaException("no animator: %s", error.c_str());
    // No avatar is set, unlike in the humanoid case: the curves drive script fields, not a
    // skeleton.
    animator->SetRuntimeAnimatorController(assets.controller.get());
    AnimatorAssetsKept().push_back(std::move(assets));
}

// Both passes of the animators' update after the scripts' Update.
void AnimationTestCalls_AnimatorFrame(float delta)
{
    AnimatorManager* manager = GetAnimatorManager();
    if (manager == nullptr)
        RaiseVornaException("no animator manager");
    // The list is copied, so the array passed to the update stays in place even if the manager's
    // own list changes meanwhile. It is fetched again for the second pass, so that animators added
    // or removed during the first are taken into account.
    std::vector<Animator*> list = manager->GetNormalList();
    manager->UpdateAnimators(list.data(), list.size(), delta, true, false, delta);
    list = manager->GetNormalList();
    manager->UpdateAnimators(list.data(), list.size(), delta, false, true, delta);
}

// The constructor of this namespace-scope object runs during static initialization, so no explicit
// call is needed. Each string must match the namespace, class and method name of the C#
// declaration, as Mono looks internal calls up by name.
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
        {"VornaEngine.Tests.AnimationTestCalls::PlayAnimatorOnFields",
         BindInternalCall<&AnimationTestCalls_PlayAnimatorOnFields>()},
    });
} // namespace
