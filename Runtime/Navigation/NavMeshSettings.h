#pragma once

// The level manager naming the level's navigation mesh (manager-table slot 21). Finishing loading
// builds that asset and hands it to the navigation manager; its class callbacks create and destroy
// the manager.

#include "Runtime/Navigation/Core/NavMeshStatus.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class dtNavMesh;

class NavMeshSettings : public LevelGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(NavMeshSettings, LevelGameManager, 196)
  public:
    NavMeshSettings(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;

    NavMesh* GetNavMesh() const { return m_NavMesh.Dereference(); }
    void SetNavMesh(NavMesh* navMesh) { m_NavMesh = PPtr<NavMesh>(navMesh); }

    VORNA_DECLARE_SERIALIZE(NavMeshSettings)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
        transfer.Transfer(m_NavMesh, "m_NavMesh");
    }

  protected:
    ~NavMeshSettings() override;

  private:
    PPtr<NavMesh> m_NavMesh;
};
VORNA_DECLARE_CLASS_REGISTRAR(NavMeshSettings)

// The level's settings in slot 21, or null.
NavMeshSettings* GetNavMeshSettings();
// The navigation mesh the level's settings name, or null.
dtNavMesh* GetSettingsNavMesh();
// The level's NavMesh asset, or null.
NavMesh* GetSettingsNavMeshAsset();
// True only when the level has a mesh and it stored the identifier.
bool SetOffMeshUserID(dtRef ref, uint32_t userId);
// The mesh's status, 0 without a mesh.
dtQueryStatus SetOffMeshCostOverride(dtRef ref, float cost);
dtQueryStatus SetOffMeshActive(dtRef ref, bool active);
