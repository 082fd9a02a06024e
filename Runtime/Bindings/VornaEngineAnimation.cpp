// Native side of VornaEngine.Animation and VornaEngine.AnimationState. A null or destroyed
// component raises NullReferenceException; a state handle whose state was deleted raises
// NullReferenceException "GetRef". States cross as one managed handle per state.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"

namespace
{
// The one way from a managed component to the native one in these bindings. It returns a
// reference, so the callers below use the result without a null test.
Animation& SelfAnimation(MonoObject* self)
{
    return ScriptingToObjectChecked<Animation>(self);
}

// The handle stores an untyped record pointer, and the cast back is not checked: self must be a
// managed AnimationState, whose handle StateToScripting fills with exactly this type.
AnimationState& SelfAnimationState(MonoObject* self)
{
    return *static_cast<AnimationState*>(ScriptingHandleToRecord(self));
}

// The state's one managed handle, made on first use; null for null.
MonoObject* StateToScripting(AnimationState* state)
{
    // Tested before the class lookup, so a lookup that found no state gives null even when the
    // engine assembly lacks the class.
    if (state == nullptr)
        return nullptr;
    const CommonScriptingClasses* common = GetCommonScriptingClasses();
    ScriptingClassPtr klass = common != nullptr ? common->Class(kCommonClassAnimationState) : nullptr;
    if (klass == nullptr)
        RaiseVornaException("VornaEngine.AnimationState is missing from the engine assembly");
    // The handle is kept in the state itself, so a script that gets one state by name and again by
    // index holds the same managed object.
    return GetOrCreateHandleWrapper(state, state->GetManagedHandle(), klass);
}

MonoObject* Animation_get_clip(MonoObject* self)
{
    return GetOrCreateScriptingObject(SelfAnimation(self).GetClip());
}

// The conversion is the unchecked one: a null argument reaches SetClip as a null clip, where
// AddClip and RemoveClip raise.
void Animation_set_clip(MonoObject* self, MonoObject* clip)
{
    SelfAnimation(self).SetClip(ScriptingToObject<AnimationClip>(clip));
}

// Booleans cross as MonoBoolean, an integer type: the getters here return exactly 1 or 0, and the
// setters take any non-zero value as true.
MonoBoolean Animation_get_playAutomatically(MonoObject* self)
{
    return SelfAnimation(self).GetPlayAutomatically() ? 1 : 0;
}

void Animation_set_playAutomatically(MonoObject* self, MonoBoolean value)
{
    SelfAnimation(self).SetPlayAutomatically(value != 0);
}

// The mode crosses as a plain integer in both directions, with no translation between managed and
// native values here.
int Animation_get_wrapMode(MonoObject* self)
{
    return SelfAnimation(self).GetWrapMode();
}

void Animation_set_wrapMode(MonoObject* self, int mode)
{
    SelfAnimation(self).SetWrapMode(mode);
}

// Stops without naming a state; the variant for a single name is Internal_StopByName.
void Animation_INTERNAL_CALL_Stop(MonoObject* self)
{
    SelfAnimation(self).Stop();
}

// Same native method name as the call above, chosen by the string argument that the managed name
// is converted to.
void Animation_Internal_StopByName(MonoObject* self, MonoString* name)
{
    SelfAnimation(self).Stop(ScriptingStringArgumentToString(name));
}

void Animation_Internal_RewindByName(MonoObject* self, MonoString* name)
{
    SelfAnimation(self).Rewind(ScriptingStringArgumentToString(name));
}

void Animation_INTERNAL_CALL_Rewind(MonoObject* self)
{
    SelfAnimation(self).Rewind();
}

// Forwards at once, so the sampling is done before the script's next statement runs.
void Animation_INTERNAL_CALL_Sample(MonoObject* self)
{
    SelfAnimation(self).Sample();
}

// Asks about the component as a whole; IsPlaying below asks about one name.
MonoBoolean Animation_get_isPlaying(MonoObject* self)
{
    return SelfAnimation(self).IsPlaying() ? 1 : 0;
}

MonoBoolean Animation_IsPlaying(MonoObject* self, MonoString* name)
{
    return SelfAnimation(self).IsPlaying(ScriptingStringArgumentToString(name)) ? 1 : 0;
}

// The native result goes back to the script as 1 or 0, so a failed start is reported by value;
// CrossFade and Blend report nothing.
MonoBoolean Animation_Play(MonoObject* self, MonoString* name, int mode)
{
    return SelfAnimation(self).Play(ScriptingStringArgumentToString(name), mode) ? 1 : 0;
}

// The fade length and mode go on as given. A script that needs the state of the faded clip uses
// CrossFadeQueued, which returns one.
void Animation_CrossFade(MonoObject* self, MonoString* name, float fadeLength, int mode)
{
    SelfAnimation(self).CrossFade(ScriptingStringArgumentToString(name), fadeLength, mode);
}

void Animation_Blend(MonoObject* self, MonoString* name, float targetWeight, float fadeLength)
{
    SelfAnimation(self).Blend(ScriptingStringArgumentToString(name), targetWeight, fadeLength);
}

// Returns the state that the component made or chose for the queued clip, or null if it gave none,
// so that the script can adjust it.
MonoObject* Animation_CrossFadeQueued(MonoObject* self, MonoString* name, float fadeLength, int queue,
                                      int mode)
{
    // Resolved in a statement of its own, so a bad component raises before the name is converted.
    Animation& animation = SelfAnimation(self);
    return StateToScripting(
        animation.CrossFadeQueued(ScriptingStringArgumentToString(name), fadeLength, queue, mode));
}

MonoObject* Animation_PlayQueued(MonoObject* self, MonoString* name, int queue, int mode)
{
    Animation& animation = SelfAnimation(self);
    return StateToScripting(animation.PlayQueued(ScriptingStringArgumentToString(name), queue, mode));
}

// The component is resolved first, then the clip, then the name. AddClip runs after all three, so
// an exception from any of them leaves the component as it was.
void Animation_AddClip(MonoObject* self, MonoObject* clip, MonoString* name, int firstFrame, int lastFrame,
                       MonoBoolean addLoopFrame)
{
    Animation& animation = SelfAnimation(self);
    AnimationClip& resolved = ScriptingToObjectChecked<AnimationClip>(clip);
    animation.AddClip(resolved, ScriptingStringArgumentToString(name), firstFrame, lastFrame,
                      addLoopFrame != 0);
}

// Takes the clip object itself and insists on a live one, as there is nothing to remove for null.
void Animation_RemoveClip(MonoObject* self, MonoObject* clip)
{
    Animation& animation = SelfAnimation(self);
    animation.RemoveClip(ScriptingToObjectChecked<AnimationClip>(clip));
}

// The binding table identifies a call by class and method name without parameter types, so the
// overload that takes a name needs this distinct one.
void Animation_RemoveClip2(MonoObject* self, MonoString* name)
{
    SelfAnimation(self).RemoveClip(ScriptingStringArgumentToString(name));
}

// Counts clips, not states: a loop over GetStateAtIndex must take its limit from GetStateCount.
int Animation_GetClipCount(MonoObject* self)
{
    return SelfAnimation(self).GetClipCount();
}

MonoBoolean Animation_PlayDefaultAnimation(MonoObject* self, int mode)
{
    return SelfAnimation(self).PlayDefaultAnimation(mode) ? 1 : 0;
}

void Animation_INTERNAL_CALL_SyncLayer(MonoObject* self, int layer)
{
    SelfAnimation(self).SyncLayer(layer);
}

// A null from the component goes to the script as null, so an unknown name can be tested for;
// GetStateAtIndex raises in the same case.
MonoObject* Animation_GetState(MonoObject* self, MonoString* name)
{
    return StateToScripting(SelfAnimation(self).GetState(ScriptingStringArgumentToString(name)));
}

MonoObject* Animation_GetStateAtIndex(MonoObject* self, int index)
{
    AnimationState* state = SelfAnimation(self).GetStateAtIndex(index);
    // StateToScripting would turn a missing state into a quiet null, so the index error has to be
    // raised before it.
    if (state == nullptr)
        RaiseVornaException("Animation State out of bounds!");
    return StateToScripting(state);
}

int Animation_GetStateCount(MonoObject* self)
{
    return SelfAnimation(self).GetStateCount();
}

MonoBoolean Animation_get_animatePhysics(MonoObject* self)
{
    return SelfAnimation(self).GetAnimatePhysics() ? 1 : 0;
}

void Animation_set_animatePhysics(MonoObject* self, MonoBoolean value)
{
    SelfAnimation(self).SetAnimatePhysics(value != 0);
}

// Not a flag of its own but a view of the culling type: true for kCullingBasedOnRenderers, false
// for any other value.
MonoBoolean Animation_get_animateOnlyIfVisible(MonoObject* self)
{
    return SelfAnimation(self).GetCullingType() == kCullingBasedOnRenderers ? 1 : 0;
}

// Writes the same setting as set_cullingType, so the later of the two calls wins. False selects
// kCullingAlwaysAnimate whatever the type was before; reading false and writing it back can
// therefore change a type that is neither of the two.
void Animation_set_animateOnlyIfVisible(MonoObject* self, MonoBoolean value)
{
    SelfAnimation(self).SetCullingType(value != 0 ? kCullingBasedOnRenderers : kCullingAlwaysAnimate);
}

int Animation_get_cullingType(MonoObject* self)
{
    return SelfAnimation(self).GetCullingType();
}

void Animation_set_cullingType(MonoObject* self, int type)
{
    SelfAnimation(self).SetCullingType(type);
}

// The component keeps no bounds: they read as zero and writing them changes nothing.
void Animation_INTERNAL_get_localBounds(MonoObject* self, AABB* bounds)
{
    // Called for its check alone: a null or destroyed component must raise here as in the other
    // accessors, although nothing is read from it.
    SelfAnimation(self);
    *EnsureNotNull(bounds) = AABB();
}

// The box is left unnamed because it is never read, so not even a null pointer matters here.
void Animation_INTERNAL_set_localBounds(MonoObject* self, AABB*)
{
    SelfAnimation(self);
}

// Acts on the state directly, without going through the component that owns it.
void AnimationState_set_speed(MonoObject* self, float speed)
{
    SelfAnimationState(self).SetSpeed(speed);
}

// The clip comes back as its ordinary object wrapper, not as a handle like the state's.
MonoObject* AnimationState_get_clip(MonoObject* self)
{
    return GetOrCreateScriptingObject(SelfAnimationState(self).GetClip());
}

// Nothing else refers to this object, which is private to the file: its constructor, run at static
// initialization, does the work. Each name must match the managed method's full name to the
// letter, and a new binding function is unreachable from scripts until it has an entry here.
const InternalCallBindingUnit s_AnimationBindings(
    "Animation",
    {
        {"VornaEngine.Animation::get_clip", BindInternalCall<&Animation_get_clip>()},
        {"VornaEngine.Animation::set_clip", BindInternalCall<&Animation_set_clip>()},
        {"VornaEngine.Animation::get_playAutomatically",
         BindInternalCall<&Animation_get_playAutomatically>()},
        {"VornaEngine.Animation::set_playAutomatically",
         BindInternalCall<&Animation_set_playAutomatically>()},
        {"VornaEngine.Animation::get_wrapMode", BindInternalCall<&Animation_get_wrapMode>()},
        {"VornaEngine.Animation::set_wrapMode", BindInternalCall<&Animation_set_wrapMode>()},
        {"VornaEngine.Animation::INTERNAL_CALL_Stop", BindInternalCall<&Animation_INTERNAL_CALL_Stop>()},
        {"VornaEngine.Animation::Internal_StopByName", BindInternalCall<&Animation_Internal_StopByName>()},
        {"VornaEngine.Animation::Internal_RewindByName",
         BindInternalCall<&Animation_Internal_RewindByName>()},
        {"VornaEngine.Animation::INTERNAL_CALL_Rewind", BindInternalCall<&Animation_INTERNAL_CALL_Rewind>()},
        {"VornaEngine.Animation::INTERNAL_CALL_Sample", BindInternalCall<&Animation_INTERNAL_CALL_Sample>()},
        {"VornaEngine.Animation::get_isPlaying", BindInternalCall<&Animation_get_isPlaying>()},
        {"VornaEngine.Animation::IsPlaying", BindInternalCall<&Animation_IsPlaying>()},
        {"VornaEngine.Animation::Play", BindInternalCall<&Animation_Play>()},
        {"VornaEngine.Animation::CrossFade", BindInternalCall<&Animation_CrossFade>()},
        {"VornaEngine.Animation::Blend", BindInternalCall<&Animation_Blend>()},
        {"VornaEngine.Animation::CrossFadeQueued", BindInternalCall<&Animation_CrossFadeQueued>()},
        {"VornaEngine.Animation::PlayQueued", BindInternalCall<&Animation_PlayQueued>()},
        {"VornaEngine.Animation::AddClip", BindInternalCall<&Animation_AddClip>()},
        {"VornaEngine.Animation::RemoveClip", BindInternalCall<&Animation_RemoveClip>()},
        {"VornaEngine.Animation::RemoveClip2", BindInternalCall<&Animation_RemoveClip2>()},
        {"VornaEngine.Animation::GetClipCount", BindInternalCall<&Animation_GetClipCount>()},
        {"VornaEngine.Animation::PlayDefaultAnimation", BindInternalCall<&Animation_PlayDefaultAnimation>()},
        {"VornaEngine.Animation::INTERNAL_CALL_SyncLayer",
         BindInternalCall<&Animation_INTERNAL_CALL_SyncLayer>()},
        {"VornaEngine.Animation::GetState", BindInternalCall<&Animation_GetState>()},
        {"VornaEngine.Animation::GetStateAtIndex", BindInternalCall<&Animation_GetStateAtIndex>()},
        {"VornaEngine.Animation::GetStateCount", BindInternalCall<&Animation_GetStateCount>()},
        {"VornaEngine.Animation::get_animatePhysics", BindInternalCall<&Animation_get_animatePhysics>()},
        {"VornaEngine.Animation::set_animatePhysics", BindInternalCall<&Animation_set_animatePhysics>()},
        {"VornaEngine.Animation::get_animateOnlyIfVisible",
         BindInternalCall<&Animation_get_animateOnlyIfVisible>()},
        {"VornaEngine.Animation::set_animateOnlyIfVisible",
         BindInternalCall<&Animation_set_animateOnlyIfVisible>()},
        {"VornaEngine.Animation::get_cullingType", BindInternalCall<&Animation_get_cullingType>()},
        {"VornaEngine.Animation::set_cullingType", BindInternalCall<&Animation_set_cullingType>()},
        {"VornaEngine.Animation::INTERNAL_get_localBounds",
         BindInternalCall<&Animation_INTERNAL_get_localBounds>()},
        {"VornaEngine.Animation::INTERNAL_set_localBounds",
         BindInternalCall<&Animation_INTERNAL_set_localBounds>()},
    });

// A separate unit because the calls belong to another managed class; the rules for the names are
// the same.
const InternalCallBindingUnit s_AnimationStateBindings(
    "AnimationState",
    {
        {"VornaEngine.AnimationState::set_speed", BindInternalCall<&AnimationState_set_speed>()},
        {"VornaEngine.AnimationState::get_clip", BindInternalCall<&AnimationState_get_clip>()},
    });
} // namespace
