#pragma once

// Connects two points of the navigation mesh that walkable polygons do not join, given by two
// transforms. A baked link (m_DtPolyRef) only switches its stored connection on and off, sets its
// cost and stamps it with the component's instance ID; a dynamic one asks the mesh for a run-time
// connection between its ends and re-creates it when they move.

#include "Runtime/Navigation/Core/NavMeshStatus.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class OffMeshLink : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(OffMeshLink, Behaviour, 191)
  public:
    OffMeshLink(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;

    // Forgets the run-time connection without touching the mesh (it is going away).
    void ClearDynamicReference() { m_DynamicReference = 0; }
    // The connection is to be made again.
    void MarkChanged();
    void UpdateIfChanged();

    dtRef GetDynamicReference() const { return m_DynamicReference; }
    dtRef GetBakedReference() const { return m_DtPolyRef; }
    bool IsChanged() const { return m_Changed; }
    int* GetManagerIndexField() { return &m_ManagerIndex; }

    void SetStart(Transform* start) { m_Start = PPtr<Transform>(start); }
    void SetEnd(Transform* end) { m_End = PPtr<Transform>(end); }
    void SetNavMeshLayer(uint32_t layer) { m_NavMeshLayer = layer; }
    void SetAutoUpdatePositions(bool update) { m_AutoUpdatePositions = update; }
    void SetBiDirectional(bool both) { m_BiDirectional = both; }
    void SetActivated(bool activated) { m_Activated = activated; }
    void SetCostOverride(float cost) { m_CostOverride = cost; }
    void SetBakedReference(dtRef ref) { m_DtPolyRef = ref; }

    VORNA_DECLARE_SERIALIZE(OffMeshLink)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~OffMeshLink() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    void RegisterWithNavigation();
    bool EndsMoved() const;
    void UpdateDynamicLink();
    void CreateDynamicLink();
    void RemoveDynamicLink(bool unregister);

    PPtr<Transform> m_Start;
    PPtr<Transform> m_End;
    uint32_t m_NavMeshLayer = 0;
    bool m_AutoUpdatePositions = false;
    bool m_Changed = false;
    dtRef m_DtPolyRef = 0;
    dtRef m_DynamicReference = 0;
    int m_ManagerIndex = -1;
    float m_CostOverride = -1.0f;
    bool m_BiDirectional = true;
    bool m_Activated = true;
};
VORNA_DECLARE_CLASS_REGISTRAR(OffMeshLink)

template <class TransferFunction> void OffMeshLink::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_NavMeshLayer, "m_NavMeshLayer");
    transfer.Transfer(m_Start, "m_Start");
    transfer.Transfer(m_End, "m_End");
    transfer.Transfer(m_DtPolyRef, "m_DtPolyRef", 1);
    transfer.Transfer(m_CostOverride, "m_CostOverride");
    transfer.Align();
    transfer.Transfer(m_BiDirectional, "m_BiDirectional");
    transfer.Transfer(m_Activated, "m_Activated");
    transfer.Transfer(m_AutoUpdatePositions, "m_AutoUpdatePositions");
    transfer.Align();
}
