// Native side of the scripts' TouchScreenKeyboard: each managed keyboard owns one native keyboard
// object, which keeps its settings and talks to the one system keyboard.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Services/OnScreenKeyboard.h"

#include <cstdint>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <string>

namespace
{
// Keeps a native keyboard's pointer in the managed object's m_Ptr field and looks it up again on
// each call. The constructor helper fills the field, Destroy empties it and frees the keyboard,
// and the calls in between go through KeyboardOf, so an object without a keyboard reads as empty
// text, inactive and not done. Hiding the input is the one setting that needs no object.
struct KeyboardArguments
{
    // Read by position through the pointer the script side passes, so the order and the 32-bit
    // width have to match the managed struct: five fields, 20 bytes, no padding.
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

// Found by name on the object's own class, so one helper serves both script classes whose Destroy
// is bound below. The wrapper must not be null; the answer is null when the class has no such
// field.
MonoClassField* PointerField(MonoObject* wrapper)
{
    return mono_class_get_field_from_name(mono_object_get_class(wrapper), "m_Ptr");
}

// Null for a null wrapper or one whose keyboard is gone.
OnScreenKeyboard* KeyboardOf(MonoObject* wrapper)
{
    if (wrapper == nullptr)
        return nullptr;
    MonoClassField* field = PointerField(wrapper);
    // Stays null when the field is missing, which callers then treat as a keyboard that is gone.
    void* record = nullptr;
    if (field != nullptr)
        mono_field_get_value(wrapper, field, &record);
    return static_cast<OnScreenKeyboard*>(record);
}

void SetKeyboard(MonoObject* wrapper, OnScreenKeyboard* keyboard)
{
    if (MonoClassField* field = PointerField(wrapper))
    {
        // Mono copies a value-type field from the address it is given, so the pointer goes through
        // a local.
        void* record = keyboard;
        mono_field_set_value(wrapper, field, &record);
    }
}

void TouchScreenKeyboard_InternalConstructorHelper(MonoObject* self, KeyboardArguments* arguments,
                                                   MonoString* text, MonoString* placeholder)
{
    if (self == nullptr || arguments == nullptr)
        return;
    // Frees the earlier keyboard if the constructor runs again on the same object; on a first run
    // this deletes null, which does nothing.
    delete KeyboardOf(self);
    const std::string initialText = ScriptingStringArgumentToString(text);
    SetKeyboard(self, new OnScreenKeyboard(initialText.c_str(), static_cast<int>(arguments->keyboardType),
                                           arguments->autocorrection != 0, arguments->multiline != 0,
                                           arguments->secure != 0, arguments->alert != 0,
                                           ScriptingStringArgumentToString(placeholder)));
}

// Also reached from the finalizer thread: it frees the record alone and never touches the
// system keyboard.
void TouchScreenKeyboard_Destroy(MonoObject* self)
{
    if (OnScreenKeyboard* keyboard = KeyboardOf(self))
    {
        // Cleared before the delete, so a second Destroy or a later getter finds null instead of a
        // freed keyboard.
        SetKeyboard(self, nullptr);
        delete keyboard;
    }
}

MonoString* TouchScreenKeyboard_get_text(MonoObject* self)
{
    OnScreenKeyboard* keyboard = KeyboardOf(self);
    return CreateScriptingStringFromStdString(keyboard ? keyboard->GetText() : std::string());
}

// Takes no object: the setting is static and applies whichever keyboard is open.
void TouchScreenKeyboard_set_hideInput(MonoBoolean hidden)
{
    OnScreenKeyboard::SetInputHidden(hidden != 0);
}

MonoBoolean TouchScreenKeyboard_get_active(MonoObject* self)
{
    OnScreenKeyboard* keyboard = KeyboardOf(self);
    return keyboard && keyboard->IsActive();
}

void TouchScreenKeyboard_set_active(MonoObject* self, MonoBoolean active)
{
    // Without a keyboard the request is dropped quietly, with no exception.
    if (OnScreenKeyboard* keyboard = KeyboardOf(self))
        keyboard->SetActive(active != 0);
}

MonoBoolean TouchScreenKeyboard_get_done(MonoObject* self)
{
    OnScreenKeyboard* keyboard = KeyboardOf(self);
    return keyboard && keyboard->IsDone();
}

const InternalCallBindingUnit s_TouchScreenKeyboardBindings(
    "TouchScreenKeyboard",
    {
        {"VornaEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
         BindInternalCall<&TouchScreenKeyboard_InternalConstructorHelper>()},
        {"VornaEngine.TouchScreenKeyboard::Destroy", BindInternalCall<&TouchScreenKeyboard_Destroy>()},
        // The older keyboard class wraps the same record.
        {"VornaEngine.iPhoneKeyboard::Destroy", BindInternalCall<&TouchScreenKeyboard_Destroy>()},
        {"VornaEngine.TouchScreenKeyboard::get_text", BindInternalCall<&TouchScreenKeyboard_get_text>()},
        {"VornaEngine.TouchScreenKeyboard::set_hideInput",
         BindInternalCall<&TouchScreenKeyboard_set_hideInput>()},
        {"VornaEngine.TouchScreenKeyboard::get_active", BindInternalCall<&TouchScreenKeyboard_get_active>()},
        {"VornaEngine.TouchScreenKeyboard::set_active", BindInternalCall<&TouchScreenKeyboard_set_active>()},
        {"VornaEngine.TouchScreenKeyboard::get_done", BindInternalCall<&TouchScreenKeyboard_get_done>()},
    });
} // namespace
