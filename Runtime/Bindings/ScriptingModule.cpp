#include "Runtime/Bindings/ScriptingModule.h"

#include "Runtime/Bindings/EngineScripting.h"
#include "Runtime/Bindings/WWWScriptDownloads.h"
#include "Runtime/Modules/ModuleInstaller.h"

namespace
{
void InstallScriptingModule(ModuleInstaller& installer)
{
    installer.Provide(&SetScripting, static_cast<IScripting*>(&installer.Make<EngineScripting>()));
    installer.Provide(&SetScriptDownloads, &GetWWWScriptDownloads());
}
} // namespace

const EngineModuleRecord kScriptingModule = {"scripting", kNotInModuleTable, {}, &InstallScriptingModule};
