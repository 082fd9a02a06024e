/*
 * Describes the terrain module as a record of two functions: one registers its classes, the other
 * creates the patch strip cache and the terrain manager and sets that manager as the engine's
 * ITerrainManager.
 */
#include "Runtime/Terrain/TerrainModule.h"

#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Terrain/PatchStrips.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/Tree.h"

namespace
{
void RegisterTerrainModuleClasses()
{
    AddNativeClassRegistrar(TerrainData::kClassID, &RegisterClass_TerrainData);
    AddNativeClassRegistrar(Tree::kClassID, &RegisterClass_Tree);
}

// The cached patch strips live while the module is installed.
struct PatchStripCache
{
    ~PatchStripCache() { FreePatchStrips(); }
};

void InstallTerrainModule(ModuleInstaller& installer)
{
    installer.Make<PatchStripCache>();
    // Make gives the concrete class, so the cast makes the pointer the interface type that is
    // handed to SetTerrainManager.
    installer.Provide(&SetTerrainManager, static_cast<ITerrainManager*>(&installer.Make<TerrainManager>()));
}
} // namespace

const EngineModuleRecord kTerrainModule = {
    "terrain", kEngineModuleTerrain, {&RegisterTerrainModuleClasses, nullptr}, &InstallTerrainModule};
