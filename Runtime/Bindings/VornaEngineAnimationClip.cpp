// Native side of VornaEngine.AnimationClip, VornaEngine.AnimationEvent and the clip lookup of
// VornaEngine.AnimationInfo. A null or destroyed clip raises NullReferenceException.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Mono/ScriptingTypeRegistry.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/PPtr.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
// Gives a reference to a live clip, so the accessors below need no null test.
AnimationClip& SelfAnimationClip(MonoObject* self)
{
    return ScriptingToObjectChecked<AnimationClip>(self);
}

// Run for a wrapper that already exists: the native clip is made for self and tied to it, where
// other paths start from a native object and make the wrapper.
void AnimationClip_Internal_CreateAnimationClip(MonoObject* self)
{
    AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
    // Default values go in before the clip is bound and finished, so neither step meets unset
    // fields.
    clip->Reset();
    BindScriptingObject(EnsureNotNullReference(self), clip);
    // Comes last, when the clip has both its defaults and its wrapper; the flag marks it as made
    // by code.
    clip->FinishLoading(kFinishLoadingFromCode);
}

float AnimationClip_get_length(MonoObject* self)
{
    return SelfAnimationClip(self).GetLength();
}

// Start and stop are the two ends of one range, which the clip returns as a pair.
float AnimationClip_get_startTime(MonoObject* self)
{
    return SelfAnimationClip(self).GetRange().first;
}

float AnimationClip_get_stopTime(MonoObject* self)
{
    return SelfAnimationClip(self).GetRange().second;
}

// Scripts say frame rate where the native clip says sample rate; both accessors use the same
// value.
float AnimationClip_get_frameRate(MonoObject* self)
{
    return SelfAnimationClip(self).GetSampleRate();
}

void AnimationClip_set_frameRate(MonoObject* self, float rate)
{
    SelfAnimationClip(self).SetSampleRate(rate);
}

// Translates a managed type into what the native clip stores: a class ID, plus a script's instance
// ID when the type is a script class. A component type built into the engine is fully named by its
// class ID, and its script stays 0.
void AnimationClip_SetCurve(MonoObject* self, MonoString* path, MonoObject* type, MonoString* property,
                            MonoObject* curve)
{
    AnimationClip& clip = SelfAnimationClip(self);
    EnsureNotNullReference(type);
    ScriptingClassPtr klass = GetScriptingClassForType(GetScriptingManager().GetTypeRegistry(), type);
    const int classID = GetClassIDForManagedType(klass);
    int32_t script = 0;
    // Script classes share this one class ID, so the ID alone could not tell two of them apart.
    if (classID == kMonoBehaviourClassID)
    {
        MonoScript* found = GetScriptingManager().FindScriptForClass(klass);
        if (found == nullptr)
        {
            // Logged and not raised: the script runs on, and the clip is left without the new
            // curve.
            ErrorString("The script class couldn't be found");
            return;
        }
        script = found->GetInstanceID();
    }
    // A null record is passed on as a null curve pointer, where AddEvent raises for a missing
    // event.
    const AnimationCurve* native = static_cast<const AnimationCurve*>(GetScriptingHandleRecord(curve));
    clip.SetCurve(ScriptingStringArgumentToString(path), classID, script,
                  ScriptingStringArgumentToString(property), native);
}

void AnimationClip_INTERNAL_CALL_EnsureQuaternionContinuity(MonoObject* self)
{
    SelfAnimationClip(self).EnsureQuaternionContinuity();
}

void AnimationClip_INTERNAL_CALL_ClearCurves(MonoObject* self)
{
    SelfAnimationClip(self).ClearCurves();
}

int AnimationClip_get_wrapMode(MonoObject* self)
{
    return SelfAnimationClip(self).GetWrapMode();
}

void AnimationClip_set_wrapMode(MonoObject* self, int mode)
{
    SelfAnimationClip(self).SetWrapMode(mode);
}

// The clip is resolved before the event, so with both bad the exception is about the clip.
void AnimationClip_AddEvent(MonoObject* self, MonoObject* event)
{
    AnimationClip& clip = SelfAnimationClip(self);
    const AnimationEvent* record = static_cast<const AnimationEvent*>(GetScriptingHandleRecord(event));
    // AddEvent takes a reference, so the pointer must be tested before it is dereferenced.
    clip.AddEvent(*EnsureNotNull(record));
}

void AnimationClip_INTERNAL_get_localBounds(MonoObject* self, AABB* bounds)
{
    *EnsureNotNull(bounds) = SelfAnimationClip(self).GetBounds();
}

// The box crosses by pointer, since it is a structure; the getter above fills the caller's, this
// one reads it.
void AnimationClip_INTERNAL_set_localBounds(MonoObject* self, AABB* bounds)
{
    SelfAnimationClip(self).SetBounds(*EnsureNotNull(bounds));
}

// Reached from the finalizer thread of wrappers that own their record: frees the record alone
// and never raises.
void AnimationEvent_Destroy(MonoObject* self)
{
    if (self == nullptr)
        return;
    // Looked up on the object's actual class at each call, with no cache shared between threads.
    MonoClassField* owned = mono_class_get_field_from_name(mono_object_get_class(self), "m_Owned");
    // Starts at zero, so a class without the field counts as not owning its record and nothing is
    // freed. It also keeps the upper bytes defined if the managed field is narrower than four
    // bytes.
    int32_t ownsRecord = 0;
    if (owned != nullptr)
        mono_field_get_value(self, owned, &ownsRecord);
    auto* record = static_cast<AnimationEvent*>(GetScriptingHandleRecord(self));
    // A record that the wrapper does not own belongs to someone else and must outlive it; a null
    // one has been freed or was never set.
    if (ownsRecord == 0 || record == nullptr)
        return;
    // Cleared before the delete, so a second Destroy on the same wrapper finds null and returns
    // instead of freeing twice.
    SetScriptingHandleRecord(self, nullptr);
    delete record;
}

// Works from a bare instance ID, so there is no self to check and failure is a null result.
MonoObject* AnimationInfo_ClipInstanceToScriptingObject(int instanceID)
{
    Object* object = PPtr<Object>(instanceID).Dereference();
    // An ID may belong to any kind of object, so the class is tested before a wrapper is handed
    // out as a clip: the ID of a texture gives null, as does one that resolves to nothing.
    return object != nullptr && object->IsDerivedFrom(AnimationClip::kClassID)
               ? GetOrCreateScriptingObject(object)
               : nullptr;
}

// Pairs the managed method names with their functions at static initialization; a renamed managed
// method needs its string changed here too.
const InternalCallBindingUnit s_AnimationClipBindings(
    "AnimationClip",
    {
        {"VornaEngine.AnimationClip::Internal_CreateAnimationClip",
         BindInternalCall<&AnimationClip_Internal_CreateAnimationClip>()},
        {"VornaEngine.AnimationClip::get_length", BindInternalCall<&AnimationClip_get_length>()},
        {"VornaEngine.AnimationClip::get_startTime", BindInternalCall<&AnimationClip_get_startTime>()},
        {"VornaEngine.AnimationClip::get_stopTime", BindInternalCall<&AnimationClip_get_stopTime>()},
        {"VornaEngine.AnimationClip::get_frameRate", BindInternalCall<&AnimationClip_get_frameRate>()},
        {"VornaEngine.AnimationClip::set_frameRate", BindInternalCall<&AnimationClip_set_frameRate>()},
        {"VornaEngine.AnimationClip::SetCurve", BindInternalCall<&AnimationClip_SetCurve>()},
        {"VornaEngine.AnimationClip::INTERNAL_CALL_EnsureQuaternionContinuity",
         BindInternalCall<&AnimationClip_INTERNAL_CALL_EnsureQuaternionContinuity>()},
        {"VornaEngine.AnimationClip::INTERNAL_CALL_ClearCurves",
         BindInternalCall<&AnimationClip_INTERNAL_CALL_ClearCurves>()},
        {"VornaEngine.AnimationClip::get_wrapMode", BindInternalCall<&AnimationClip_get_wrapMode>()},
        {"VornaEngine.AnimationClip::set_wrapMode", BindInternalCall<&AnimationClip_set_wrapMode>()},
        {"VornaEngine.AnimationClip::AddEvent", BindInternalCall<&AnimationClip_AddEvent>()},
        {"VornaEngine.AnimationClip::INTERNAL_get_localBounds",
         BindInternalCall<&AnimationClip_INTERNAL_get_localBounds>()},
        {"VornaEngine.AnimationClip::INTERNAL_set_localBounds",
         BindInternalCall<&AnimationClip_INTERNAL_set_localBounds>()},
    });

// Destroy is the one event call bound here; the event's record is otherwise reached through its
// handle, as in AddEvent.
const InternalCallBindingUnit s_AnimationEventBindings("AnimationEvent",
                                                       {
                                                           {"VornaEngine.AnimationEvent::Destroy",
                                                            BindInternalCall<&AnimationEvent_Destroy>()},
                                                       });

// Kept apart from the clip's unit because the managed method is declared on AnimationInfo.
const InternalCallBindingUnit
    s_AnimationInfoBindings("AnimationInfo",
                            {
                                {"VornaEngine.AnimationInfo::ClipInstanceToScriptingObject",
                                 BindInternalCall<&AnimationInfo_ClipInstanceToScriptingObject>()},
                            });
} // namespace
