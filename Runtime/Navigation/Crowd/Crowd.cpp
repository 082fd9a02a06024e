// The crowd's tables and its operations on agents, obstacles and move requests. The update
// lives in CrowdUpdate.cpp, its batch phases in CrowdPhases.cpp.
#include "Runtime/Navigation/Crowd/Crowd.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Navigation/Core/NavMeshAllocation.h"
#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Runtime/Navigation/Crowd/Internal/CrowdJobBatch.h"
#include "Runtime/Navigation/Crowd/ProximityGrid.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace
{
constexpr int kCrowdCorridorCapacity = 256;
constexpr int kCrowdQueueSearchNodes = 4096;
constexpr int kCrowdQuerySearchNodes = 512;
constexpr int kCrowdReanchorRayPolys = 32;

// Resizes with a raw realloc: elements move bitwise, without constructors or destructors, and only
// the new tail is zeroed. Growing from 4 to 8 clears entries 4 to 7. Pointers into the old block
// are invalid after success; on failure the member keeps its old value.
template <class T> bool GrowCrowdArray(T*& array, int oldCount, int newCount)
{
    T* grown = static_cast<T*>(navRealloc(array, sizeof(T) * (size_t)newCount));
    if (grown == nullptr)
        return false;
    std::memset(static_cast<void*>(grown + oldCount), 0, sizeof(T) * (size_t)(newCount - oldCount));
    array = grown;
    return true;
}
} // namespace

Crowd::Crowd() = default;

Crowd::~Crowd()
{
    // Purge only resets the count of occupied links and keeps their array, so the destructor frees
    // that array itself.
    Purge();
    navFree(m_OccupiedLinks);
    m_OccupiedLinks = nullptr;
}

void Crowd::Purge()
{
    // The corridors must be released while the agent table still exists and m_Capacity still gives
    // its length.
    for (int i = 0; i < m_Capacity; ++i)
        m_Agents[i].corridor.Free();
    navFree(m_Agents);
    navFree(m_Animations);
    navFree(m_Filters);
    navFree(m_MoveRequests);
    navFree(m_PathResult);
    navFree(m_ActiveAgents);
    navFree(m_ActiveObstacles);
    navFree(m_ObstacleUsed);
    navFree(m_Obstacles);
    navFree(m_Snapshot);
    navFree(m_Jobs);
    if (m_Grid != nullptr)
    {
        // The grid was constructed by placement new in navAlloc memory, so its destructor is
        // called by hand before the block is freed.
        m_Grid->~ProximityGrid();
        navFree(m_Grid);
    }
    destroyNavMeshQuery(m_NavQuery);
    for (dtNavMeshQuery*& query : m_JobQueries)
    {
        destroyNavMeshQuery(query);
        query = nullptr;
    }
    // Nulled pointers and zero capacities let Purge run again, from Init or the destructor,
    // without freeing twice, and let the tables grow again from nothing.
    m_Agents = nullptr;
    m_Animations = nullptr;
    m_Filters = nullptr;
    m_MoveRequests = nullptr;
    m_PathResult = nullptr;
    m_ActiveAgents = nullptr;
    m_ActiveObstacles = nullptr;
    m_ObstacleUsed = nullptr;
    m_Obstacles = nullptr;
    m_Snapshot = nullptr;
    m_Jobs = nullptr;
    m_Grid = nullptr;
    m_NavQuery = nullptr;
    m_NavMesh = nullptr;
    m_Capacity = m_FreeHead = 0;
    m_ActiveAgentCount = m_ActiveObstacleCount = 0;
    m_ObstacleCapacity = m_ObstacleCount = 0;
    m_MoveRequestCount = 0;
    m_OccupiedLinkCount = 0;
}

// Starts from an empty crowd on each call. Purge destroys the queries, so SetNavMesh has to follow
// before AddAgent can succeed. After a false return some tables may be allocated; the next Purge
// releases them. With a capacity of 0 no agent or obstacle table is made here, and the first add
// grows it.
bool Crowd::Init(int capacity, int maxPathQueueIterations)
{
    Purge();
    m_MaxPathQueueIterations = maxPathQueueIterations;
    for (ObstacleAvoidanceParams& params : m_AvoidanceParams)
        params = ObstacleAvoidanceParams{};
    m_Jobs = static_cast<CrowdJobBatch*>(navAlloc(sizeof(CrowdJobBatch) * kMaxJobs));
    m_PathResult = static_cast<dtRef*>(navAlloc(sizeof(dtRef) * kMaxPathResult));
    if (m_Jobs == nullptr || m_PathResult == nullptr)
        return false;
    return GrowAgents(capacity) && GrowObstacles(capacity);
}

// The new grid is complete before the old one is dropped, so a failure leaves m_Grid as it was.
// Its size follows both tables: 100 agents and 20 obstacles pass 4 * 120 = 480 to Init.
bool Crowd::RebuildGrid()
{
    void* memory = navAlloc(sizeof(ProximityGrid));
    if (memory == nullptr)
        return false;
    ProximityGrid* grid = new (memory) ProximityGrid();
    if (!grid->Init(4 * (m_Capacity + m_ObstacleCapacity)))
    {
        grid->~ProximityGrid();
        navFree(grid);
        return false;
    }
    if (m_Grid != nullptr)
    {
        m_Grid->~ProximityGrid();
        navFree(m_Grid);
    }
    m_Grid = grid;
    return true;
}

// Requires an exhausted free list, because m_FreeHead is overwritten with the first new slot and
// any slots still linked would be lost. Init calls it after Purge, AddAgent only when the head
// equals the capacity.
bool Crowd::GrowAgents(int capacity)
{
    if (capacity <= m_Capacity)
        return true;
    const int old = m_Capacity;
    // m_Capacity rises only once all these arrays have grown. If a later one fails, the earlier
    // ones are merely longer than m_Capacity says, and a retry clears their tails again.
    if (!GrowCrowdArray(m_Agents, old, capacity) || !GrowCrowdArray(m_MoveRequests, old, capacity) ||
        !GrowCrowdArray(m_Filters, old, capacity) || !GrowCrowdArray(m_Animations, old, capacity) ||
        !GrowCrowdArray(m_ActiveAgents, old, capacity) || !GrowCrowdArray(m_Snapshot, old, capacity))
        return false;
    for (int i = old; i < capacity; ++i)
    {
        // GrowCrowdArray only zero-fills, so the filter's constructor has to run here to give it
        // its defaults.
        new (&m_Filters[i]) dtQueryFilter();
        CrowdAgent& agent = m_Agents[i];
        agent.corridor.mesh = m_NavMesh;
        agent.corridor.flags = PathCorridor::kValid;
        agent.boundary.Reset();
        agent.active = 0;
        // While a slot is free, neighbourCount holds the index of the next free slot. Growing from
        // 2 to 4 links slot 2 to 3 and slot 3 to 4, and 4, the new capacity, ends the list.
        agent.neighbourCount = i + 1;
        m_Animations[i].linkRef = 0;
    }
    m_FreeHead = old;
    m_Capacity = capacity;
    return RebuildGrid();
}

bool Crowd::GrowObstacles(int capacity)
{
    if (capacity <= m_ObstacleCapacity)
        return true;
    const int old = m_ObstacleCapacity;
    if (!GrowCrowdArray(m_ObstacleUsed, old, capacity) || !GrowCrowdArray(m_Obstacles, old, capacity) ||
        !GrowCrowdArray(m_ActiveObstacles, old, capacity))
        return false;
    m_ObstacleCapacity = capacity;
    return RebuildGrid();
}

bool Crowd::SetNavMesh(const dtNavMesh* mesh, float radius)
{
    if (!m_PathQueue.Init(kMaxPathResult, kCrowdQueueSearchNodes, mesh))
        return false;
    dtNavMeshQuery* query = createNavMeshQuery(mesh, kCrowdQuerySearchNodes);
    if (query == nullptr)
        return false;
    destroyNavMeshQuery(m_NavQuery);
    m_NavQuery = query;
    for (dtNavMeshQuery*& jobQuery : m_JobQueries)
    {
        destroyNavMeshQuery(jobQuery);
        jobQuery = createNavMeshQuery(mesh, 0);
        if (jobQuery == nullptr)
            return false;
    }
    m_NavMesh = mesh;
    // Free slots are updated as well as used ones, so no corridor in the table keeps a pointer to
    // the previous mesh.
    for (int i = 0; i < m_Capacity; ++i)
        m_Agents[i].corridor.mesh = mesh;
    // The search box of the nearest-polygon lookups scales with the radius: 0.5 gives extents of
    // 1.0, 0.75 and 1.0.
    NavVSet(m_QueryExtents, 2.0f * radius, 1.5f * radius, 2.0f * radius);
    return true;
}

// Reaches only the queries that exist now. SetNavMesh creates new ones without a height query, so
// this has to be called again after it.
void Crowd::SetHeightQuery(const dtHeightQuery* heightQuery)
{
    if (m_NavQuery != nullptr)
        m_NavQuery->setHeightQuery(heightQuery);
    if (m_PathQueue.GetQuery() != nullptr)
        m_PathQueue.GetQuery()->setHeightQuery(heightQuery);
    for (dtNavMeshQuery* query : m_JobQueries)
        if (query != nullptr)
            query->setHeightQuery(heightQuery);
}

void Crowd::SetObstacleAvoidanceParams(int index, const ObstacleAvoidanceParams& params)
{
    if (index >= 0 && index < kAvoidanceParamCount)
        m_AvoidanceParams[index] = params;
}

const ObstacleAvoidanceParams* Crowd::GetObstacleAvoidanceParams(int index) const
{
    return index >= 0 && index < kAvoidanceParamCount ? &m_AvoidanceParams[index] : nullptr;
}

// Tests the range only, and asserts when it fails. The handle of a free slot passes, so callers
// must hold the handle of an agent that is still in the crowd.
bool Crowd::IsAgentHandle(int handle) const
{
    const bool valid = handle >= 0 && handle < m_Capacity;
    AssertMsg(valid, "Crowd agent handle outside the agent table");
    return valid;
}

// The result points into m_Agents, which moves when AddAgent grows the table, so it must not be
// kept across an add.
CrowdAgent* Crowd::GetAgent(int handle)
{
    return IsAgentHandle(handle) ? &m_Agents[handle] : nullptr;
}

const CrowdAgent* Crowd::GetAgent(int handle) const
{
    return IsAgentHandle(handle) ? &m_Agents[handle] : nullptr;
}

dtQueryFilter* Crowd::GetAgentFilter(int handle)
{
    return IsAgentHandle(handle) ? &m_Filters[handle] : nullptr;
}

CrowdOffMeshAnimation* Crowd::GetOffMeshAnimation(int handle)
{
    return IsAgentHandle(handle) ? &m_Animations[handle] : nullptr;
}

// Pops the head of the free list, doubling the table first if the list is exhausted (0, 1, 2, 4
// and so on), then places the agent on the nearest polygon its walkable mask allows. Failures
// after the pop go through giveBack, and the handle stays -1.
bool Crowd::AddAgent(int& handle, const float* position, const CrowdAgentParams& params)
{
    handle = -1;
    if (m_FreeHead == m_Capacity && !GrowAgents(m_Capacity == 0 ? 1 : m_Capacity * 2))
        return false;
    const int slot = m_FreeHead;
    // This reference has to be taken after the growth above, which can move the table.
    CrowdAgent& agent = m_Agents[slot];
    const int nextFree = agent.neighbourCount;
    m_FreeHead = nextFree;
    auto giveBack = [&]
    {
        // m_FreeHead still holds the slot's old successor here, so relinking restores the list
        // exactly as it was before the pop.
        agent.neighbourCount = m_FreeHead;
        m_FreeHead = slot;
    };

    // The slot's own filter still has the mask of its previous use until UpdateAgentParams runs,
    // so the lookup uses a local filter.
    dtQueryFilter filter;
    filter.includeFlags = params.walkableMask;
    dtRef ref = 0;
    float nearest[3] = {0, 0, 0};
    if (m_NavQuery == nullptr)
    {
        giveBack();
        return false;
    }
    m_NavQuery->findNearestPoly(position, m_QueryExtents, &filter, &ref, nearest);
    if (ref == 0 || !agent.corridor.Init(m_NavMesh, kCrowdCorridorCapacity))
    {
        giveBack();
        return false;
    }
    handle = slot;
    agent.corridor.Reset(ref, nearest);
    agent.boundary.Reset();
    UpdateAgentParams(slot, params);
    // From here the field counts neighbours again; the free-list link it held has already moved to
    // m_FreeHead.
    agent.neighbourCount = 0;
    agent.cornerCount = 0;
    NavVSet(agent.disp, 0, 0, 0);
    NavVSet(agent.dvel, 0, 0, 0);
    NavVSet(agent.vel, 0, 0, 0);
    NavVSet(agent.nvel, 0, 0, 0);
    NavVSet(agent.moveVel, 0, 0, 0);
    NavVCopy(agent.npos, nearest);
    // A negative value means the distance is not known, and makes GetRemainingDistance work it
    // out.
    agent.remainingDistance = -1.0f;
    agent.topologyOptTime = 0.0f;
    agent.desiredSpeed = 0.0f;
    agent.state = kCrowdAgentIdle;
    agent.active = 1;
    agent.stopped = 0;
    agent.braking = 0;
    agent.hasRequest = 0;
    return true;
}

void Crowd::RemoveAgent(int& handle)
{
    if (!IsAgentHandle(handle))
        return;
    // Has to come first: it releases the occupied link and clears linkRef, which the slot's next
    // agent would otherwise inherit.
    CompleteOffMeshLink(handle);
    CrowdAgent& agent = m_Agents[handle];
    agent.active = 0;
    agent.corridor.Free();
    // The slot becomes the new head, so the next AddAgent reuses it first.
    agent.neighbourCount = m_FreeHead;
    m_FreeHead = handle;
    handle = -1;
}

CrowdMoveRequest* Crowd::FindRequest(int agent)
{
    for (int i = 0; i < m_MoveRequestCount; ++i)
        if (m_MoveRequests[i].agent == agent)
            return &m_MoveRequests[i];
    return nullptr;
}

void Crowd::UpdateAgentParams(int handle, const CrowdAgentParams& params)
{
    if (!IsAgentHandle(handle))
        return;
    CrowdAgent& agent = m_Agents[handle];
    agent.params = params;
    dtQueryFilter& filter = m_Filters[handle];
    if (params.walkableMask == filter.includeFlags)
        return;
    filter.includeFlags = params.walkableMask;
    // Only an agent with corners, a corridor of several polygons or a partial path has a route
    // planned under the old mask.
    if (agent.cornerCount > 0 || agent.corridor.count > 1 || agent.corridor.IsPartial())
        agent.corridor.MarkStale(true);
    // A path still in the queue was requested under the old mask, so its stamp is invalidated too.
    // A queueHandle of 0 means nothing is queued.
    if (agent.hasRequest)
        if (CrowdMoveRequest* request = FindRequest(handle))
            if (request->queueHandle != 0)
                m_PathQueue.InvalidateStamp(request->queueHandle);
}

// Overwrites the first count costs, at most 32: a count of 3 changes areas 0 to 2 and leaves the
// rest. Unlike a mask change, this does not mark the corridor stale.
void Crowd::SetAgentAreaCosts(int handle, const float* costs, int count)
{
    if (!IsAgentHandle(handle) || count < 1)
        return;
    const int n = count < 32 ? count : 32;
    for (int i = 0; i < n; ++i)
        m_Filters[handle].areaCost[i] = costs[i];
}

void Crowd::SetOffMeshLinkRef(int handle, dtRef ref)
{
    if (IsAgentHandle(handle))
        m_Animations[handle].linkRef = ref;
}

// For an agent that is not idle only npos changes and the corridor stays. An idle agent's corridor
// is moved along the mesh and cut back to its first polygon, and npos then takes the position the
// corridor reached, which may differ from the one asked for.
void Crowd::SetAgentPosition(int handle, const float* position)
{
    if (!IsAgentHandle(handle))
        return;
    CrowdAgent& agent = m_Agents[handle];
    NavVCopy(agent.npos, position);
    agent.remainingDistance = -1.0f;
    if (agent.state != kCrowdAgentIdle || m_NavQuery == nullptr)
        return;
    agent.corridor.MovePosition(position, *m_NavQuery, m_Filters[handle]);
    agent.corridor.Reset(agent.corridor.GetFirstPoly(), agent.corridor.pos);
    NavVCopy(agent.npos, agent.corridor.pos);
    agent.cornerCount = 0;
}

// An agent has at most one request, so a new target overwrites the pending one, and a table of
// m_Capacity entries is enough.
bool Crowd::RequestTarget(int handle, dtRef ref, const float* position)
{
    if (!IsAgentHandle(handle))
        return false;
    CrowdMoveRequest* request = FindRequest(handle);
    if (request == nullptr)
    {
        if (m_MoveRequestCount >= m_Capacity)
            return false;
        request = &m_MoveRequests[m_MoveRequestCount++];
        std::memset(request, 0, sizeof(*request));
        request->agent = handle;
    }
    request->targetRef = ref;
    NavVCopy(request->targetPos, position);
    request->queueHandle = 0;
    request->state = CrowdMoveRequest::kRequesting;
    request->temporaryPath[0] = ref;
    request->temporaryPathCount = 1;
    CrowdAgent& agent = m_Agents[handle];
    // An agent on an off-mesh link keeps that state; CompleteOffMeshLink sets it to walking when
    // the link is done.
    if (agent.state != kCrowdAgentOnOffMeshLink)
        agent.state = kCrowdAgentWalking;
    agent.hasRequest = 1;
    return true;
}

// A pending request keeps its state and only receives the adjusted target; without one, a new
// request starts directly in the adjusting state.
bool Crowd::AdjustTarget(int handle, dtRef ref, const float* position)
{
    if (!IsAgentHandle(handle))
        return false;
    CrowdMoveRequest* request = FindRequest(handle);
    if (request == nullptr)
    {
        if (m_MoveRequestCount >= m_Capacity)
            return false;
        request = &m_MoveRequests[m_MoveRequestCount++];
        std::memset(request, 0, sizeof(*request));
        request->agent = handle;
        request->state = CrowdMoveRequest::kAdjusting;
    }
    request->adjustRef = ref;
    NavVCopy(request->adjustPos, position);
    CrowdAgent& agent = m_Agents[handle];
    if (agent.state != kCrowdAgentOnOffMeshLink)
        agent.state = kCrowdAgentWalking;
    agent.hasRequest = 1;
    return true;
}

void Crowd::StopAgent(int handle)
{
    if (IsAgentHandle(handle))
        m_Agents[handle].stopped = 1;
}

void Crowd::ResumeAgent(int handle)
{
    if (IsAgentHandle(handle))
        m_Agents[handle].stopped = 0;
}

void Crowd::ResetAgent(int handle)
{
    if (!IsAgentHandle(handle))
        return;
    // Must precede the lines below, since it can set the state to walking and move npos to the
    // link's end; the reset then uses that position and ends in idle.
    CompleteOffMeshLink(handle);
    CrowdAgent& agent = m_Agents[handle];
    agent.cornerCount = 0;
    agent.hasRequest = 0;
    agent.corridor.Reset(agent.corridor.GetFirstPoly(), agent.npos);
    agent.state = kCrowdAgentIdle;
    agent.remainingDistance = -1.0f;
    NavVSet(agent.dvel, 0, 0, 0);
}

// Finds the polygon now nearest to the corridor's position and restarts the corridor there, marked
// stale and partial. If the agent had corners, a ray towards the first one yields a provisional
// corridor and a single corner, so it still has something to steer by.
bool Crowd::ReanchorAgent(int handle)
{
    if (!IsAgentHandle(handle) || m_NavQuery == nullptr)
        return false;
    CrowdAgent& agent = m_Agents[handle];
    const dtQueryFilter& filter = m_Filters[handle];
    dtRef ref = 0;
    float nearest[3] = {0, 0, 0};
    m_NavQuery->findNearestPoly(agent.corridor.pos, m_QueryExtents, &filter, &ref, nearest);
    if (ref == 0)
    {
        ResetAgent(handle);
        agent.corridor.SetValid(false);
        agent.cornerCount = 0;
        return false;
    }
    NavVCopy(agent.npos, nearest);
    agent.corridor.Reset(ref, nearest);
    agent.corridor.MarkStale(true);
    agent.corridor.SetPartial(true);
    if (agent.cornerCount == 0)
        return true;

    dtRef visited[kCrowdReanchorRayPolys];
    int visitedCount = 0;
    float t = 0.0f, normal[3];
    const float* oldCorner = agent.cornerVerts;
    m_NavQuery->raycast(ref, nearest, oldCorner, &filter, &t, nullptr, normal, visited, &visitedCount,
                        kCrowdReanchorRayPolys);
    if (visitedCount > 0)
    {
        // oldCorner points into cornerVerts, so the hit point is computed in a local before that
        // corner is overwritten.
        float hit[3];
        // A t of 1 or more means the ray reached the corner and is clamped to it. With the corner
        // 10 units away, a t of 0.4 puts the new corner 4 units along.
        NavVLerp(hit, nearest, oldCorner, t < 1.0f ? t : 1.0f);
        agent.corridor.SetCorridor(hit, *m_NavQuery, visited, visitedCount, true);
        NavVCopy(agent.cornerVerts, hit);
        agent.cornerPolys[0] = visited[visitedCount - 1];
    }
    else
    {
        NavVCopy(agent.cornerVerts, nearest);
        agent.cornerPolys[0] = ref;
    }
    // Marked as the path's end, so MeasureRemainingDistance gives a finite distance to this
    // provisional corner.
    agent.cornerFlags[0] = kStraightPathEnd;
    agent.cornerCount = 1;
    return true;
}

// Returns the stored distance if it is known. Otherwise it refreshes the agent's corners, which is
// why it is not const, and measures along them without storing the result. Infinity stands for an
// unknown distance, as on an off-mesh link.
float Crowd::GetRemainingDistance(int handle)
{
    if (!IsAgentHandle(handle))
        return std::numeric_limits<float>::infinity();
    CrowdAgent& agent = m_Agents[handle];
    if (agent.remainingDistance >= 0.0f)
        return agent.remainingDistance;
    if (agent.state == kCrowdAgentOnOffMeshLink)
        return std::numeric_limits<float>::infinity();
    if (m_NavQuery != nullptr)
        agent.corridor.FindCorners(agent.cornerVerts, agent.cornerFlags, agent.cornerPolys,
                                   &agent.cornerCount, CrowdAgent::kMaxCorners, *m_NavQuery);
    return MeasureRemainingDistance(agent);
}

// Sums the straight pieces from npos through the corners: 3 units to the first and 4 more to the
// second give 7. If the last corner is not the path's end, the list stops short of the target and
// the result is infinity. Without corners, only a corridor of one polygon can be measured,
// straight to its target.
float Crowd::MeasureRemainingDistance(const CrowdAgent& agent) const
{
    const float infinity = std::numeric_limits<float>::infinity();
    if (agent.cornerCount > 0)
    {
        if ((agent.cornerFlags[agent.cornerCount - 1] & kStraightPathEnd) == 0)
            return infinity;
        float distance = NavVDist(agent.npos, &agent.cornerVerts[0]);
        for (int i = 1; i < agent.cornerCount; ++i)
            distance += NavVDist(&agent.cornerVerts[(i - 1) * 3], &agent.cornerVerts[i * 3]);
        return distance;
    }
    if (agent.corridor.count == 1)
        return NavVDist(agent.npos, agent.corridor.target);
    return infinity;
}

void Crowd::CompleteOffMeshLink(int handle)
{
    if (!IsAgentHandle(handle))
        return;
    CrowdOffMeshAnimation& animation = m_Animations[handle];
    // A linkRef of 0 means no link is in use, so repeated calls change nothing.
    if (animation.linkRef == 0)
        return;
    for (int i = 0; i < m_OccupiedLinkCount; ++i)
        if (m_OccupiedLinks[i] == animation.linkRef)
        {
            // The last entry fills the gap, so the order of the list is not kept.
            m_OccupiedLinks[i] = m_OccupiedLinks[--m_OccupiedLinkCount];
            break;
        }
    animation.linkRef = 0;
    CrowdAgent& agent = m_Agents[handle];
    agent.state = kCrowdAgentWalking;
    NavVCopy(agent.npos, animation.endPos);
}

bool Crowd::AddObstacle(int& handle)
{
    handle = -1;
    int slot = -1;
    if (m_ObstacleCount < m_ObstacleCapacity)
    {
        // m_ObstacleCount matches the number of used flags, so a count below the capacity means
        // this scan finds a free slot.
        for (int i = 0; i < m_ObstacleCapacity && slot < 0; ++i)
            if (m_ObstacleUsed[i] == 0)
                slot = i;
    }
    else
    {
        const int old = m_ObstacleCapacity;
        if (!GrowObstacles(old == 0 ? 1 : old * 2))
            return false;
        // With every old slot taken, the first new one is free, and its index is the old capacity.
        slot = old;
    }
    if (slot < 0)
        return false;
    m_ObstacleUsed[slot] = 1;
    std::memset(&m_Obstacles[slot], 0, sizeof(CrowdObstacle));
    ++m_ObstacleCount;
    handle = slot;
    return true;
}

void Crowd::RemoveObstacle(int& handle)
{
    // The used flag makes a second removal of the same slot a no-op, which keeps m_ObstacleCount
    // right.
    if (handle < 0 || handle >= m_ObstacleCapacity || m_ObstacleUsed[handle] == 0)
        return;
    m_ObstacleUsed[handle] = 0;
    --m_ObstacleCount;
    handle = -1;
}

CrowdObstacle* Crowd::GetObstacle(int handle)
{
    return handle >= 0 && handle < m_ObstacleCapacity && m_ObstacleUsed[handle] ? &m_Obstacles[handle]
                                                                                : nullptr;
}

bool Crowd::IsOffMeshLinkOccupied(dtRef ref) const
{
    for (int i = 0; i < m_OccupiedLinkCount; ++i)
        if (m_OccupiedLinks[i] == ref)
            return true;
    return false;
}

void Crowd::MarkOffMeshLinkOccupied(dtRef ref)
{
    // Keeping each ref in the list once lets CompleteOffMeshLink stop at its first match.
    if (IsOffMeshLinkOccupied(ref) || m_OccupiedLinkCount >= m_OccupiedLinkCapacity)
        return;
    m_OccupiedLinks[m_OccupiedLinkCount++] = ref;
}

// Takes the smallest of 4 * workers + 4, kMaxJobs and one job per full 50 agents. With 4 workers,
// 1000 agents give min(20, 16, 20) = 16 jobs and 120 agents give 2. The early return covers fewer
// than 50 agents, where the division would give 0.
int Crowd::ComputeJobCount(int activeAgents, int workers)
{
    if (workers <= 0 || activeAgents < kAgentsPerJob)
        return 1;
    int jobs = 4 * workers + 4;
    jobs = jobs < kMaxJobs ? jobs : kMaxJobs;
    const int byAgents = activeAgents / kAgentsPerJob;
    return jobs < byAgents ? jobs : byAgents;
}
