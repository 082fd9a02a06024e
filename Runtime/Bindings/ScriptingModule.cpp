/*
 * Builds the scripting services and hands each to the setter through which the engine reaches it;
 * the record at the end names the install function as the module's entry.
 */
#include "Runtime/Bindings/ScriptingModule.h"

#include "Runtime/Bindings/EnginePrimitiveServices.h"
#include "Runtime/Bindings/EngineScripting.h"
#include "Runtime/Bindings/ManagedFontScripts.h"
#include "Runtime/Bindings/WWWScriptDownloads.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Mono/MonoScriptExecutionOrder.h"

namespace
{
void InstallScriptingModule(ModuleInstaller& installer)
{
    // The cast passes the service as a pointer to its interface, while the installer makes the
    // concrete type.
    installer.Provide(&SetScripting, static_cast<IScripting*>(&installer.Make<EngineScripting>()));
    // The downloads are an existing object passed by address, not one made by the installer.
    installer.Provide(&SetScriptDownloads, &GetWWWScriptDownloads());
    installer.Provide(&SetScriptExecutionOrder,
                      static_cast<IScriptExecutionOrder*>(&installer.Make<MonoScriptExecutionOrder>()));
    installer.Provide(&SetFontScripts, static_cast<IFontScripts*>(&installer.Make<ManagedFontScripts>()));
    installer.Provide(&SetPrimitiveServices,
                      static_cast<PrimitiveServices*>(&installer.Make<EnginePrimitiveServices>()));
}
} // namespace

const EngineModuleRecord kScriptingModule = {"scripting", kNotInModuleTable, {}, &InstallScriptingModule};
