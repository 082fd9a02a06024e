#include "Runtime/Terrain/TerrainModule.h"

#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"

namespace
{
void RegisterTerrainClasses()
{
    AddNativeClassRegistrar(TerrainData::kClassID, &RegisterClass_TerrainData);
}

void InstallTerrainModule(ModuleInstaller& installer)
{
    installer.Provide(&SetTerrainManager, static_cast<ITerrainManager*>(&installer.Make<TerrainManager>()));
}
} // namespace

const EngineModuleRecord kTerrainModule = {
    "terrain", kEngineModuleTerrain, {&RegisterTerrainClasses, nullptr}, &InstallTerrainModule};
