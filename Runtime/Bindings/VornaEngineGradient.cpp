// Native side of the managed colour gradient: each wrapper owns one native gradient (its first
// field), made by Init and freed by Cleanup on the finalizer thread. Keys cross as the managed
// key records, quantised to 8-bit channels and 16-bit times on the way in.
#include "Runtime/Core/Curves/GradientNEW.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingToObject.h"

namespace
{
constexpr MemoryLabel kManagedGradientLabel = MemoryLabel::Mono;

static_assert(sizeof(GradientNEW::ColorKey) == 20 && sizeof(GradientNEW::AlphaKey) == 8,
              "the key records cross to managed code as raw blocks");

GradientNEW& ManagedGradientOf(MonoObject* self)
{
    return *static_cast<GradientNEW*>(ScriptingHandleToRecord(self));
}

// The key class of the gradient's own assembly.
MonoClass* ManagedGradientKeyClass(MonoObject* gradient, CommonScriptingClassIndex index, const char* name)
{
    const CommonScriptingClasses* classes = GetCommonScriptingClasses();
    MonoClass* klass = classes != nullptr ? classes->Class(index) : nullptr;
    if (klass == nullptr)
        klass =
            mono_class_from_name(mono_class_get_image(mono_object_get_class(gradient)), "VornaEngine", name);
    if (klass == nullptr)
        RaiseVornaException("VornaEngine.%s is missing from the engine assembly", name);
    return klass;
}

// Logs why the keys are refused; null arrays and more than 8 keys are. Keys cross as raw
// blocks, so an array of another element layout raises.
bool AcceptGradientKeys(MonoArray* keys, const char* nullMessage, const char* kind, size_t keySize)
{
    if (keys == nullptr)
    {
        ErrorString(nullMessage);
        return false;
    }
    if (mono_array_element_size(mono_object_get_class(reinterpret_cast<MonoObject*>(keys))) !=
        static_cast<int>(keySize))
        RaiseArgumentException("the %s keys are not %d-byte key records", kind, static_cast<int>(keySize));
    const int count = GetScriptingArrayLength(keys);
    if (count > GradientNEW::kMaxKeys)
    {
        ErrorString(
            FormatString("Max number of %s keys is %d (given %d)", kind, GradientNEW::kMaxKeys, count));
        return false;
    }
    return true;
}

bool AcceptGradientColorKeys(MonoArray* keys)
{
    return AcceptGradientKeys(keys, "SetKeys: Invalid input ColorKey array", "color",
                              sizeof(GradientNEW::ColorKey));
}

bool AcceptGradientAlphaKeys(MonoArray* keys)
{
    return AcceptGradientKeys(keys, "SetKeys: Invalid input AlphaKey array", "alpha",
                              sizeof(GradientNEW::AlphaKey));
}

// A new array of the key records, checked to hold keys of the native layout.
template <class Key> MonoArray* NewGradientKeyArray(MonoClass* klass, size_t count)
{
    MonoArray* keys = NewScriptingArray(klass, count);
    if (mono_array_element_size(mono_object_get_class(reinterpret_cast<MonoObject*>(keys))) !=
        static_cast<int>(sizeof(Key)))
        RaiseVornaException("%s is not laid out as the native gradient key", mono_class_get_name(klass));
    return keys;
}

template <class Key> const Key* GradientKeysOf(MonoArray* keys)
{
    return GetScriptingArrayLength(keys) > 0
               ? static_cast<const Key*>(GetScriptingArrayElementAddress(keys, 0, sizeof(Key)))
               : nullptr;
}

void Gradient_Init(MonoObject* self)
{
    SetScriptingHandleRecord(self, NewWithLabel<GradientNEW>(kManagedGradientLabel));
}

// Reached from the finalizer thread: frees the gradient alone and never raises.
void Gradient_Cleanup(MonoObject* self)
{
    auto* gradient = static_cast<GradientNEW*>(GetScriptingHandleRecord(self));
    if (gradient == nullptr)
        return;
    SetScriptingHandleRecord(self, nullptr);
    DeleteWithLabel(gradient, kManagedGradientLabel);
}

ColorRGBAf Gradient_Evaluate(MonoObject* self, float time)
{
    const ColorRGBA32 color = ManagedGradientOf(self).Evaluate(time);
    return color.ToFloat();
}

MonoArray* Gradient_get_colorKeys(MonoObject* self)
{
    const GradientNEW& gradient = ManagedGradientOf(self);
    MonoArray* keys = NewGradientKeyArray<GradientNEW::ColorKey>(
        ManagedGradientKeyClass(self, kCommonClassGradientColorKey, "GradientColorKey"),
        gradient.m_NumColorKeys);
    for (int i = 0; i < gradient.m_NumColorKeys; ++i)
    {
        auto& key = GetScriptingArrayElement<GradientNEW::ColorKey>(keys, static_cast<size_t>(i));
        key.r = gradient.m_Keys[i].r / 255.0f;
        key.g = gradient.m_Keys[i].g / 255.0f;
        key.b = gradient.m_Keys[i].b / 255.0f;
        key.a = 1.0f;
        key.time = gradient.m_ColorTimes[i] / 65535.0f;
    }
    return keys;
}

MonoArray* Gradient_get_alphaKeys(MonoObject* self)
{
    const GradientNEW& gradient = ManagedGradientOf(self);
    MonoArray* keys = NewGradientKeyArray<GradientNEW::AlphaKey>(
        ManagedGradientKeyClass(self, kCommonClassGradientAlphaKey, "GradientAlphaKey"),
        gradient.m_NumAlphaKeys);
    for (int i = 0; i < gradient.m_NumAlphaKeys; ++i)
    {
        auto& key = GetScriptingArrayElement<GradientNEW::AlphaKey>(keys, static_cast<size_t>(i));
        key.alpha = gradient.m_Keys[i].a / 255.0f;
        key.time = gradient.m_AlphaTimes[i] / 65535.0f;
    }
    return keys;
}

void Gradient_set_colorKeys(MonoObject* self, MonoArray* keys)
{
    // The keys are checked before the gradient is looked at.
    if (AcceptGradientColorKeys(keys))
        ManagedGradientOf(self).SetColorKeys(GradientKeysOf<GradientNEW::ColorKey>(keys),
                                             GetScriptingArrayLength(keys));
}

void Gradient_set_alphaKeys(MonoObject* self, MonoArray* keys)
{
    if (AcceptGradientAlphaKeys(keys))
        ManagedGradientOf(self).SetAlphaKeys(GradientKeysOf<GradientNEW::AlphaKey>(keys),
                                             GetScriptingArrayLength(keys));
}

void Gradient_SetKeys(MonoObject* self, MonoArray* colorKeys, MonoArray* alphaKeys)
{
    if (!AcceptGradientColorKeys(colorKeys) || !AcceptGradientAlphaKeys(alphaKeys))
        return;
    ManagedGradientOf(self).SetKeys(
        GradientKeysOf<GradientNEW::ColorKey>(colorKeys), GetScriptingArrayLength(colorKeys),
        GradientKeysOf<GradientNEW::AlphaKey>(alphaKeys), GetScriptingArrayLength(alphaKeys));
}

const InternalCallBindingUnit s_GradientBindings(
    "Gradient", {
                    {"VornaEngine.Gradient::Init", BindInternalCall<&Gradient_Init>()},
                    {"VornaEngine.Gradient::Cleanup", BindInternalCall<&Gradient_Cleanup>()},
                    {"VornaEngine.Gradient::Evaluate", BindInternalCall<&Gradient_Evaluate>()},
                    {"VornaEngine.Gradient::get_colorKeys", BindInternalCall<&Gradient_get_colorKeys>()},
                    {"VornaEngine.Gradient::set_colorKeys", BindInternalCall<&Gradient_set_colorKeys>()},
                    {"VornaEngine.Gradient::get_alphaKeys", BindInternalCall<&Gradient_get_alphaKeys>()},
                    {"VornaEngine.Gradient::set_alphaKeys", BindInternalCall<&Gradient_set_alphaKeys>()},
                    {"VornaEngine.Gradient::SetKeys", BindInternalCall<&Gradient_SetKeys>()},
                });
} // namespace
