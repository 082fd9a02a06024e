#include "Runtime/IMGUI/GUIModule.h"

#include "Runtime/GUI/GUILayer.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Modules/ModuleInstaller.h"

void GUIModule::CreateManager()
{
    CreateGUIState();
}

void GUIModule::DestroyManager()
{
    DestroyGUIState();
}

void GUIModule::RenderGUILayer(Camera& camera)
{
    if (GUILayer* layer = FindEnabledGUILayer(camera))
        layer->Render();
}

bool GUIModule::IsDrawingGUI()
{
    const GUIState* state = GetGUIState();
    return state != nullptr && state->GetOnGUIDepth() > 0 &&
           state->GetCurrentEvent().type == kInputEventRepaint;
}

namespace
{
void InstallGUIModule(ModuleInstaller& installer)
{
    installer.Provide(&SetGUI, static_cast<IGUI*>(&installer.Make<GUIModule>()));
}
} // namespace

const EngineModuleRecord kGUIModule = {"gui", kNotInModuleTable, {nullptr, nullptr}, &InstallGUIModule};
