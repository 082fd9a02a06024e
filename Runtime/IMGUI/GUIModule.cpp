/*
 * Passes the engine's GUI calls on to the event dispatcher, the GUI state, the input manager or a
 * camera's GUI layer, and keeps no pointer to them: each query fetches its target again. A target
 * that comes back null makes the query report false or 0 and the draw call do nothing.
 */
#include "Runtime/IMGUI/GUIModule.h"

#include "Runtime/GUI/GUILayer.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/ScriptGUIService.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Services/InputManager.h"

void GUIModule::CreateManager()
{
    CreateGUIEventDispatcher();
}

void GUIModule::DestroyManager()
{
    DestroyGUIEventDispatcher();
}

// Text fields that draw during the repaint claim the keyboard through the input manager.
bool GUIModule::IsTextFieldFocused()
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetTextFieldInput();
}

void GUIModule::DispatchEvents()
{
    DispatchQueuedGUIEvents();
}

int GUIModule::GetMouseUsed()
{
    // A missing dispatcher gives 0, the same answer as a mouse nobody used.
    const GUIEventDispatcher* dispatcher = GetGUIEventDispatcher();
    return dispatcher != nullptr && dispatcher->GetMouseUsed() ? 1 : 0;
}

void GUIModule::Repaint()
{
    if (GUIEventDispatcher* dispatcher = GetGUIEventDispatcher())
        dispatcher->Repaint();
}

void GUIModule::RenderGUILayer(Camera& camera)
{
    if (GUILayer* layer = FindEnabledGUILayer(camera))
        layer->Render();
}

bool GUIModule::IsDrawingGUI()
{
    // EndOnGUI leaves the current event as it was, so a repaint type may remain from a call that
    // has ended; the depth above 0 shows that a call is still open.
    const GUIState* state = GetGUIState();
    return state != nullptr && state->GetOnGUIDepth() > 0 &&
           state->GetCurrentEvent().type == kInputEventRepaint;
}

namespace
{
void InstallGUIModule(ModuleInstaller& installer)
{
    installer.Provide(&SetGUI, static_cast<IGUI*>(&installer.Make<GUIModule>()));
    installer.Provide(&SetScriptGUI, static_cast<IScriptGUI*>(&installer.Make<ScriptGUIService>()));
}
} // namespace

const EngineModuleRecord kGUIModule = {"gui", kNotInModuleTable, {nullptr, nullptr}, &InstallGUIModule};
