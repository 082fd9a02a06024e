#pragma once

// The single run-time owner of navigation state: the registries of live agents, obstacles and
// off-mesh links, the crowd on the loaded mesh, the carving manager and the crowd's profiler.
// Once per player-loop step (module hook slot 11, before the scripts' Update) it carves, refreshes
// the run-time links, advances the crowd and writes the agents back to their transforms.
//
// Created and destroyed with the NavMeshSettings class; main thread only.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Navigation/Core/NavMeshStatus.h"

#include <cstdint>

class Crowd;
class CrowdProfiler;
class HeightMeshQuery;
class NavMeshAgent;
class NavMeshCarving;
class NavMeshObstacle;
class OffMeshLink;
class dtHeightQuery;
class dtNavMesh;
class dtNavMeshQuery;

class NavMeshManager
{
  public:
    NavMeshManager();
    virtual ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    // The player loop's step: Step with the frame's delta time.
    virtual void Update();
    // One step with the given delta time (0 updates carving and links but moves nobody).
    void Step(float deltaTime);

    // Each registered component keeps its index into the array holding it (-1 when not
    // registered); removal moves the last entry into the hole.
    void RegisterAgent(NavMeshAgent* agent, int* index);
    void UnregisterAgent(int* index);
    void RegisterObstacle(NavMeshObstacle* obstacle, int* index);
    void UnregisterObstacle(int* index);
    void RegisterOffMeshLink(OffMeshLink* link, int* index);
    void UnregisterOffMeshLink(int* index);

    // Either may be null.
    void LoadNavMesh(dtNavMesh* mesh, const dtHeightQuery* heightQuery);
    void UnloadNavMesh();
    void NotifyNavMeshDestroyed(const dtNavMesh* mesh);

    // Null while no mesh is loaded: components treat that as no valid mesh.
    dtNavMeshQuery* GetInternalNavMeshQuery() const;
    dtNavMesh* GetInternalNavMesh() const;
    Crowd* GetCrowd() const { return m_Crowd; }
    NavMeshCarving* GetCarving() const { return m_Carving; }

    int GetAgentCount() const { return (int)m_Agents.size(); }
    NavMeshAgent* GetAgent(int index) const { return m_Agents[(size_t)index]; }
    int GetObstacleCount() const { return (int)m_Obstacles.size(); }
    int GetOffMeshLinkCount() const { return (int)m_OffMeshLinks.size(); }

  private:
    struct OffMeshLinkState
    {
        int32_t agent;
        int32_t tile;
        int32_t storedIndex; // -1 for a run-time connection
        uint32_t userId;     // 0 for a stored one
    };

    bool InitializeCrowd(dtNavMesh* mesh, const dtHeightQuery* heightQuery);
    void SetAvoidanceParameterSets();
    void InitializeMeshDependencies();
    void CleanupMeshDependencies();
    void RecordOffMeshLinkStates(dynamic_array<OffMeshLinkState>& states) const;
    void RestoreOffMeshLinkStates(const dynamic_array<OffMeshLinkState>& states);
    void UpdateCarving();
    // Each link that changed, or whose ends moved while it follows them, is rebuilt.
    void UpdateOffMeshLinks();

    dynamic_array<NavMeshAgent*> m_Agents{MemoryLabel::DynamicArray};
    dynamic_array<NavMeshObstacle*> m_Obstacles{MemoryLabel::DynamicArray};
    dynamic_array<OffMeshLink*> m_OffMeshLinks{MemoryLabel::DynamicArray};
    NavMeshCarving* m_Carving = nullptr;
    Crowd* m_Crowd = nullptr;
    CrowdProfiler* m_Profiler = nullptr;
};

// The one instance; null before InitializeNavMeshManager and after CleanupNavMeshManager.
NavMeshManager* GetNavMeshManager();
// The class callbacks of NavMeshSettings: create the manager / destroy it. The module's record
// (NavigationModule.h) updates it from the player loop.
void InitializeNavMeshManager();
void CleanupNavMeshManager();
