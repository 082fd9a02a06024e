// Native side of the managed GUIUtility: control IDs, the hot and keyboard controls, the skins,
// the copy buffer and the flags of the GUI state and manager. Without a GUI state (no GUI module)
// every ID is a fresh permanent one and the flags read as cleared.
#include "Runtime/Core/Strings/SystemCopyBuffer.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/GUIResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Services/InputManager.h"

namespace
{
int GUIUtility_GetControlID(int hint, int focus)
{
    GUIState* state = GetGUIState();
    return state != nullptr ? state->GetControlID(hint, focus) : GetPermanentControlID();
}

int GUIUtility_GetNextControlID2(int hint, int focus, const Rectf* rect)
{
    GUIState* state = GetGUIState();
    return state != nullptr ? state->GetControlIDForRect(hint, focus, *EnsureNotNull(rect))
                            : GetPermanentControlID();
}

int GUIUtility_GetPermanentControlID()
{
    return GetPermanentControlID();
}

int GUIUtility_GetHotControl()
{
    return GetGUIPersistentState().hotControl;
}

void GUIUtility_SetHotControl(int id)
{
    GetGUIPersistentState().hotControl = id;
}

int GUIUtility_get_keyboardControl()
{
    const GUIState* state = GetGUIState();
    return state != nullptr ? state->keyboardControl : 0;
}

void GUIUtility_set_keyboardControl(int id)
{
    if (GUIState* state = GetGUIState())
        state->keyboardControl = id;
}

// Undo names belong to an editor; the player has none to update.
void GUIUtility_UpdateUndoName() {}

void GUIUtility_SetDidGUIWindowsEatLastEvent(MonoBoolean ate)
{
    if (GUIEventDispatcher* dispatcher = GetGUIEventDispatcher())
        dispatcher->SetDidGUIWindowsEatLastEvent(ate != 0);
}

MonoString* GUIUtility_get_systemCopyBuffer()
{
    return CreateScriptingStringFromStdString(GetSystemCopyBuffer());
}

void GUIUtility_set_systemCopyBuffer(MonoString* text)
{
    SetSystemCopyBuffer(ScriptingStringArgumentToString(text));
}

// The skin's managed object as it stands; none is made here.
MonoObject* BoundWrapper(const Object* skin)
{
    return skin != nullptr ? skin->GetManagedWrapper() : nullptr;
}

MonoObject* GUIUtility_GetDefaultSkin(int /*skinMode*/)
{
    return BoundWrapper(GetDefaultSkin());
}

MonoObject* GUIUtility_GetBuiltinSkin(int index)
{
    return BoundWrapper(GetBuiltinSkin(index));
}

// Leaving a pass early needs nothing of the native side: the pass ends when OnGUI returns.
void GUIUtility_ExitGUI() {}

int GUIUtility_GetGUIDepth()
{
    const GUIState* state = GetGUIState();
    return state != nullptr ? state->GetOnGUIDepth() : 0;
}

MonoBoolean GUIUtility_get_mouseUsed()
{
    const GUIState* state = GetGUIState();
    return state != nullptr && state->mouseUsed ? 1 : 0;
}

void GUIUtility_set_mouseUsed(MonoBoolean used)
{
    if (GUIState* state = GetGUIState())
        state->mouseUsed = used != 0;
}

MonoBoolean GUIUtility_get_hasModalWindow()
{
    GUIState* state = GetGUIState();
    return state != nullptr && HasModalWindow(*state) ? 1 : 0;
}

MonoBoolean GUIUtility_get_textFieldInput()
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetTextFieldInput() ? 1 : 0;
}

void GUIUtility_set_textFieldInput(MonoBoolean value)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(value != 0);
}

const InternalCallBindingUnit s_GUIUtilityBindings(
    "GUIUtility",
    {
        {"VornaEngine.GUIUtility::GetControlID", BindInternalCall<&GUIUtility_GetControlID>()},
        {"VornaEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2",
         BindInternalCall<&GUIUtility_GetNextControlID2>()},
        {"VornaEngine.GUIUtility::GetPermanentControlID",
         BindInternalCall<&GUIUtility_GetPermanentControlID>()},
        {"VornaEngine.GUIUtility::Internal_GetHotControl", BindInternalCall<&GUIUtility_GetHotControl>()},
        {"VornaEngine.GUIUtility::Internal_SetHotControl", BindInternalCall<&GUIUtility_SetHotControl>()},
        {"VornaEngine.GUIUtility::get_keyboardControl", BindInternalCall<&GUIUtility_get_keyboardControl>()},
        {"VornaEngine.GUIUtility::set_keyboardControl", BindInternalCall<&GUIUtility_set_keyboardControl>()},
        {"VornaEngine.GUIUtility::UpdateUndoName", BindInternalCall<&GUIUtility_UpdateUndoName>()},
        {"VornaEngine.GUIUtility::SetDidGUIWindowsEatLastEvent",
         BindInternalCall<&GUIUtility_SetDidGUIWindowsEatLastEvent>()},
        {"VornaEngine.GUIUtility::get_systemCopyBuffer",
         BindInternalCall<&GUIUtility_get_systemCopyBuffer>()},
        {"VornaEngine.GUIUtility::set_systemCopyBuffer",
         BindInternalCall<&GUIUtility_set_systemCopyBuffer>()},
        {"VornaEngine.GUIUtility::Internal_GetDefaultSkin", BindInternalCall<&GUIUtility_GetDefaultSkin>()},
        {"VornaEngine.GUIUtility::Internal_GetBuiltinSkin", BindInternalCall<&GUIUtility_GetBuiltinSkin>()},
        {"VornaEngine.GUIUtility::Internal_ExitGUI", BindInternalCall<&GUIUtility_ExitGUI>()},
        {"VornaEngine.GUIUtility::Internal_GetGUIDepth", BindInternalCall<&GUIUtility_GetGUIDepth>()},
        {"VornaEngine.GUIUtility::get_mouseUsed", BindInternalCall<&GUIUtility_get_mouseUsed>()},
        {"VornaEngine.GUIUtility::set_mouseUsed", BindInternalCall<&GUIUtility_set_mouseUsed>()},
        {"VornaEngine.GUIUtility::get_hasModalWindow", BindInternalCall<&GUIUtility_get_hasModalWindow>()},
        {"VornaEngine.GUIUtility::get_textFieldInput", BindInternalCall<&GUIUtility_get_textFieldInput>()},
        {"VornaEngine.GUIUtility::set_textFieldInput", BindInternalCall<&GUIUtility_set_textFieldInput>()},
    });
} // namespace
