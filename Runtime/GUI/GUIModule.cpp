#include "Runtime/GUI/GUIModule.h"

#include "Runtime/GUI/GUILayer.h"
#include "Runtime/Modules/ModuleInstaller.h"

void GUIModule::RenderGUILayer(Camera& camera)
{
    if (GUILayer* layer = FindEnabledGUILayer(camera))
        layer->Render();
}

namespace
{
void InstallGUIModule(ModuleInstaller& installer)
{
    installer.Provide(&SetGUI, static_cast<IGUI*>(&installer.Make<GUIModule>()));
}
} // namespace

const EngineModuleRecord kGUIModule = {"gui", kNotInModuleTable, {nullptr, nullptr}, &InstallGUIModule};
