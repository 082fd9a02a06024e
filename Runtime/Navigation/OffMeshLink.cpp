/*
 * Joins two transforms across the navigation mesh, through a connection stored in the mesh
 * (m_DtPolyRef) or a run-time one added here (m_DynamicReference). Changes are marked with
 * m_Changed, and UpdateIfChanged later rebuilds the run-time connection by removing and adding it.
 * 0 in either reference means there is none.
 */
#include "Runtime/Navigation/OffMeshLink.h"

#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(OffMeshLink, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(OffMeshLink)

OffMeshLink::OffMeshLink(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

OffMeshLink::~OffMeshLink()
{
    // Leaves the manager's array as well, which would otherwise keep a pointer to a destroyed
    // link.
    RemoveDynamicLink(true);
}

void OffMeshLink::RegisterWithNavigation()
{
    if (m_ManagerIndex != -1)
        return;
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterOffMeshLink(this, &m_ManagerIndex);
}

void OffMeshLink::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Without a stored connection, or with ends that are followed, the link is only marked and
    // registered here; the mesh is changed by a later UpdateIfChanged.
    if (m_DtPolyRef == 0 || m_AutoUpdatePositions)
    {
        m_Changed = true;
        RegisterWithNavigation();
        return;
    }
    // The stored connection takes over, so a run-time one left from before must not remain beside
    // it. Cost and activation follow only if the mesh accepted the identifier.
    RemoveDynamicLink(true);
    if (SetOffMeshUserID(m_DtPolyRef, (uint32_t)GetInstanceID()))
    {
        SetOffMeshCostOverride(m_DtPolyRef, m_CostOverride);
        SetOffMeshActive(m_DtPolyRef, m_Activated);
    }
}

void OffMeshLink::RegisterWithManager()
{
    if (m_DtPolyRef != 0)
        SetOffMeshActive(m_DtPolyRef, m_Activated);
    else
        UpdateDynamicLink();
}

void OffMeshLink::UnregisterFromManager()
{
    if (m_DtPolyRef != 0)
        SetOffMeshActive(m_DtPolyRef, m_Activated);
    RemoveDynamicLink(true);
}

// Forgets the reference without removing the connection, so it fits a mesh that is already gone;
// on a live mesh the old connection would stay behind.
void OffMeshLink::MarkChanged()
{
    m_DynamicReference = 0;
    m_Changed = true;
}

void OffMeshLink::UpdateIfChanged()
{
    if (!m_Changed)
    {
        if (!m_AutoUpdatePositions)
            return;
        m_Changed = EndsMoved();
        if (!m_Changed)
            return;
    }
    // May return early for an inactive game object and leave m_Changed set, so the rebuild is
    // tried again on the next call.
    UpdateDynamicLink();
}

// Also true when there is no run-time connection or its record has vanished, which makes a link
// that follows its ends try again. A missing end or mesh gives false, as nothing could be built.
bool OffMeshLink::EndsMoved() const
{
    Transform* start = m_Start.Dereference();
    Transform* end = m_End.Dereference();
    if (start == nullptr || end == nullptr)
        return false;
    if (m_DynamicReference == 0)
        return true;
    const dtNavMesh* mesh = GetSettingsNavMesh();
    if (mesh == nullptr)
        return false;
    const dtDynamicOffMeshLink* record = mesh->getDynamicOffMeshLink(m_DynamicReference);
    if (record == nullptr)
        return true;
    const Vector3f startPos = start->GetPosition(), endPos = end->GetPosition();
    // Moves shorter than the record's radius are ignored: with a radius of 0.5, an end 0.4 away
    // keeps the connection and one 0.5 away rebuilds it.
    return NavVDist(&startPos.x, record->start) >= record->rad ||
           NavVDist(&endPos.x, record->end) >= record->rad;
}

void OffMeshLink::UpdateDynamicLink()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    // The stored connection is switched off before the run-time one replaces it; otherwise both
    // could be in use at once.
    SetOffMeshActive(m_DtPolyRef, false);
    // Passing false keeps the registration, since the link still has to be updated in later steps.
    RemoveDynamicLink(false);
    CreateDynamicLink();
    m_Changed = false;
}

void OffMeshLink::CreateDynamicLink()
{
    RegisterWithNavigation();
    if (m_DynamicReference != 0)
        return;
    Transform* start = m_Start.Dereference();
    Transform* end = m_End.Dereference();
    dtNavMesh* mesh = GetSettingsNavMesh();
    // Leaves the reference at 0, while the caller still clears m_Changed. A link that follows its
    // ends is tried again through EndsMoved; another waits until it is marked as changed.
    if (!m_Activated || start == nullptr || end == nullptr ||
        m_NavMeshLayer == NavMeshLayers::kNotWalkableLayer || mesh == nullptr)
        return;
    const Vector3f startPos = start->GetPosition(), endPos = end->GetPosition();
    m_DynamicReference =
        mesh->addDynamicOffMeshLink(&startPos.x, &endPos.x, (uint32_t)GetInstanceID(),
                                    m_BiDirectional ? 1 : 0, (uint8_t)(m_NavMeshLayer & 0xFF));
    if (m_DynamicReference != 0)
        SetOffMeshCostOverride(m_DynamicReference, m_CostOverride);
}

void OffMeshLink::RemoveDynamicLink(bool unregister)
{
    if (unregister && m_ManagerIndex != -1)
        if (NavMeshManager* manager = GetNavMeshManager())
            manager->UnregisterOffMeshLink(&m_ManagerIndex);
    if (m_DynamicReference != 0)
        if (dtNavMesh* mesh = GetSettingsNavMesh())
            mesh->removeDynamicOffMeshLink(m_DynamicReference);
    // Cleared even without a mesh, since a kept reference would stop CreateDynamicLink from adding
    // a new connection.
    m_DynamicReference = 0;
}
