// Internal calls through which the C# GUI dispatch tests run the engine's GUI manager over real
// scripts: while started, scripts with OnGUI that join their update lists join the manager.
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/ScriptGUIService.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"

namespace
{
ScriptGUIService s_ScriptGUI;
IScriptGUI* s_PreviousScriptGUI = nullptr;

void GUITestCalls_StartGUI()
{
    CreateGUIEventDispatcher();
    GetGUIPersistentState().hotControl = 0;
    s_PreviousScriptGUI = SetScriptGUI(&s_ScriptGUI);
}

void GUITestCalls_StopGUI()
{
    SetScriptGUI(s_PreviousScriptGUI);
    DestroyGUIEventDispatcher();
    GetGUIPersistentState().hotControl = 0;
}

// Input front to back, repaint back to front.
void GUITestCalls_Dispatch(int type, float x, float y)
{
    GUIEventDispatcher* dispatcher = GetGUIEventDispatcher();
    if (dispatcher == nullptr)
        RaiseArgumentException("no GUI manager: call GUITestCalls.StartGUI first");
    InputEvent event;
    event.type = (uint32_t)type;
    event.mousePosition = Vector2f(x, y);
    dispatcher->DispatchEvent(event, type != kInputEventRepaint);
}

MonoBoolean GUITestCalls_MouseUsed()
{
    const GUIEventDispatcher* dispatcher = GetGUIEventDispatcher();
    return dispatcher != nullptr && dispatcher->GetMouseUsed() ? 1 : 0;
}

const InternalCallBindingUnit s_GUITestCalls(
    "Tests.GUITestCalls",
    {
        {"VornaEngine.Tests.GUITestCalls::StartGUI", BindInternalCall<&GUITestCalls_StartGUI>()},
        {"VornaEngine.Tests.GUITestCalls::StopGUI", BindInternalCall<&GUITestCalls_StopGUI>()},
        {"VornaEngine.Tests.GUITestCalls::Dispatch", BindInternalCall<&GUITestCalls_Dispatch>()},
        {"VornaEngine.Tests.GUITestCalls::MouseUsed", BindInternalCall<&GUITestCalls_MouseUsed>()},
    });
} // namespace
