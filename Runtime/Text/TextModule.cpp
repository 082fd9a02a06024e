/*
 * Installs the text module by making one EngineFonts in the installer and providing it through
 * SetFonts.
 */
#include "Runtime/Text/TextModule.h"

#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Text/EngineFonts.h"

namespace
{
void InstallTextModule(ModuleInstaller& installer)
{
    installer.Provide(&SetFonts, static_cast<IFonts*>(&installer.Make<EngineFonts>()));
}
} // namespace

const EngineModuleRecord kTextModule = {"text", kNotInModuleTable, {}, &InstallTextModule};
