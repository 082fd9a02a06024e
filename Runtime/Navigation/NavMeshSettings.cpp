/*
 * Ties the mesh asset named by the level to the navigation manager: finishing loading swaps the
 * mesh in, and destruction unloads it. The free functions reach the low-level mesh by way of
 * manager slot, settings and asset, and give null, false or 0 when a step is missing.
 */
#include "Runtime/Navigation/NavMeshSettings.h"

#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(NavMeshSettings, kConcreteClass, &InitializeNavMeshManager,
                                            nullptr, &CleanupNavMeshManager)
VORNA_IMPLEMENT_SERIALIZE(NavMeshSettings)

NavMeshSettings::NavMeshSettings(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

NavMeshSettings::~NavMeshSettings()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->UnloadNavMesh();
}

void NavMeshSettings::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    NavMeshManager* manager = GetNavMeshManager();
    if (manager == nullptr)
        return;
    if (NavMesh* navMesh = m_NavMesh.Dereference())
    {
        // Has to run first: the two getters below hand over what it builds.
        navMesh->CreateNavMesh();
        manager->LoadNavMesh(navMesh->GetNavMesh(), navMesh->GetHeightMeshQuery());
        return;
    }
    // With no asset named, the previous mesh is dropped and the manager is then set up with none.
    manager->UnloadNavMesh();
    manager->LoadNavMesh(nullptr, nullptr);
}

NavMeshSettings* GetNavMeshSettings()
{
    // The slot yields a base-class pointer, so the class check has to pass before the cast.
    GameManager* manager = GetManagerFromTable(kNavMeshSettingsSlot);
    return manager != nullptr && manager->IsDerivedFrom(NavMeshSettings::kClassID)
               ? static_cast<NavMeshSettings*>(manager)
               : nullptr;
}

NavMesh* GetSettingsNavMeshAsset()
{
    NavMeshSettings* settings = GetNavMeshSettings();
    return settings != nullptr ? settings->GetNavMesh() : nullptr;
}

dtNavMesh* GetSettingsNavMesh()
{
    NavMesh* asset = GetSettingsNavMeshAsset();
    return asset != nullptr ? asset->GetNavMesh() : nullptr;
}

// OffMeshLink uses the result to tell whether its stored reference is accepted by the current
// mesh.
bool SetOffMeshUserID(dtRef ref, uint32_t userId)
{
    dtNavMesh* mesh = GetSettingsNavMesh();
    return mesh != nullptr && NavStatusSucceeded(mesh->setOffMeshLinkUserId(ref, userId));
}

dtQueryStatus SetOffMeshCostOverride(dtRef ref, float cost)
{
    dtNavMesh* mesh = GetSettingsNavMesh();
    return mesh != nullptr ? mesh->setOffMeshLinkCostOverride(ref, cost) : 0;
}

dtQueryStatus SetOffMeshActive(dtRef ref, bool active)
{
    dtNavMesh* mesh = GetSettingsNavMesh();
    return mesh != nullptr ? mesh->setOffMeshLinkActive(ref, active ? 1 : 0) : 0;
}
