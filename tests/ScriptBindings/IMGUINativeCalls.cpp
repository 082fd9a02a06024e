// What the C# Event, GUIClip and GUIContent tests set up natively: the GUI state, one OnGUI pass
// of an event (its history kept here), the GUI's enabled flag and hot and keyboard controls, the
// input event queue, native event records that no event owns, and the content conversion the
// GUI's internal calls make.
#include "Runtime/Bindings/ScriptingGUIContent.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/IMGUI/GUIContentRecord.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Services/InputEventQueue.h"

#include <string>

namespace
{
ControlIDHistory g_History;

GUIState& State()
{
    GUIState* state = GetGUIState();
    if (state == nullptr)
        RaiseArgumentException("no GUI state: call IMGUINative.StartGUI first");
    return *state;
}

void IMGUINative_StartGUI()
{
    CreateGUIState();
    GetGUIPersistentState().hotControl = 0;
}

void IMGUINative_StopGUI()
{
    DestroyGUIState();
    GetGUIPersistentState().hotControl = 0;
    GetInputEventQueue().Clear();
}

// The event is copied into the state's current record (the current managed event's, once one is).
void IMGUINative_BeginOnGUI(int type, float x, float y)
{
    GUIState& state = State();
    InputEvent event;
    event.type = (uint32_t)type;
    event.mousePosition = Vector2f(x, y);
    state.SetCurrentEvent(event);
    state.GetClipStack().BeginOnGUI(state.GetCurrentEvent());
    state.BeginOnGUI(&g_History);
}

void IMGUINative_EndOnGUI()
{
    GUIState& state = State();
    state.EndOnGUI();
    state.GetClipStack().EndOnGUI(state.GetCurrentEvent());
}

void IMGUINative_SetEnabled(MonoBoolean enabled)
{
    State().enabled = enabled != 0;
}

void IMGUINative_SetHotControl(int id)
{
    GetGUIPersistentState().hotControl = id;
}

void IMGUINative_SetKeyboardControl(int id)
{
    State().keyboardControl = id;
}

void IMGUINative_QueueEvent(int type, float x, float y, int keyCode)
{
    InputEvent event;
    event.type = (uint32_t)type;
    event.mousePosition = Vector2f(x, y);
    event.keyCode = (uint16_t)keyCode;
    GetInputEventQueue().Push(event);
}

int IMGUINative_QueuedEventCount()
{
    return GetInputEventQueue().GetSize();
}

// A record with a command name that no event owns.
void* IMGUINative_NewRecord(int type)
{
    InputEvent* record = NewWithLabel<InputEvent>(MemoryLabel::Input);
    record->type = (uint32_t)type;
    record->SetCommandName("kept");
    return record;
}

int IMGUINative_RecordType(void* record)
{
    return (int)static_cast<InputEvent*>(record)->type;
}

void IMGUINative_FreeRecord(void* record)
{
    DeleteWithLabel(static_cast<InputEvent*>(record), MemoryLabel::Input);
}

// "text|tooltip|image" as the GUI's internal calls read the content (image: 1 with a texture).
MonoString* IMGUINative_ContentOf(MonoObject* content)
{
    const GUIContentRecord& record = GetTempGUIContent(content);
    const std::string text = ScriptingStringToUtf8(UTF16StringToScriptingString(record.text));
    const std::string tooltip = ScriptingStringToUtf8(UTF16StringToScriptingString(record.tooltip));
    return CreateScriptingStringFromStdString(text + "|" + tooltip + "|" +
                                              (record.GetImage() != nullptr ? "1" : "0"));
}

const InternalCallBindingUnit s_IMGUINativeCalls(
    "BindingTests.IMGUINative",
    {
        {"VornaEngine.BindingTests.IMGUINative::StartGUI", BindInternalCall<&IMGUINative_StartGUI>()},
        {"VornaEngine.BindingTests.IMGUINative::StopGUI", BindInternalCall<&IMGUINative_StopGUI>()},
        {"VornaEngine.BindingTests.IMGUINative::BeginOnGUI", BindInternalCall<&IMGUINative_BeginOnGUI>()},
        {"VornaEngine.BindingTests.IMGUINative::EndOnGUI", BindInternalCall<&IMGUINative_EndOnGUI>()},
        {"VornaEngine.BindingTests.IMGUINative::SetEnabled", BindInternalCall<&IMGUINative_SetEnabled>()},
        {"VornaEngine.BindingTests.IMGUINative::SetHotControl",
         BindInternalCall<&IMGUINative_SetHotControl>()},
        {"VornaEngine.BindingTests.IMGUINative::SetKeyboardControl",
         BindInternalCall<&IMGUINative_SetKeyboardControl>()},
        {"VornaEngine.BindingTests.IMGUINative::QueueEvent", BindInternalCall<&IMGUINative_QueueEvent>()},
        {"VornaEngine.BindingTests.IMGUINative::QueuedEventCount",
         BindInternalCall<&IMGUINative_QueuedEventCount>()},
        {"VornaEngine.BindingTests.IMGUINative::NewRecord", BindInternalCall<&IMGUINative_NewRecord>()},
        {"VornaEngine.BindingTests.IMGUINative::RecordType", BindInternalCall<&IMGUINative_RecordType>()},
        {"VornaEngine.BindingTests.IMGUINative::FreeRecord", BindInternalCall<&IMGUINative_FreeRecord>()},
        {"VornaEngine.BindingTests.IMGUINative::ContentOf", BindInternalCall<&IMGUINative_ContentOf>()},
    });
} // namespace
