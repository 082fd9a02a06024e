// Native side of the managed GUI: the per-pass state of the GUI state (tints, enabled, changed,
// depth, tooltips), the GUI materials and clip texture, the label, button and toggle, and the
// naming and focusing of controls. Without a GUI state (no GUI module) the state reads as its
// defaults, writes are dropped and the controls do nothing.
#include "Runtime/Bindings/ScriptingGUIContent.h"
#include "Runtime/IMGUI/GUIContentRecord.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/UTF16String.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Shaders/Material.h"

namespace
{
// The answer for all three tints when there is no GUI state. Multiplying by white leaves a color
// unchanged.
const ColorRGBAf kGUIWhite(1.0f, 1.0f, 1.0f, 1.0f);

// The pointer to member selects the tint, so one body serves color, backgroundColor and
// contentColor. The result is written through the pointer, as a struct this size is not returned
// directly.
void GetGUIStateColor(ColorRGBAf GUIState::*member, ColorRGBAf* value)
{
    const GUIState* state = GetGUIState();
    *EnsureNotNull(value) = state != nullptr ? state->*member : kGUIWhite;
}

void SetGUIStateColor(ColorRGBAf GUIState::*member, const ColorRGBAf* value)
{
    // Checked before the state is looked up, so a null pointer is caught even when the write
    // itself would be dropped.
    const ColorRGBAf& color = *EnsureNotNull(value);
    if (GUIState* state = GetGUIState())
        state->*member = color;
}

void GUI_get_color(ColorRGBAf* value)
{
    GetGUIStateColor(&GUIState::color, value);
}

void GUI_set_color(const ColorRGBAf* value)
{
    SetGUIStateColor(&GUIState::color, value);
}

void GUI_get_backgroundColor(ColorRGBAf* value)
{
    GetGUIStateColor(&GUIState::backgroundColor, value);
}

void GUI_set_backgroundColor(const ColorRGBAf* value)
{
    SetGUIStateColor(&GUIState::backgroundColor, value);
}

void GUI_get_contentColor(ColorRGBAf* value)
{
    GetGUIStateColor(&GUIState::contentColor, value);
}

void GUI_set_contentColor(const ColorRGBAf* value)
{
    SetGUIStateColor(&GUIState::contentColor, value);
}

// Without a GUI state nothing counts as changed, the opposite default to get_enabled.
MonoBoolean GUI_get_changed()
{
    const GUIState* state = GetGUIState();
    return state != nullptr && state->changed ? 1 : 0;
}

void GUI_set_changed(MonoBoolean changed)
{
    if (GUIState* state = GetGUIState())
        state->changed = changed != 0;
}

MonoBoolean GUI_get_enabled()
{
    const GUIState* state = GetGUIState();
    // The || binds tighter than the ?:, so this reads (no state or enabled) ? 1 : 0. The null test
    // comes first and protects the member access. Controls thus count as enabled when there is no
    // state.
    return state == nullptr || state->enabled ? 1 : 0;
}

void GUI_set_enabled(MonoBoolean enabled)
{
    // Any nonzero byte from the managed side is stored as true.
    if (GUIState* state = GetGUIState())
        state->enabled = enabled != 0;
}

int GUI_get_depth()
{
    const GUIState* state = GetGUIState();
    return state != nullptr ? state->depth : 0;
}

void GUI_set_depth(int depth)
{
    if (GUIState* state = GetGUIState())
        state->depth = depth;
}

// Keeps "no tooltip" apart from an empty one: a null text gives a null managed string, and an
// empty text is still converted.
MonoString* TooltipString(const UTF16String* text)
{
    return text != nullptr ? UTF16StringToScriptingString(*text) : nullptr;
}

MonoString* GUI_GetTooltip()
{
    const GUIState* state = GetGUIState();
    return state != nullptr ? TooltipString(state->GetTooltip()) : nullptr;
}

MonoString* GUI_GetMouseTooltip()
{
    const GUIState* state = GetGUIState();
    return state != nullptr ? TooltipString(state->GetMouseTooltip()) : nullptr;
}

// Sets the mouse tooltip and the key tooltip to the same text, converted once. GetMouseTooltip
// reads just the mouse one back, while GetTooltip leaves the choice to the GUI state.
void GUI_SetTooltip(MonoString* text)
{
    GUIState* state = GetGUIState();
    if (state == nullptr)
        return;
    UTF16String borrowed;
    BorrowScriptingString(borrowed, text);
    state->SetMouseTooltip(borrowed);
    state->SetKeyTooltip(borrowed);
}

void GUI_InitializeGUIClipTexture()
{
    InitializeGUIClipTexture();
}

// The material is native, so scripts receive its managed wrapper, made on demand if it has none
// yet.
MonoObject* GUI_get_blendMaterial()
{
    return GetOrCreateScriptingObject(GetGUIBlendMaterial());
}

MonoObject* GUI_get_blitMaterial()
{
    return GetOrCreateScriptingObject(GetGUIBlitMaterial());
}

// Controls receive their style as a bare native pointer. Null raises, and any other value is taken
// for a GUIStyle without a check, so the caller must pass a live one.
const GUIStyle& ControlStyleFromPointer(void* pointer)
{
    if (pointer == nullptr)
        RaiseNullReferenceException("GetRef");
    return *static_cast<const GUIStyle*>(pointer);
}

void GUI_DoLabel(const Rectf* position, MonoObject* content, void* style)
{
    // Style and position are checked before the state is looked up, so bad arguments raise even
    // where nothing would be drawn. The button and the toggle keep the same order. The content is
    // converted only once there is a state to draw with.
    const GUIStyle& labelStyle = ControlStyleFromPointer(style);
    const Rectf& rect = *EnsureNotNull(position);
    if (GUIState* state = GetGUIState())
        DoLabel(*state, rect, GetTempGUIContent(content), labelStyle);
}

MonoBoolean GUI_DoButton(const Rectf* position, MonoObject* content, void* style)
{
    const GUIStyle& buttonStyle = ControlStyleFromPointer(style);
    const Rectf& rect = *EnsureNotNull(position);
    GUIState* state = GetGUIState();
    // The && is evaluated before the ?:, so without a state the control is not run and the answer
    // is 0, not pressed.
    return state != nullptr && DoButton(*state, rect, GetTempGUIContent(content), buttonStyle) ? 1 : 0;
}

MonoBoolean GUI_DoToggle(const Rectf* position, int controlID, MonoBoolean value, MonoObject* content,
                         void* style)
{
    const GUIStyle& toggleStyle = ControlStyleFromPointer(style);
    const Rectf& rect = *EnsureNotNull(position);
    GUIState* state = GetGUIState();
    // Returns the value it was given, so a script that stores the result keeps its setting: 1
    // stays 1 and 0 stays 0. A fixed 0 would switch every toggle off.
    if (state == nullptr)
        return value;
    return DoToggle(*state, rect, controlID, value != 0, GetTempGUIContent(content), toggleStyle) ? 1 : 0;
}

// The name is converted only when there is a state to take it; otherwise the argument is not
// looked at.
void GUI_SetNextControlName(MonoString* name)
{
    if (GUIState* state = GetGUIState())
        state->SetNextControlName(ScriptingStringArgumentToString(name));
}

// Gives an empty string when there is no state, never null from that branch, unlike the tooltip
// getters. Scripts can compare the result directly.
MonoString* GUI_GetNameOfFocusedControl()
{
    const GUIState* state = GetGUIState();
    return CreateScriptingStringFromStdString(state != nullptr ? state->GetNameOfFocusedControl()
                                                               : std::string());
}

void GUI_FocusControl(MonoString* name)
{
    if (GUIState* state = GetGUIState())
        state->FocusControl(ScriptingStringArgumentToString(name));
}

// ---- windows ----

void GUI_DoWindowCommon(int id, const Rectf* clientRect, MonoObject* function, MonoObject* title,
                        MonoObject* style, MonoObject* skin, bool forceRect, bool modal, Rectf* result)
{
    // Both pointers are checked up front, so neither the early return nor the normal path can meet
    // a null.
    const Rectf& rect = *EnsureNotNull(clientRect);
    Rectf& out = *EnsureNotNull(result);
    GUIState* state = GetGUIState();
    if (state == nullptr)
    {
        // Without a state the window stays where the caller put it. The result must still be
        // written, since the script reads its rectangle from there.
        out = rect;
        return;
    }
    // Only the title is converted here. Function, style and skin go on as managed objects, unlike
    // the controls above, whose style is a native pointer.
    out = DoWindow(*state, id, rect, function, GetTempGUIContent(title), style, skin, forceRect, modal);
}

void GUI_DoWindow(int id, const Rectf* clientRect, MonoObject* function, MonoObject* title, MonoObject* style,
                  MonoObject* skin, MonoBoolean forceRectOnLayout, Rectf* result)
{
    // The last two flags are forceRect and modal. An ordinary window takes the first from the
    // script and is never modal.
    GUI_DoWindowCommon(id, clientRect, function, title, style, skin, forceRectOnLayout != 0, false, result);
}

// Shares the common path but offers no choice about the rectangle: forceRect is always true, as is
// modal.
void GUI_DoModalWindow(int id, const Rectf* clientRect, MonoObject* function, MonoObject* title,
                       MonoObject* style, MonoObject* skin, Rectf* result)
{
    GUI_DoWindowCommon(id, clientRect, function, title, style, skin, true, true, result);
}

void GUI_DragWindow(const Rectf* position)
{
    // The position is checked even when there is no state and the drag would be dropped.
    const Rectf& rect = *EnsureNotNull(position);
    if (GUIState* state = GetGUIState())
        DragWindow(*state, rect);
}

void GUI_BeginWindows()
{
    // Both flags are fixed here, so scripts cannot influence them.
    if (GUIState* state = GetGUIState())
        BeginWindows(*state, false, true);
}

void GUI_EndWindows()
{
    if (GUIState* state = GetGUIState())
        EndWindows(*state, true);
}

void GUI_BringWindowToFront(int id)
{
    if (GUIState* state = GetGUIState())
        BringWindowToFront(*state, id);
}

void GUI_BringWindowToBack(int id)
{
    if (GUIState* state = GetGUIState())
        BringWindowToBack(*state, id);
}

void GUI_FocusWindow(int id)
{
    if (GUIState* state = GetGUIState())
        FocusWindow(*state, id);
}

void GUI_UnfocusWindow()
{
    // Passes -1 as the ID that means no window, and reuses the state check in GUI_FocusWindow.
    GUI_FocusWindow(-1);
}

// Without a state the result is a rectangle of four zeros, so the caller never reads an unset
// value.
void GUILayoutUtility_GetWindowRect(int id, Rectf* result)
{
    GUIState* state = GetGUIState();
    *EnsureNotNull(result) = state != nullptr ? GetWindowRect(*state, id) : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

void GUILayoutUtility_MoveWindow(int id, const Rectf* rect)
{
    // Resolved before the state lookup, like the other rectangle arguments, so a null pointer does
    // not depend on the GUI being present to be noticed.
    const Rectf& moved = *EnsureNotNull(rect);
    if (GUIState* state = GetGUIState())
        MoveWindow(*state, id, moved);
}

// Trough presses of scrollbars page on this system.
MonoBoolean GUI_get_usePageScrollbars()
{
    return 1;
}

// There are no editor windows to repaint here.
void GUI_InternalRepaintEditorWindow() {}

// The table covers two managed classes, GUI and GUILayoutUtility, and each key must match the
// managed declaration exactly. InternalRepaintEditorWindow does nothing but still needs its row:
// Mono throws when a script calls an internal call that was never registered.
const InternalCallBindingUnit s_GUIBindings(
    "GUI",
    {
        {"VornaEngine.GUI::INTERNAL_get_color", BindInternalCall<&GUI_get_color>()},
        {"VornaEngine.GUI::INTERNAL_set_color", BindInternalCall<&GUI_set_color>()},
        {"VornaEngine.GUI::INTERNAL_get_backgroundColor", BindInternalCall<&GUI_get_backgroundColor>()},
        {"VornaEngine.GUI::INTERNAL_set_backgroundColor", BindInternalCall<&GUI_set_backgroundColor>()},
        {"VornaEngine.GUI::INTERNAL_get_contentColor", BindInternalCall<&GUI_get_contentColor>()},
        {"VornaEngine.GUI::INTERNAL_set_contentColor", BindInternalCall<&GUI_set_contentColor>()},
        {"VornaEngine.GUI::get_changed", BindInternalCall<&GUI_get_changed>()},
        {"VornaEngine.GUI::set_changed", BindInternalCall<&GUI_set_changed>()},
        {"VornaEngine.GUI::get_enabled", BindInternalCall<&GUI_get_enabled>()},
        {"VornaEngine.GUI::set_enabled", BindInternalCall<&GUI_set_enabled>()},
        {"VornaEngine.GUI::get_depth", BindInternalCall<&GUI_get_depth>()},
        {"VornaEngine.GUI::set_depth", BindInternalCall<&GUI_set_depth>()},
        {"VornaEngine.GUI::Internal_GetTooltip", BindInternalCall<&GUI_GetTooltip>()},
        {"VornaEngine.GUI::Internal_SetTooltip", BindInternalCall<&GUI_SetTooltip>()},
        {"VornaEngine.GUI::Internal_GetMouseTooltip", BindInternalCall<&GUI_GetMouseTooltip>()},
        {"VornaEngine.GUI::InitializeGUIClipTexture", BindInternalCall<&GUI_InitializeGUIClipTexture>()},
        {"VornaEngine.GUI::get_blendMaterial", BindInternalCall<&GUI_get_blendMaterial>()},
        {"VornaEngine.GUI::get_blitMaterial", BindInternalCall<&GUI_get_blitMaterial>()},
        {"VornaEngine.GUI::INTERNAL_CALL_DoLabel", BindInternalCall<&GUI_DoLabel>()},
        {"VornaEngine.GUI::INTERNAL_CALL_DoButton", BindInternalCall<&GUI_DoButton>()},
        {"VornaEngine.GUI::INTERNAL_CALL_DoToggle", BindInternalCall<&GUI_DoToggle>()},
        {"VornaEngine.GUI::SetNextControlName", BindInternalCall<&GUI_SetNextControlName>()},
        {"VornaEngine.GUI::GetNameOfFocusedControl", BindInternalCall<&GUI_GetNameOfFocusedControl>()},
        {"VornaEngine.GUI::FocusControl", BindInternalCall<&GUI_FocusControl>()},
        {"VornaEngine.GUI::INTERNAL_CALL_DoWindow", BindInternalCall<&GUI_DoWindow>()},
        {"VornaEngine.GUI::INTERNAL_CALL_DoModalWindow", BindInternalCall<&GUI_DoModalWindow>()},
        {"VornaEngine.GUI::INTERNAL_CALL_DragWindow", BindInternalCall<&GUI_DragWindow>()},
        {"VornaEngine.GUI::Internal_BeginWindows", BindInternalCall<&GUI_BeginWindows>()},
        {"VornaEngine.GUI::Internal_EndWindows", BindInternalCall<&GUI_EndWindows>()},
        {"VornaEngine.GUI::BringWindowToFront", BindInternalCall<&GUI_BringWindowToFront>()},
        {"VornaEngine.GUI::BringWindowToBack", BindInternalCall<&GUI_BringWindowToBack>()},
        {"VornaEngine.GUI::FocusWindow", BindInternalCall<&GUI_FocusWindow>()},
        {"VornaEngine.GUI::UnfocusWindow", BindInternalCall<&GUI_UnfocusWindow>()},
        {"VornaEngine.GUILayoutUtility::Internal_GetWindowRect",
         BindInternalCall<&GUILayoutUtility_GetWindowRect>()},
        {"VornaEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow",
         BindInternalCall<&GUILayoutUtility_MoveWindow>()},
        {"VornaEngine.GUI::get_usePageScrollbars", BindInternalCall<&GUI_get_usePageScrollbars>()},
        {"VornaEngine.GUI::InternalRepaintEditorWindow",
         BindInternalCall<&GUI_InternalRepaintEditorWindow>()},
    });
} // namespace
