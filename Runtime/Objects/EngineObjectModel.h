#pragma once
// The object model's working form: the manager table filled from the files (ManagerLoading.h)
// and the unused-asset collector (UnloadUnusedAssets.h).
#include "Runtime/Objects/IObjectModel.h"

class EngineObjectModel final : public IObjectModel
{
  public:
    std::string PreloadGlobalManagers(const std::string& path) override;
    // The scripting manager among them loads the assemblies.
    std::string LoadGlobalManagers(const std::string& path) override;
    // The loaded managers are finished with the rest of the level's objects.
    void RebindManagersToLoadedObjects() override;
    void DestroyLevelManagers() override;
    // With the references held by managed memory (through the scripting host's liveness walk).
    void CollectUnusedAssets() override;
};
