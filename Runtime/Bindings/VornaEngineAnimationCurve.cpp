// Native side of the managed float curve: each wrapper owns one native curve (its first field),
// made by Init and freed by Cleanup on the finalizer thread. A wrapper without a curve raises
// NullReferenceException "GetRef"; a bad key index raises IndexOutOfRangeException naming the call.
#include "Runtime/Core/Curves/AnimationCurveEditing.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Init allocates and Cleanup frees under this one label; the two must stay in step, or memory
// would be handed back under a label it was not taken from.
constexpr MemoryLabel kManagedCurveLabel = MemoryLabel::Animation;

// Uses the raising lookup, so the dereference is reached only with a curve present. Cleanup calls
// GetScriptingHandleRecord instead because it has to accept an empty wrapper.
AnimationCurve& ManagedCurveOf(MonoObject* self)
{
    return *static_cast<AnimationCurve*>(ScriptingHandleToRecord(self));
}

void CheckManagedCurveIndex(const AnimationCurve& curve, int index, const char* call)
{
    // With three keys, indices 0 to 2 pass while -1 and 3 raise; an empty curve refuses every
    // index.
    if (index < 0 || index >= curve.GetKeyCount())
        RaiseIndexOutOfRangeException("%s", call);
}

// The key class of the curve's own assembly.
MonoClass* ManagedKeyframeClass(MonoObject* curve)
{
    // The shared class table is tried first; a missing table or an empty slot falls back to a
    // lookup by name in the image that holds the curve's class.
    const CommonScriptingClasses* classes = GetCommonScriptingClasses();
    MonoClass* klass = classes != nullptr ? classes->Class(kCommonClassKeyframe) : nullptr;
    if (klass == nullptr)
        klass = mono_class_from_name(mono_class_get_image(mono_object_get_class(curve)), "VornaEngine",
                                     "Keyframe");
    if (klass == nullptr)
        RaiseVornaException("VornaEngine.Keyframe is missing from the engine assembly");
    return klass;
}

// Keys cross as raw blocks: an array of another element layout is refused.
void CheckManagedKeyArray(MonoArray* keys)
{
    if (keys != nullptr && mono_array_element_size(mono_object_get_class(
                               reinterpret_cast<MonoObject*>(keys))) != static_cast<int>(sizeof(Keyframe)))
        RaiseArgumentException("the keys are not %d-byte Keyframe records",
                               static_cast<int>(sizeof(Keyframe)));
}

// Replaces the whole key list by a block copy followed by a sort on time, so scripts may pass keys
// in any order. Keys with equal times are all kept, but std::sort is not stable, so their order
// among themselves is not guaranteed.
void SetManagedCurveKeys(AnimationCurve& curve, MonoArray* keys)
{
    // Checked before the resize, so a refused array leaves the curve's present keys untouched.
    CheckManagedKeyArray(keys);
    const int count = GetScriptingArrayLength(keys);
    // The new elements hold no meaningful values until the copy below fills them, so nothing may
    // read the keys in between.
    curve.m_Curve.resize_uninitialized(static_cast<size_t>(count));
    if (count > 0)
        std::memcpy(curve.m_Curve.data(), GetScriptingArrayElementAddress(keys, 0, sizeof(Keyframe)),
                    static_cast<size_t>(count) * sizeof(Keyframe));
    // Times that are not numbers sort last, so the order stays strict and weak.
    std::sort(curve.m_Curve.begin(), curve.m_Curve.end(),
              [](const Keyframe& a, const Keyframe& b)
              { return a.time < b.time || (!std::isnan(a.time) && std::isnan(b.time)); });
    // The keys were written directly into m_Curve, behind the curve's back, so anything it cached
    // from the old keys has to be dropped by hand.
    curve.InvalidateCache();
}

// Gives the wrapper its native curve; null keys leave that curve as its constructor made it.
void AnimationCurve_Init(MonoObject* self, MonoArray* keys)
{
    auto* curve = NewWithLabel<AnimationCurve>(kManagedCurveLabel);
    // Stored before the keys are copied: if the key array is refused with an exception, the
    // wrapper already owns the curve and Cleanup can still free it.
    SetScriptingHandleRecord(self, curve);
    if (keys != nullptr)
        SetManagedCurveKeys(*curve, keys);
}

// Reached from the finalizer thread: frees the curve alone and never raises.
void AnimationCurve_Cleanup(MonoObject* self)
{
    auto* curve = static_cast<AnimationCurve*>(GetScriptingHandleRecord(self));
    if (curve == nullptr)
        return;
    // Cleared before the delete, so the wrapper does not keep a pointer to freed memory and a
    // second Cleanup returns early.
    SetScriptingHandleRecord(self, nullptr);
    DeleteWithLabel(curve, kManagedCurveLabel);
}

float AnimationCurve_Evaluate(MonoObject* self, float time)
{
    return ManagedCurveOf(self).Evaluate(time);
}

// Only a time and a value arrive, so the tangents are left to AddKeySmooth;
// AnimationCurve_AddKey_Internal inserts a complete key as the script filled it in.
int AnimationCurve_AddKey(MonoObject* self, float time, float value)
{
    return AddKeySmooth(ManagedCurveOf(self), time, value);
}

int AnimationCurve_AddKey_Internal(MonoObject* curve, Keyframe* key)
{
    return ManagedCurveOf(curve).AddKey(*EnsureNotNull(key));
}

int AnimationCurve_MoveKey(MonoObject* self, int index, Keyframe* key)
{
    AnimationCurve& curve = ManagedCurveOf(self);
    // The index is tested before the key pointer, so a call with both wrong reports the index.
    CheckManagedCurveIndex(curve, index, "MoveKey");
    return MoveKey(curve, index, *EnsureNotNull(key));
}

void AnimationCurve_RemoveKey(MonoObject* self, int index)
{
    AnimationCurve& curve = ManagedCurveOf(self);
    CheckManagedCurveIndex(curve, index, "RemoveKey");
    // The range is given as first and one past last: removing key 2 passes 2 and 3.
    curve.RemoveKeys(index, index + 1);
}

int AnimationCurve_get_length(MonoObject* self)
{
    return ManagedCurveOf(self).GetKeyCount();
}

void AnimationCurve_SetKeys(MonoObject* self, MonoArray* keys)
{
    SetManagedCurveKeys(ManagedCurveOf(self), keys);
}

// Returns the key by value, so a script that edits the result changes the curve only by handing
// the key back, for instance through MoveKey.
Keyframe AnimationCurve_GetKey_Internal(MonoObject* self, int index)
{
    const AnimationCurve& curve = ManagedCurveOf(self);
    CheckManagedCurveIndex(curve, index, "GetKey");
    return curve.GetKey(index);
}

// Builds a new managed array holding a copy of the keys; later changes to either side do not show
// in the other.
MonoArray* AnimationCurve_GetKeys(MonoObject* self)
{
    const AnimationCurve& curve = ManagedCurveOf(self);
    const size_t count = static_cast<size_t>(curve.GetKeyCount());
    MonoArray* keys = NewScriptingArray(ManagedKeyframeClass(self), count);
    // The array was made from the managed key class, so this confirms that its element size equals
    // the native record before raw bytes are written into it.
    CheckManagedKeyArray(keys);
    // An empty curve yields an array of length zero and skips the copy, as there is no first
    // element to address.
    if (count > 0)
        std::memcpy(GetScriptingArrayElementAddress(keys, 0, sizeof(Keyframe)), curve.m_Curve.data(),
                    count * sizeof(Keyframe));
    return keys;
}

void AnimationCurve_SmoothTangents(MonoObject* self, int index, float weight)
{
    AnimationCurve& curve = ManagedCurveOf(self);
    CheckManagedCurveIndex(curve, index, "SmoothTangents");
    SmoothTangents(curve, index, weight);
}

int AnimationCurve_get_preWrapMode(MonoObject* self)
{
    return ManagedCurveOf(self).GetPreInfinity();
}

// The mode goes to the curve as a plain integer; no range check or translation happens at this
// level, and the same holds for the post-wrap setter.
void AnimationCurve_set_preWrapMode(MonoObject* self, int mode)
{
    ManagedCurveOf(self).SetPreInfinity(mode);
}

int AnimationCurve_get_postWrapMode(MonoObject* self)
{
    return ManagedCurveOf(self).GetPostInfinity();
}

void AnimationCurve_set_postWrapMode(MonoObject* self, int mode)
{
    ManagedCurveOf(self).SetPostInfinity(mode);
}

// Each string has to match the managed declaration exactly. The two INTERNAL_CALL_ entries are the
// ones that take a Keyframe by pointer.
const InternalCallBindingUnit s_AnimationCurveBindings(
    "AnimationCurve",
    {
        {"VornaEngine.AnimationCurve::Cleanup", BindInternalCall<&AnimationCurve_Cleanup>()},
        {"VornaEngine.AnimationCurve::Evaluate", BindInternalCall<&AnimationCurve_Evaluate>()},
        {"VornaEngine.AnimationCurve::AddKey", BindInternalCall<&AnimationCurve_AddKey>()},
        {"VornaEngine.AnimationCurve::INTERNAL_CALL_AddKey_Internal",
         BindInternalCall<&AnimationCurve_AddKey_Internal>()},
        {"VornaEngine.AnimationCurve::INTERNAL_CALL_MoveKey", BindInternalCall<&AnimationCurve_MoveKey>()},
        {"VornaEngine.AnimationCurve::RemoveKey", BindInternalCall<&AnimationCurve_RemoveKey>()},
        {"VornaEngine.AnimationCurve::get_length", BindInternalCall<&AnimationCurve_get_length>()},
        {"VornaEngine.AnimationCurve::SetKeys", BindInternalCall<&AnimationCurve_SetKeys>()},
        {"VornaEngine.AnimationCurve::GetKey_Internal", BindInternalCall<&AnimationCurve_GetKey_Internal>()},
        {"VornaEngine.AnimationCurve::GetKeys", BindInternalCall<&AnimationCurve_GetKeys>()},
        {"VornaEngine.AnimationCurve::SmoothTangents", BindInternalCall<&AnimationCurve_SmoothTangents>()},
        {"VornaEngine.AnimationCurve::get_preWrapMode", BindInternalCall<&AnimationCurve_get_preWrapMode>()},
        {"VornaEngine.AnimationCurve::set_preWrapMode", BindInternalCall<&AnimationCurve_set_preWrapMode>()},
        {"VornaEngine.AnimationCurve::get_postWrapMode",
         BindInternalCall<&AnimationCurve_get_postWrapMode>()},
        {"VornaEngine.AnimationCurve::set_postWrapMode",
         BindInternalCall<&AnimationCurve_set_postWrapMode>()},
        {"VornaEngine.AnimationCurve::Init", BindInternalCall<&AnimationCurve_Init>()},
    });
} // namespace
