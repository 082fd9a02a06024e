/*
 * Describes the shaders module: installing it has the installer make an EngineShaders and provide
 * it as IShaders through SetShaders.
 */
#include "Runtime/Shaders/ShadersModule.h"

#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Shaders/EngineShaders.h"

namespace
{
void InstallShadersModule(ModuleInstaller& installer)
{
    installer.Provide(&SetShaders, static_cast<IShaders*>(&installer.Make<EngineShaders>()));
}
} // namespace

const EngineModuleRecord kShadersModule = {"shaders", kNotInModuleTable, {}, &InstallShadersModule};
