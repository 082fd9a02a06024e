// Native side of the managed Event: each event is a handle (its first field) on a native event
// record. Records made by Init and InitCopy belong to their event and are freed by Cleanup, which
// the finalizer thread calls (the engine allocator takes frees from any thread); an event made
// from a pointer does not own its record and never calls Cleanup. An event without a record
// raises NullReferenceException "GetRef".
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Services/InputEvent.h"
#include "Runtime/Services/InputEventQueue.h"

namespace
{
// Init and InitCopy allocate with this label and Cleanup frees with it, so the three must keep
// using the same one.
constexpr MemoryLabel kEventRecordLabel = MemoryLabel::Input;

// Returns the record itself, not a copy, so the setters below write straight into it. For an event
// made by InitPtr that means writing into the record its pointer named. The cast from void* checks
// nothing: the handle must hold an InputEvent.
InputEvent& EventOf(MonoObject* self)
{
    return *static_cast<InputEvent*>(ScriptingHandleToRecord(self));
}

// Replaces the handle without looking at the old one, so it belongs on an event that owns no
// record yet.
void Event_Init(MonoObject* self)
{
    SetScriptingHandleRecord(self, NewWithLabel<InputEvent>(kEventRecordLabel));
}

// Reached from the finalizer thread: frees the record alone and never raises.
void Event_Cleanup(MonoObject* self)
{
    // Reads the handle without EventOf, which would raise on an event that has no record.
    auto* record = static_cast<InputEvent*>(GetScriptingHandleRecord(self));
    if (record == nullptr)
        return;
    // The handle is cleared before the record is freed, so a second Cleanup finds null and returns
    // instead of freeing twice.
    SetScriptingHandleRecord(self, nullptr);
    DeleteWithLabel(record, kEventRecordLabel);
}

void Event_InitCopy(MonoObject* self, MonoObject* other)
{
    // The source is resolved before anything is allocated. If the other event has no record, this
    // raises with self unchanged and nothing to free.
    const InputEvent& source = EventOf(other);
    SetScriptingHandleRecord(self, NewWithLabel<InputEvent>(kEventRecordLabel, source));
}

// Stores the pointer as given, null included. A null only shows at the next access, when EventOf
// raises.
void Event_InitPtr(MonoObject* self, void* record)
{
    SetScriptingHandleRecord(self, record);
}

// The type as stored in the record, without the GUI state's view that get_type applies.
int Event_get_rawType(MonoObject* self)
{
    return (int)EventOf(self).type;
}

// Lets the GUI state decide which type the event has at this moment, so the answer can differ from
// the raw type. Without a GUI state it is the raw type.
int Event_get_type(MonoObject* self)
{
    const InputEvent& event = EventOf(self);
    const GUIState* state = GetGUIState();
    return (int)(state != nullptr ? GetEventType(*state, event) : event.type);
}

// Writes the raw type with no range check; -1 is stored as 0xFFFFFFFF and converts back to -1 in
// get_rawType.
void Event_set_type(MonoObject* self, int type)
{
    EventOf(self).type = (uint32_t)type;
}

// As get_type, but the GUI state answers for one control, so the same event can have different
// types for two control IDs.
int Event_GetTypeForControl(MonoObject* self, int controlID)
{
    const InputEvent& event = EventOf(self);
    const GUIState* state = GetGUIState();
    return (int)(state != nullptr ? GetEventTypeForControl(*state, event, controlID) : event.type);
}

// The vector arrives by address, so the pointer is checked before it is read.
void Event_SetMousePosition(MonoObject* self, const Vector2f* value)
{
    EventOf(self).mousePosition = *EnsureNotNull(value);
}

void Event_SetMouseDelta(MonoObject* self, const Vector2f* value)
{
    EventOf(self).delta = *EnsureNotNull(value);
}

void Event_GetMousePosition(MonoObject* self, Vector2f* value)
{
    *EnsureNotNull(value) = EventOf(self).mousePosition;
}

void Event_GetMouseDelta(MonoObject* self, Vector2f* value)
{
    *EnsureNotNull(value) = EventOf(self).delta;
}

int Event_get_button(MonoObject* self)
{
    return EventOf(self).button;
}

void Event_set_button(MonoObject* self, int value)
{
    EventOf(self).button = value;
}

int Event_get_modifiers(MonoObject* self)
{
    return EventOf(self).modifiers;
}

void Event_set_modifiers(MonoObject* self, int value)
{
    EventOf(self).modifiers = value;
}

float Event_get_pressure(MonoObject* self)
{
    return EventOf(self).pressure;
}

void Event_set_pressure(MonoObject* self, float value)
{
    EventOf(self).pressure = value;
}

int Event_get_clickCount(MonoObject* self)
{
    return EventOf(self).clickCount;
}

void Event_set_clickCount(MonoObject* self, int value)
{
    EventOf(self).clickCount = value;
}

// Holds one UTF-16 unit, the size of a managed char. A character beyond U+FFFF needs two units and
// does not fit in one event.
uint16_t Event_get_character(MonoObject* self)
{
    return EventOf(self).character;
}

void Event_set_character(MonoObject* self, uint16_t value)
{
    EventOf(self).character = value;
}

MonoString* Event_get_commandName(MonoObject* self)
{
    const char* name = EventOf(self).GetCommandName();
    // A null name becomes "" because the parameter is a std::string, which must not be built from
    // a null pointer.
    return CreateScriptingStringFromStdString(name != nullptr ? name : "");
}

void Event_set_commandName(MonoObject* self, MonoString* value)
{
    InputEvent& event = EventOf(self);
    // The characters belong to a temporary that dies at the end of this statement, so
    // SetCommandName has to copy whatever it keeps.
    event.SetCommandName(ScriptingStringArgumentToString(value).c_str());
}

int Event_get_keyCode(MonoObject* self)
{
    return EventOf(self).keyCode;
}

void Event_set_keyCode(MonoObject* self, int value)
{
    // Keeps the low 16 bits only: 65549 (65536 + 13) would read back as 13.
    EventOf(self).keyCode = (uint16_t)value;
}

// Passes on the bare pointer without copying the record here, so the record must stay alive for as
// long as the GUI state uses it. Without a GUI state the call does nothing.
void Event_Internal_SetNativeEvent(void* record)
{
    if (GUIState* state = GetGUIState())
        state->SetNativeEvent(static_cast<InputEvent*>(record));
}

// Overwrites the type in the record and leaves the other fields alone. The previous type is lost,
// and get_rawType reports the used type from then on.
void Event_Use(MonoObject* self)
{
    EventOf(self).type = kInputEventUsed;
}

MonoBoolean Event_PopEvent(MonoObject* outEvent)
{
    // The target must already have a record, as the queue fills it in place. Resolving it first
    // means that an event without one raises before the queue is touched, so no queued event is
    // lost.
    InputEvent& event = EventOf(outEvent);
    return GetInputEventQueue().Pop(event) ? 1 : 0;
}

const InternalCallBindingUnit s_EventBindings(
    "Event",
    {
        {"VornaEngine.Event::Init", BindInternalCall<&Event_Init>()},
        {"VornaEngine.Event::Cleanup", BindInternalCall<&Event_Cleanup>()},
        {"VornaEngine.Event::InitCopy", BindInternalCall<&Event_InitCopy>()},
        {"VornaEngine.Event::InitPtr", BindInternalCall<&Event_InitPtr>()},
        {"VornaEngine.Event::get_rawType", BindInternalCall<&Event_get_rawType>()},
        {"VornaEngine.Event::get_type", BindInternalCall<&Event_get_type>()},
        {"VornaEngine.Event::set_type", BindInternalCall<&Event_set_type>()},
        {"VornaEngine.Event::GetTypeForControl", BindInternalCall<&Event_GetTypeForControl>()},
        {"VornaEngine.Event::INTERNAL_CALL_Internal_SetMousePosition",
         BindInternalCall<&Event_SetMousePosition>()},
        {"VornaEngine.Event::INTERNAL_CALL_Internal_SetMouseDelta", BindInternalCall<&Event_SetMouseDelta>()},
        {"VornaEngine.Event::Internal_GetMousePosition", BindInternalCall<&Event_GetMousePosition>()},
        {"VornaEngine.Event::Internal_GetMouseDelta", BindInternalCall<&Event_GetMouseDelta>()},
        {"VornaEngine.Event::get_button", BindInternalCall<&Event_get_button>()},
        {"VornaEngine.Event::set_button", BindInternalCall<&Event_set_button>()},
        {"VornaEngine.Event::get_modifiers", BindInternalCall<&Event_get_modifiers>()},
        {"VornaEngine.Event::set_modifiers", BindInternalCall<&Event_set_modifiers>()},
        {"VornaEngine.Event::get_pressure", BindInternalCall<&Event_get_pressure>()},
        {"VornaEngine.Event::set_pressure", BindInternalCall<&Event_set_pressure>()},
        {"VornaEngine.Event::get_clickCount", BindInternalCall<&Event_get_clickCount>()},
        {"VornaEngine.Event::set_clickCount", BindInternalCall<&Event_set_clickCount>()},
        {"VornaEngine.Event::get_character", BindInternalCall<&Event_get_character>()},
        {"VornaEngine.Event::set_character", BindInternalCall<&Event_set_character>()},
        {"VornaEngine.Event::get_commandName", BindInternalCall<&Event_get_commandName>()},
        {"VornaEngine.Event::set_commandName", BindInternalCall<&Event_set_commandName>()},
        {"VornaEngine.Event::get_keyCode", BindInternalCall<&Event_get_keyCode>()},
        {"VornaEngine.Event::set_keyCode", BindInternalCall<&Event_set_keyCode>()},
        {"VornaEngine.Event::Internal_SetNativeEvent", BindInternalCall<&Event_Internal_SetNativeEvent>()},
        {"VornaEngine.Event::Use", BindInternalCall<&Event_Use>()},
        {"VornaEngine.Event::PopEvent", BindInternalCall<&Event_PopEvent>()},
    });
} // namespace
