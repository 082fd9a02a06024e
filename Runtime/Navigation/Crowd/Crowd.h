#pragma once

// The crowd: every navigation agent of the loaded mesh. It owns the agent and obstacle tables,
// the pending move requests, a path queue, five avoidance parameter sets, a proximity grid and
// its mesh queries; one Update advances it by a time step. Agents and obstacles are reached
// through signed slot handles (-1 none), never checked against a generation: their owners clear
// their handles on removal. Tables only grow (doubling).
//
// Main thread only. Update splits its movement phases into jobs of the job scheduler from 50
// active agents up; every phase reads other agents as they were when its group started, so the
// result does not depend on how many jobs ran.

#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Crowd/CrowdTypes.h"
#include "Runtime/Navigation/Crowd/ObstacleAvoidance.h"
#include "Runtime/Navigation/Crowd/PathQueue.h"

#include <cstdint>

class dtContext;
class dtNavMesh;
class JobScheduler;
class ProximityGrid;

class Crowd
{
  public:
    static constexpr int kMaxJobs = 16;
    static constexpr int kAvoidanceParamCount = 5;
    static constexpr int kMaxPathResult = 256;
    static constexpr int kAgentsPerJob = 50;

    Crowd();
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // Releases everything but the object itself.
    void Purge();
    bool Init(int capacity, int maxPathQueueIterations);
    bool SetNavMesh(const dtNavMesh* mesh, float radius);
    void SetHeightQuery(const dtHeightQuery* heightQuery);
    void SetObstacleAvoidanceParams(int index, const ObstacleAvoidanceParams& params);
    const ObstacleAvoidanceParams* GetObstacleAvoidanceParams(int index) const;

    // False (handle -1) when the table cannot grow or the position is not near the mesh.
    bool AddAgent(int& handle, const float* position, const CrowdAgentParams& params);
    void RemoveAgent(int& handle);
    CrowdAgent* GetAgent(int handle);
    const CrowdAgent* GetAgent(int handle) const;
    dtQueryFilter* GetAgentFilter(int handle);
    CrowdOffMeshAnimation* GetOffMeshAnimation(int handle);
    void UpdateAgentParams(int handle, const CrowdAgentParams& params);
    void SetAgentAreaCosts(int handle, const float* costs, int count);
    void SetOffMeshLinkRef(int handle, dtRef ref);
    void SetAgentPosition(int handle, const float* position);
    bool RequestTarget(int handle, dtRef ref, const float* position);
    bool AdjustTarget(int handle, dtRef ref, const float* position);
    void StopAgent(int handle);
    void ResumeAgent(int handle);
    void ResetAgent(int handle);
    // After the mesh under the agents changed; false when the agent lost the mesh.
    bool ReanchorAgent(int handle);
    float GetRemainingDistance(int handle);
    void CompleteOffMeshLink(int handle);

    bool AddObstacle(int& handle);
    void RemoveObstacle(int& handle);
    CrowdObstacle* GetObstacle(int handle);

    bool IsOffMeshLinkOccupied(dtRef ref) const;
    void MarkOffMeshLinkOccupied(dtRef ref);

    void Update(float dt, dtContext* profiler);
    // The scheduler the update's jobs go to; null (the default) takes the player's.
    void SetJobScheduler(JobScheduler* scheduler) { m_JobScheduler = scheduler; }

    int GetCapacity() const { return m_Capacity; }
    int GetObstacleCapacity() const { return m_ObstacleCapacity; }
    int GetActiveAgentCount() const { return m_ActiveAgentCount; }
    const float* GetQueryExtents() const { return m_QueryExtents; }
    dtNavMeshQuery* GetNavMeshQuery() const { return m_NavQuery; }
    PathQueue& GetPathQueue() { return m_PathQueue; }
    int GetMoveRequestCount() const { return m_MoveRequestCount; }
    // Jobs the last update ran its phases in.
    int GetLastJobCount() const { return m_LastJobCount; }
    // The job split for a number of active agents and workers.
    static int ComputeJobCount(int activeAgents, int workers);

  private:
    struct CrowdJobBatch;
    struct AgentSnapshot
    {
        float npos[3];
        float vel[3];
        float dvel[3];
    };
    enum Phase : int
    {
        kPhaseNeighboursAndCorners,
        kPhaseSteering,
        kPhaseAvoidanceAndIntegration,
        kPhaseFinish,
    };

    bool GrowAgents(int capacity);
    bool GrowObstacles(int capacity);
    bool RebuildGrid();
    bool IsAgentHandle(int handle) const;
    CrowdMoveRequest* FindRequest(int agent);
    void UpdateMoveRequests(float dt);
    void OptimizeTopology(float dt);
    void FillGrid();
    void RunPhase(Phase phase, float dt);
    void RunBatch(Phase phase, int batch, float dt);
    void TakeSnapshot();
    void TriggerOffMeshLinks();
    void ResolveCollisions();
    void TraverseOffMeshLinks(float dt);
    static int RunJob(void* userData);

    // Batch phases (CrowdPhases.cpp); first and count name entries of the active list.
    void FindNeighbours(int first, int count);
    void UpdateBoundaries(int first, int count, const dtNavMeshQuery& query);
    void UpdateCornersAndVisibility(int first, int count, const dtNavMeshQuery& query);
    void CheckPathValidity(int first, int count, const dtNavMeshQuery& query);
    void Steer(int first, int count, float dt);
    void PlanAvoidance(int first, int count);
    void Integrate(int first, int count, float dt);
    void FinishMovement(int first, int count, float dt, const dtNavMeshQuery& query);
    float MeasureRemainingDistance(const CrowdAgent& agent) const;

    int32_t m_Capacity = 0;
    int32_t m_FreeHead = 0;
    int32_t m_MaxPathQueueIterations = 0;
    CrowdAgent* m_Agents = nullptr;
    CrowdOffMeshAnimation* m_Animations = nullptr;
    dtQueryFilter* m_Filters = nullptr;
    PathQueue m_PathQueue;
    ObstacleAvoidanceParams m_AvoidanceParams[kAvoidanceParamCount];
    ProximityGrid* m_Grid = nullptr;
    dtRef* m_PathResult = nullptr;
    dtRef* m_OccupiedLinks = nullptr;
    int32_t m_OccupiedLinkCapacity = 0;
    int32_t m_OccupiedLinkCount = 0;
    int32_t* m_ActiveAgents = nullptr;
    int32_t* m_ActiveObstacles = nullptr;
    int32_t m_ActiveAgentCount = 0;
    int32_t m_ActiveObstacleCount = 0;
    int32_t m_ObstacleCapacity = 0;
    int32_t m_ObstacleCount = 0;
    uint8_t* m_ObstacleUsed = nullptr;
    CrowdObstacle* m_Obstacles = nullptr;
    float m_QueryExtents[3] = {0, 0, 0};
    CrowdMoveRequest* m_MoveRequests = nullptr;
    int32_t m_MoveRequestCount = 0;
    dtNavMeshQuery* m_NavQuery = nullptr;
    const dtNavMesh* m_NavMesh = nullptr;

    // Per update: the job queries (local searches only), the batches and the snapshot of the
    // agents other jobs read.
    dtNavMeshQuery* m_JobQueries[kMaxJobs] = {};
    CrowdJobBatch* m_Jobs = nullptr;
    AgentSnapshot* m_Snapshot = nullptr;
    int32_t m_GridAgentCount = 0;
    int32_t m_JobCount = 1;
    int32_t m_LastJobCount = 0;
    JobScheduler* m_JobScheduler = nullptr;
};
