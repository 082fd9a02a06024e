#pragma once
// What the player's start-up and level loading ask of the object model's scene-wide work:
// filling, rebinding and destroying the managers of the manager table, and collecting unused
// assets. The interface is its null form, which does none of it, so the player's loading runs in
// tests and tools without a manager set; the program installs EngineObjectModel.
#include <string>

class IObjectModel
{
  public:
    virtual ~IObjectModel() = default;

    // The five global managers needed before graphics, then all of them, from the file; empty
    // text on success, else what failed (ManagerLoading.h).
    virtual std::string PreloadGlobalManagers(const std::string& /*path*/) { return std::string(); }
    virtual std::string LoadGlobalManagers(const std::string& /*path*/) { return std::string(); }
    // After a level's objects were read: every slot points at the loaded manager of its class.
    virtual void RebindManagersToLoadedObjects() {}
    virtual void DestroyLevelManagers() {}
    // The unused-asset collection of a level load and of a script's request.
    virtual void CollectUnusedAssets() {}
};

// The installed object model, or the null form while there is none.
IObjectModel& GetObjectModel();
// Installs the object model (null: the null form again); returns the previous one (null for the
// null form). It must outlive its installation.
IObjectModel* SetObjectModel(IObjectModel* objectModel);
