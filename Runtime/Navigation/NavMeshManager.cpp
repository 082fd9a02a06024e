/*
 * Owns the crowd, its profiler and the carving manager, and runs them in a fixed order each frame.
 * Agents, obstacles and off-mesh links register as raw pointers that are not owned here, and each
 * keeps its own array index. Loading a mesh creates or reuses the crowd and attaches the
 * registered components to it; unloading detaches them before the crowd is destroyed. The
 * components stay registered, so a later load can attach them again.
 */
#include "Runtime/Navigation/NavMeshManager.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Runtime/Navigation/Crowd/Crowd.h"
#include "Runtime/Navigation/CrowdProfiler.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshCarving.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Services/TimeManager.h"

#include <new>

namespace
{
constexpr int kNavMeshCrowdInitialAgents = 4;
constexpr int kNavMeshPathQueueIterations = 100;
constexpr float kNavMeshQueryExtentScale = 10.0f;

NavMeshManager* s_NavMeshManager = nullptr;

// Memory comes from the labelled allocator, so the object must go back through
// DeleteNavigationObject, not through delete.
template <class T> T* NewNavigationObject()
{
    void* memory = LabelledNew(sizeof(T), MemoryLabel::Navigation, 16);
    return new (memory) T();
}

template <class T> void DeleteNavigationObject(T* object)
{
    // Accepting null lets the destructor pass members that were never created, such as m_Carving
    // before the first load.
    if (object == nullptr)
        return;
    object->~T();
    FreeWithLabel(object, MemoryLabel::Navigation);
}

// A component must not be registered twice: the second call would overwrite its index, and the
// first entry could no longer be found through it.
template <class T> void RegisterInto(dynamic_array<T*>& array, T* component, int* index)
{
    *index = (int)array.size();
    array.push_back(component);
}

// The last entry moves into the hole and learns its new index.
template <class T> void UnregisterFrom(dynamic_array<T*>& array, int* index)
{
    const int at = *index;
    if (at < 0 || at >= (int)array.size())
    {
        AssertString("Unregistering a navigation component that is not registered");
        *index = -1;
        return;
    }
    // If the component being removed is itself the last one, the loop-free swap writes its own old
    // index back. Hence -1 is stored at the very end; stored earlier, it would be overwritten.
    T* last = array.back();
    array[(size_t)at] = last;
    *last->GetManagerIndexField() = at;
    array.pop_back();
    *index = -1;
}
} // namespace

NavMeshManager* GetNavMeshManager()
{
    return s_NavMeshManager;
}

void InitializeNavMeshManager()
{
    if (s_NavMeshManager != nullptr)
        return;
    s_NavMeshManager = NewNavigationObject<NavMeshManager>();
}

void CleanupNavMeshManager()
{
    DeleteNavigationObject(s_NavMeshManager);
    // Makes GetNavMeshManager return null and lets InitializeNavMeshManager build a new instance.
    s_NavMeshManager = nullptr;
}

NavMeshManager::NavMeshManager()
{
    m_Profiler = NewNavigationObject<CrowdProfiler>();
}

NavMeshManager::~NavMeshManager()
{
    if (m_Crowd != nullptr)
    {
        m_Crowd->Purge();
        DeleteNavigationObject(m_Crowd);
    }
    DeleteNavigationObject(m_Profiler);
    DeleteNavigationObject(m_Carving);
}

void NavMeshManager::RegisterAgent(NavMeshAgent* agent, int* index)
{
    RegisterInto(m_Agents, agent, index);
}

void NavMeshManager::UnregisterAgent(int* index)
{
    UnregisterFrom(m_Agents, index);
}

void NavMeshManager::RegisterObstacle(NavMeshObstacle* obstacle, int* index)
{
    RegisterInto(m_Obstacles, obstacle, index);
}

void NavMeshManager::UnregisterObstacle(int* index)
{
    UnregisterFrom(m_Obstacles, index);
}

void NavMeshManager::RegisterOffMeshLink(OffMeshLink* link, int* index)
{
    RegisterInto(m_OffMeshLinks, link, index);
}

void NavMeshManager::UnregisterOffMeshLink(int* index)
{
    UnregisterFrom(m_OffMeshLinks, index);
}

dtNavMeshQuery* NavMeshManager::GetInternalNavMeshQuery() const
{
    return m_Crowd != nullptr ? m_Crowd->GetNavMeshQuery() : nullptr;
}

dtNavMesh* NavMeshManager::GetInternalNavMesh() const
{
    dtNavMeshQuery* query = GetInternalNavMeshQuery();
    // The query hands out a const mesh, but clearing its dynamic links needs a mutable one.
    return query != nullptr ? const_cast<dtNavMesh*>(query->getAttachedNavMesh()) : nullptr;
}

void NavMeshManager::Update()
{
    const TimeManager* time = GetTimeManagerPtr();
    // Without a time manager the step is 0, which still carves and updates links but moves no
    // agent.
    Step(time != nullptr ? time->GetDeltaTime() : 0.0f);
}

void NavMeshManager::Step(float deltaTime)
{
    if (m_Crowd == nullptr || m_Crowd->GetNavMeshQuery() == nullptr)
        return;
    // Carving can invalidate the references of agents that are on a connection. Their states are
    // therefore recorded before it and restored after UpdateOffMeshLinks, when the links have had
    // the chance to get new references.
    dynamic_array<OffMeshLinkState> states(MemoryLabel::TempAlloc);
    RecordOffMeshLinkStates(states);
    UpdateCarving();
    UpdateOffMeshLinks();
    RestoreOffMeshLinkStates(states);
    if (deltaTime == 0.0f)
        return;
    m_Crowd->Update(deltaTime, m_Profiler);
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->UpdateState();
    // A second loop, so that all agents have finished UpdateState before the first transform is
    // written.
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->UpdateTransform(deltaTime);
}

void NavMeshManager::RecordOffMeshLinkStates(dynamic_array<OffMeshLinkState>& states) const
{
    const dtNavMesh* mesh = GetInternalNavMesh();
    if (mesh == nullptr)
        return;
    for (size_t i = 0; i < m_Agents.size(); ++i)
    {
        const dtRef ref = m_Agents[i]->GetCurrentOffMeshConnection();
        if (ref == 0)
            continue;
        const int stored = mesh->getStoredOffMeshLinkIndex(ref);
        uint32_t userId = 0;
        // A stored index of -1 means the connection is not one of the tile's own, so it has to be
        // found again through its owner's ID. Without an owner there is nothing to restore from.
        if (stored == -1 && (NavStatusFailed(mesh->getOffMeshLinkUserId(ref, &userId)) || userId == 0))
            continue;
        // Agent 3 on connection 1 of tile 7 is kept as {3, 7, 1, 0}. On a link whose user ID is 52
        // it has -1 and 52 in the last two places.
        states.push_back(OffMeshLinkState{(int32_t)i, (int32_t)mesh->decodePolyIdTile(ref), stored,
                                          stored == -1 ? userId : 0u});
    }
}

void NavMeshManager::RestoreOffMeshLinkStates(const dynamic_array<OffMeshLinkState>& states)
{
    const dtNavMesh* mesh = GetInternalNavMesh();
    if (mesh == nullptr)
        return;
    for (const OffMeshLinkState& state : states)
    {
        dtRef ref = 0;
        // Looked up by ID instead of a kept pointer, so a link that has gone gives no owner. Its
        // ref then stays 0 and the agent is left alone.
        Object* owner = state.userId != 0 ? Object::IDToPointer((int32_t)state.userId) : nullptr;
        if (owner != nullptr && owner->IsDerivedFrom(OffMeshLink::kClassID))
            ref = static_cast<OffMeshLink*>(owner)->GetDynamicReference();
        else if (state.userId == 0 && state.tile >= 0 && state.tile < mesh->getMaxTiles())
        {
            // The slot may have lost its tile when a rebuild failed: only a present connection counts.
            const dtMeshTile* tile = mesh->getTile(state.tile);
            if (tile->header != nullptr && state.storedIndex >= 0 &&
                state.storedIndex < tile->header->offMeshConCount)
                ref = mesh->getStoredOffMeshLinkRef(state.tile, state.storedIndex);
        }
        // The agent is named by its array position, so agents must not be registered or
        // unregistered between recording and restoring.
        if (ref != 0 && state.agent < (int)m_Agents.size())
            m_Agents[(size_t)state.agent]->SetCurrentOffMeshConnection(ref);
    }
}

void NavMeshManager::UpdateOffMeshLinks()
{
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
        m_OffMeshLinks[i]->UpdateIfChanged();
}

void NavMeshManager::UpdateCarving()
{
    if (m_Carving == nullptr || !m_Carving->Update())
        return;
    // All dynamic links are dropped and every link is marked changed, so that UpdateOffMeshLinks,
    // which Step calls next, can connect them to the rebuilt tiles.
    if (dtNavMesh* mesh = GetInternalNavMesh())
        mesh->clearDynamicOffMeshLinks();
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
        m_OffMeshLinks[i]->MarkChanged();
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->ReplaceAfterMeshChange();
}

void NavMeshManager::LoadNavMesh(dtNavMesh* mesh, const dtHeightQuery* heightQuery)
{
    // Created on the first load and kept across unloads, so carve records outlive a change of
    // mesh.
    if (m_Carving == nullptr)
        m_Carving = NewNavigationObject<NavMeshCarving>();
    // Tile 0 must be present because InitializeCrowd reads the walkable radius from its header. A
    // null or empty mesh, or a failed setup, ends in UnloadNavMesh.
    if (mesh != nullptr && mesh->getTileCount() > 0 && mesh->getTile(0)->header != nullptr &&
        InitializeCrowd(mesh, heightQuery))
    {
        SetAvoidanceParameterSets();
        InitializeMeshDependencies();
        return;
    }
    UnloadNavMesh();
}

bool NavMeshManager::InitializeCrowd(dtNavMesh* mesh, const dtHeightQuery* heightQuery)
{
    if (m_Crowd == nullptr)
    {
        void* memory = AllocateWithLabel(sizeof(Crowd), 16, MemoryLabel::Navigation, kAllocateOptionMayFail);
        if (memory == nullptr)
            return false;
        m_Crowd = new (memory) Crowd();
        // On failure the crowd stays in m_Crowd, and the UnloadNavMesh call in LoadNavMesh
        // destroys it.
        if (!m_Crowd->Init(kNavMeshCrowdInitialAgents, kNavMeshPathQueueIterations))
            return false;
    }
    // The query extent follows the agent size the mesh was baked for: a radius of 0.5 gives 5. An
    // existing crowd is simply pointed at the new mesh.
    if (!m_Crowd->SetNavMesh(mesh, mesh->getTile(0)->header->walkableRadius * kNavMeshQueryExtentScale))
        return false;
    m_Crowd->SetHeightQuery(heightQuery);
    return true;
}

void NavMeshManager::SetAvoidanceParameterSets()
{
    // Set 0 serves as the template and is left as it is. Sets 1 to 4 differ from it in the three
    // sampling values alone, from {5, 2, 1} in set 1 up to {7, 3, 3} in set 4.
    ObstacleAvoidanceParams params = *m_Crowd->GetObstacleAvoidanceParams(0);
    const uint8_t sets[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i)
    {
        params.adaptiveDivs = sets[i][0];
        params.adaptiveRings = sets[i][1];
        params.adaptiveDepth = sets[i][2];
        m_Crowd->SetObstacleAvoidanceParams(i + 1, params);
    }
}

void NavMeshManager::InitializeMeshDependencies()
{
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->ReplaceAfterMeshChange();
    for (size_t i = 0; i < m_Obstacles.size(); ++i)
    {
        NavMeshObstacle* obstacle = m_Obstacles[i];
        // When a mesh replaces another without an unload, the obstacle may still be in the crowd
        // and must not be added twice.
        if (!obstacle->HasCrowdObstacle())
            obstacle->AddCrowdObstacle();
        // A newly loaded mesh lacks the cuts, so obstacles that have not moved must be carved too.
        obstacle->SetChangeFlags(NavMeshObstacle::kCarveUnconditionally);
    }
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
        m_OffMeshLinks[i]->MarkChanged();
}

void NavMeshManager::CleanupMeshDependencies()
{
    // Agents and obstacles have to leave while the crowd still exists, so UnloadNavMesh calls this
    // before it purges the crowd.
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->RemoveCrowdAgent();
    for (size_t i = 0; i < m_Obstacles.size(); ++i)
        m_Obstacles[i]->RemoveCrowdObstacle();
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
        m_OffMeshLinks[i]->ClearDynamicReference();
}

void NavMeshManager::UnloadNavMesh()
{
    CleanupMeshDependencies();
    if (m_Crowd == nullptr)
        return;
    m_Crowd->Purge();
    DeleteNavigationObject(m_Crowd);
    // The query and mesh getters return null from here on, Step does nothing, and the next load
    // builds a new crowd.
    m_Crowd = nullptr;
}

void NavMeshManager::NotifyNavMeshDestroyed(const dtNavMesh* mesh)
{
    // A mesh that is no longer in use can be destroyed without tearing down the crowd that runs on
    // its successor.
    if (mesh != nullptr && mesh == GetInternalNavMesh())
        UnloadNavMesh();
}
