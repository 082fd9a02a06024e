/*
 * Defines the module record whose install function makes an EngineObjectModel and provides it, as
 * its interface, through SetObjectModel.
 */
#include "Runtime/Objects/ObjectsModule.h"

#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/EngineObjectModel.h"

namespace
{
void InstallObjectsModule(ModuleInstaller& installer)
{
    installer.Provide(&SetObjectModel, static_cast<IObjectModel*>(&installer.Make<EngineObjectModel>()));
}
} // namespace

const EngineModuleRecord kObjectsModule = {"object model", kNotInModuleTable, {}, &InstallObjectsModule};
