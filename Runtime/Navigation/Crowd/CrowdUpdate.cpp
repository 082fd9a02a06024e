// One crowd update: preparation (move requests, topology, the grid), the movement phases split
// into jobs, and the steps that run on the calling thread between them.
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Navigation/Core/NavMeshAllocation.h"
#include "Runtime/Navigation/Core/NavMeshContext.h"
#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Runtime/Navigation/Crowd/Crowd.h"
#include "Runtime/Navigation/Crowd/Internal/CrowdJobBatch.h"
#include "Runtime/Navigation/Crowd/ProximityGrid.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr int kCrowdTimerRequests = 6;
constexpr int kCrowdTimerGrid = 4;
// Capacity of the buffer for the polygons a target crosses in one adjustment.
constexpr int kCrowdAdjustMaxVisited = 16;
constexpr int kCrowdCollisionIterations = 4;
// Walking time in seconds that must be exceeded before an agent's corridor can be optimised again.
constexpr float kCrowdTopologyInterval = 0.5f;
} // namespace

// Advances the move requests in two passes around the path queue's update. The first applies
// target changes and queues new searches; the second collects results and drops finished requests.
// Queuing ahead of the update lets a search start within the same call.
void Crowd::UpdateMoveRequests(float)
{
    const dtNavMeshQuery& query = *m_NavQuery;
    for (int i = 0; i < m_MoveRequestCount; ++i)
    {
        CrowdMoveRequest& request = m_MoveRequests[i];
        CrowdAgent& agent = m_Agents[request.agent];
        // Setting kNone is enough to drop the request, as the second pass does not keep entries in
        // that state.
        if (!agent.active || !agent.hasRequest)
        {
            request.state = CrowdMoveRequest::kNone;
            continue;
        }
        const dtQueryFilter& filter = m_Filters[request.agent];
        if (request.adjustRef != 0)
        {
            // In this state the corridor's own target is moved and the request is finished. In the
            // other states the new path is still to come, so the change is recorded in
            // temporaryPath instead.
            if (request.state == CrowdMoveRequest::kAdjusting)
            {
                agent.corridor.MoveTargetPosition(request.adjustPos, query, filter);
                request.state = CrowdMoveRequest::kDone;
            }
            else
            {
                float reached[3];
                dtRef visited[kCrowdAdjustMaxVisited];
                int visitedCount = 0;
                // The walk starts from where the target last stood, so temporaryPath must hold at
                // least one polygon.
                const dtRef from = request.temporaryPath[request.temporaryPathCount - 1];
                if (!NavStatusFailed(query.moveOverSurface(from, request.targetPos, request.adjustPos,
                                                           &filter, reached, visited, &visitedCount,
                                                           kCrowdAdjustMaxVisited)))
                {
                    // The trail of the moving target is merged into the search result later,
                    // because a search already queued still heads for the earlier target. A failed
                    // walk leaves target and trail as they were.
                    request.temporaryPathCount =
                        MergeCorridorEndMoved(request.temporaryPath, request.temporaryPathCount,
                                              CrowdMoveRequest::kMaxTemporaryPath, visited, visitedCount);
                    NavVCopy(request.targetPos, reached);
                }
                request.adjustRef = 0;
                NavVSet(request.adjustPos, 0, 0, 0);
            }
        }
        if (request.state == CrowdMoveRequest::kRequesting)
        {
            const dtRef first = agent.corridor.GetFirstPoly();
            request.queueHandle =
                m_PathQueue.Request(first, request.targetRef, agent.corridor.pos, request.targetPos, filter);
            // Handle 0 means that the queue did not take the request. The state stays kRequesting,
            // so the next update tries again.
            if (request.queueHandle != 0)
            {
                // The corridor shrinks to its first polygon with the agent's own position as
                // target, so the agent does not follow its old route while the search runs. It
                // also makes the corridor end where the requested path starts, which the second
                // pass checks.
                agent.corridor.SetCorridor(agent.corridor.pos, query, &first, 1, false);
                request.state = CrowdMoveRequest::kWaitingForQueue;
            }
        }
    }

    m_PathQueue.Update(m_MaxPathQueueIterations);

    int kept = 0;
    for (int i = 0; i < m_MoveRequestCount; ++i)
    {
        CrowdMoveRequest& request = m_MoveRequests[i];
        CrowdAgent& agent = m_Agents[request.agent];
        if (request.state == CrowdMoveRequest::kWaitingForQueue)
        {
            const dtQueryStatus status = m_PathQueue.GetRequestStatus(request.queueHandle);
            if (NavStatusFailed(status))
            {
                request.queueHandle = 0;
                request.state = CrowdMoveRequest::kNone;
                agent.corridor.SetValid(false);
            }
            else if (NavStatusSucceeded(status))
            {
                int count = 0;
                uint32_t stamp = 0;
                m_PathQueue.GetPathResult(request.queueHandle, m_PathResult, &count, &stamp, kMaxPathResult);
                agent.corridor.stamp = stamp;
                if (request.temporaryPathCount > 1)
                    count = MergeCorridorEndMoved(m_PathResult, count, kMaxPathResult, request.temporaryPath,
                                                  request.temporaryPathCount);
                // The request is dropped unless the corridor is set below.
                request.state = CrowdMoveRequest::kNone;
                PathCorridor& corridor = agent.corridor;
                if (count > 0 && m_PathResult[0] == corridor.GetLastPoly())
                {
                    // The polygon shared by both is left out of the prefix so that it appears
                    // once: corridor A, B and result B, C, D join to A, B, C, D.
                    const int prefix = corridor.count - 1;
                    if (prefix > 0)
                    {
                        // Cuts the far end so that the joined path fits. With a limit of 10, a
                        // corridor of 4 and a result of 9, the prefix is 3 and count becomes 10 +
                        // 1 - 4 = 7.
                        if (prefix + count > kMaxPathResult)
                            count = kMaxPathResult + 1 - corridor.count;
                        // The shift comes first because the copy after it writes over the old
                        // start of the result. Source and destination can overlap, hence memmove.
                        std::memmove(m_PathResult + prefix, m_PathResult, sizeof(dtRef) * (size_t)count);
                        std::memcpy(m_PathResult, corridor.path, sizeof(dtRef) * (size_t)prefix);
                        count += prefix;
                    }
                    float target[3];
                    NavVCopy(target, request.targetPos);
                    bool usable = true;
                    // A partial, cut or merged path can end in a polygon other than targetRef. The
                    // target is then moved onto that last polygon, so that path and target agree.
                    if (m_PathResult[count - 1] != request.targetRef)
                        usable = query.closestPointOnPoly(m_PathResult[count - 1], request.targetPos,
                                                          target) == kNavStatusSuccess;
                    if (usable)
                    {
                        corridor.SetCorridor(target, query, m_PathResult, count,
                                             (status & kNavStatusPartialResult) != 0);
                        request.state = CrowdMoveRequest::kDone;
                    }
                }
            }
        }
        if (request.state == CrowdMoveRequest::kNone || request.state == CrowdMoveRequest::kDone)
        {
            agent.hasRequest = 0;
            continue;
        }
        // Unfinished requests move up in their old order. kept is never larger than i, so no
        // unread entry is overwritten.
        m_MoveRequests[kept++] = request;
    }
    m_MoveRequestCount = kept;
}

// Improves the corridor of at most one agent per call, which bounds the cost whatever the size of
// the crowd. The longest wait wins and the others keep their time: of 0.6 and 0.9 seconds, 0.9 is
// chosen and starts again from 0.
void Crowd::OptimizeTopology(float dt)
{
    int chosen = -1;
    float chosenTime = 0.0f;
    for (int i = 0; i < m_ActiveAgentCount; ++i)
    {
        CrowdAgent& agent = m_Agents[m_ActiveAgents[i]];
        if (agent.state != kCrowdAgentWalking || agent.corridor.count <= 2)
            continue;
        agent.topologyOptTime += dt;
        if (agent.topologyOptTime > kCrowdTopologyInterval &&
            (chosen < 0 || agent.topologyOptTime > chosenTime))
        {
            chosen = m_ActiveAgents[i];
            chosenTime = agent.topologyOptTime;
        }
    }
    if (chosen < 0)
        return;
    m_Agents[chosen].corridor.OptimizeTopology(*m_NavQuery, m_Filters[chosen]);
    m_Agents[chosen].topologyOptTime = 0.0f;
}

// Enters agents and obstacles into the grid with their swept boxes. Agents get the ids from 0 and
// obstacles follow; the readers tell them apart by m_GridAgentCount, so this numbering must hold.
void Crowd::FillGrid()
{
    // Ids are 16 bits wide, so at most 65535 items enter and agents go first: 65000 agents leave
    // room for 535 obstacles.
    const int agents = m_ActiveAgentCount < 65535 ? m_ActiveAgentCount : 65535;
    const int obstacles = m_ActiveObstacleCount < 65535 - agents ? m_ActiveObstacleCount : 65535 - agents;
    float cellX = 0.0f, cellZ = 0.0f;
    for (int i = 0; i < agents; ++i)
    {
        const CrowdAgent& agent = m_Agents[m_ActiveAgents[i]];
        // The cell grows to the largest swept box, so no box is wider than a cell. Radius 0.5 and
        // a speed of 3 along x need 1 + 6 = 7.
        cellX = std::fmax(cellX, 2.0f * agent.params.radius + 2.0f * std::fabs(agent.vel[0]));
        cellZ = std::fmax(cellZ, 2.0f * agent.params.radius + 2.0f * std::fabs(agent.vel[2]));
    }
    for (int i = 0; i < obstacles; ++i)
    {
        const CrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[i]];
        cellX = std::fmax(cellX, 2.0f * obstacle.radius + 2.0f * std::fabs(obstacle.velocity[0]));
        cellZ = std::fmax(cellZ, 2.0f * obstacle.radius + 2.0f * std::fabs(obstacle.velocity[2]));
    }
    // A grid of empty footprints still needs a cell size.
    m_Grid->Clear(cellX > 0.0f ? cellX : 1.0f, cellZ > 0.0f ? cellZ : 1.0f);
    auto addSwept = [&](uint16_t id, const float* p, const float* v, float r)
    {
        // Covers the item from now until two seconds ahead, like the box FindNeighbours queries. A
        // negative velocity puts the end point on the lower side, hence fmin and fmax.
        const float x1 = p[0] + 2.0f * v[0], z1 = p[2] + 2.0f * v[2];
        m_Grid->AddItem(id, std::fmin(p[0], x1) - r, std::fmin(p[2], z1) - r, std::fmax(p[0], x1) + r,
                        std::fmax(p[2], z1) + r);
    };
    for (int i = 0; i < agents; ++i)
    {
        const CrowdAgent& agent = m_Agents[m_ActiveAgents[i]];
        addSwept((uint16_t)i, agent.npos, agent.vel, agent.params.radius);
    }
    for (int i = 0; i < obstacles; ++i)
    {
        const CrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[i]];
        addSwept((uint16_t)(agents + i), obstacle.position, obstacle.velocity, obstacle.radius);
    }
    m_GridAgentCount = agents;
}

// Copies what Steer and PlanAvoidance read of other agents, so their results do not depend on
// which job runs first. Entries follow the active list, as the neighbour indices of agents do.
void Crowd::TakeSnapshot()
{
    for (int i = 0; i < m_ActiveAgentCount; ++i)
    {
        const CrowdAgent& agent = m_Agents[m_ActiveAgents[i]];
        NavVCopy(m_Snapshot[i].npos, agent.npos);
        NavVCopy(m_Snapshot[i].vel, agent.vel);
        NavVCopy(m_Snapshot[i].dvel, agent.dvel);
    }
}

void Crowd::RunBatch(Phase phase, int batch, float dt)
{
    const CrowdJobBatch& job = m_Jobs[batch];
    switch (phase)
    {
    case kPhaseNeighboursAndCorners:
        // The order counts: the boundary test reads the corners of the previous update, while the
        // validity check reads those just found and the corridor after it was shortened.
        FindNeighbours(job.first, job.count);
        UpdateBoundaries(job.first, job.count, *job.query);
        UpdateCornersAndVisibility(job.first, job.count, *job.query);
        CheckPathValidity(job.first, job.count, *job.query);
        break;
    case kPhaseSteering:
        Steer(job.first, job.count, dt);
        break;
    case kPhaseAvoidanceAndIntegration:
        // The two can share a phase because planning reads the motion of neighbours from the
        // snapshot, not from agents that another job is integrating.
        PlanAvoidance(job.first, job.count);
        Integrate(job.first, job.count, dt);
        break;
    case kPhaseFinish:
        FinishMovement(job.first, job.count, dt, *job.query);
        break;
    }
}

// Has the plain function signature the scheduler calls. The record behind userData must stay in
// place and unchanged until the job has ended.
int Crowd::RunJob(void* userData)
{
    CrowdJobBatch* job = static_cast<CrowdJobBatch*>(userData);
    job->crowd->RunBatch(static_cast<Phase>(job->phase), job->batch, job->dt);
    return 0;
}

// Runs one phase over all batches. The steps that follow read what the jobs wrote, and the next
// phase rewrites the same records, so the group has to be complete before this returns.
void Crowd::RunPhase(Phase phase, float dt)
{
    for (int b = 0; b < m_JobCount; ++b)
    {
        m_Jobs[b].phase = phase;
        m_Jobs[b].dt = dt;
    }
    JobScheduler* scheduler = m_JobScheduler != nullptr ? m_JobScheduler : GetJobScheduler();
    // With a single job, no scheduler or no group, the batches run one after another on this
    // thread.
    const int group = m_JobCount > 1 && scheduler != nullptr ? scheduler->OpenGroup(m_JobCount) : -1;
    if (group < 0)
    {
        for (int b = 0; b < m_JobCount; ++b)
            RunBatch(phase, b, dt);
        return;
    }
    // A batch the scheduler does not accept runs here at once, so its agents are not left out of
    // the phase.
    for (int b = 0; b < m_JobCount; ++b)
        if (!scheduler->EnqueueJob(group, &Crowd::RunJob, &m_Jobs[b], nullptr))
            RunBatch(phase, b, dt);
    scheduler->CompleteGroup(group);
}

// Switches agents near an off-mesh link between walking, waiting and crossing. It runs on the
// calling thread because agents compete for the shared list of occupied links: of two that arrive
// together, the one earlier in the active list goes first.
void Crowd::TriggerOffMeshLinks()
{
    for (int i = 0; i < m_ActiveAgentCount; ++i)
    {
        const int slot = m_ActiveAgents[i];
        CrowdAgent& agent = m_Agents[slot];
        if (agent.state == kCrowdAgentOnOffMeshLink)
            continue;
        const int last = agent.cornerCount - 1;
        // The count is tested first because last is -1 without corners. With radius 0.4 the agent
        // must be nearer than 0.9 to the link corner.
        const bool nearLink =
            agent.cornerCount > 0 && (agent.cornerFlags[last] & kStraightPathOffMeshConnection) != 0 &&
            NavVDist2D(&agent.cornerVerts[last * 3], agent.npos) < 2.25f * agent.params.radius;
        if (!nearLink)
        {
            if (agent.state == kCrowdAgentWaitingAtOffMeshLink)
                agent.state = kCrowdAgentWalking;
            continue;
        }
        // Set ahead of the occupancy test, so an agent that finds the link taken stays waiting.
        // Steer then gives it no speed, and the test is repeated in the next update.
        agent.state = kCrowdAgentWaitingAtOffMeshLink;
        const dtRef link = agent.cornerPolys[last];
        if (IsOffMeshLinkOccupied(link))
            continue;
        CrowdOffMeshAnimation& animation = m_Animations[slot];
        if (agent.corridor.MoveOverOffMeshLink(link, animation.startPos, animation.endPos, *m_NavQuery))
        {
            // Marked at once, so that agents later in this loop already find the link taken.
            MarkOffMeshLinkOccupied(link);
            NavVCopy(animation.initPos, agent.npos);
            animation.linkRef = link;
            animation.t = 0.0f;
            // Progress over the link is measured as a distance: t starts at 0 and is compared with
            // the 2D length of the link.
            animation.tmax = NavVDist2D(animation.startPos, animation.endPos);
            agent.state = kCrowdAgentOnOffMeshLink;
            // Corners and neighbours belong to the walk up to the link, so later steps of this
            // update must not use them.
            agent.cornerCount = 0;
            agent.neighbourCount = 0;
        }
        else
            agent.corridor.SetValid(false);
    }
}

// Pushes overlapping agents apart in four passes. Each pass works out the displacements before it
// moves anyone, so the order of the agents does not affect the result. The pushes ignore the mesh,
// which is why FinishMovement has to follow.
void Crowd::ResolveCollisions()
{
    for (int iteration = 0; iteration < kCrowdCollisionIterations; ++iteration)
    {
        for (int i = 0; i < m_ActiveAgentCount; ++i)
        {
            const int slot = m_ActiveAgents[i];
            CrowdAgent& agent = m_Agents[slot];
            if (agent.state == kCrowdAgentOnOffMeshLink)
                continue;
            NavVSet(agent.disp, 0, 0, 0);
            float weight = 0.0f;
            for (int n = 0; n < agent.neighbourCount; ++n)
            {
                const int index = agent.neighbours[n].index;
                const float* otherPos;
                float otherRadius, f;
                int orderKey;
                if (index < m_GridAgentCount)
                {
                    const CrowdAgent& other = m_Agents[m_ActiveAgents[index]];
                    otherPos = other.npos;
                    otherRadius = other.params.radius;
                    orderKey = m_ActiveAgents[index];
                    f = other.params.priority > agent.params.priority
                            ? 1.0f
                            : (other.params.priority == agent.params.priority ? 0.5f : 0.0f);
                }
                else
                {
                    const CrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[index - m_GridAgentCount]];
                    otherPos = obstacle.position;
                    otherRadius = obstacle.radius;
                    orderKey = m_ActiveAgentCount;
                    f = 1.0f;
                }
                float diff[3];
                NavVSub(diff, agent.npos, otherPos);
                diff[1] = 0.0f;
                const float distSqr = NavVLenSqr(diff);
                const float rsum = agent.params.radius + otherRadius;
                if (distSqr > rsum * rsum)
                    continue;
                const float dist = std::sqrt(distSqr);
                float pen;
                if (dist < 0.0001f)
                {
                    // Coinciding centres give no direction, so the push goes sideways to the
                    // desired velocity and the slot order picks the side. If slots 3 and 7 both
                    // want (1, 0, 0), slot 7 is pushed along +z and slot 3 along -z.
                    if (orderKey < slot)
                        NavVSet(diff, -agent.dvel[2], 0, agent.dvel[0]);
                    else
                        NavVSet(diff, agent.dvel[2], 0, -agent.dvel[0]);
                    pen = 0.01f;
                }
                else
                    pen = (rsum - dist) * f * 0.7f / dist;
                // pen divides out the length of diff. Two equally important agents of radius 0.5
                // at distance 0.8 overlap by 0.2, so each moves 0.2 * 0.5 * 0.7 = 0.07 and 0.06 is
                // left for the next pass.
                NavVMad(agent.disp, agent.disp, diff, pen);
                weight += 1.0f;
            }
            // The average over the overlapping neighbours keeps a dense crowd from adding up to
            // one large jump.
            if (weight > 0.0001f)
                NavVScale(agent.disp, agent.disp, 1.0f / weight);
        }
        for (int i = 0; i < m_ActiveAgentCount; ++i)
        {
            CrowdAgent& agent = m_Agents[m_ActiveAgents[i]];
            if (agent.state != kCrowdAgentOnOffMeshLink)
                NavVAdd(agent.npos, agent.npos, agent.disp);
        }
    }
}

// Moves agents along a path of two parts: from initPos, where the agent stood, to the start of the
// link, then across to its end. Integrate leaves agents on a link alone, so their position comes
// from here.
void Crowd::TraverseOffMeshLinks(float dt)
{
    for (int i = 0; i < m_ActiveAgentCount; ++i)
    {
        const int slot = m_ActiveAgents[i];
        CrowdAgent& agent = m_Agents[slot];
        CrowdOffMeshAnimation& animation = m_Animations[slot];
        // A stopped agent, or one without automatic traversal, keeps its progress and its place on
        // the link.
        if (agent.stopped || animation.linkRef == 0 ||
            (agent.params.updateFlags & kCrowdAutoTraverseOffMeshLinks) == 0)
            continue;
        // Progress grows at twice maxSpeed: with maxSpeed 3 and dt 0.1, t gains 0.6.
        animation.t += 2.0f * agent.params.maxSpeed * dt;
        // Kept for the interpolation below: completing the link clears the record's state only.
        const float t = animation.t;
        const float tmax = animation.tmax;
        if (t > tmax)
            CompleteOffMeshLink(slot);
        // The approach takes at most 15 percent of the length. With radius 0.4 and tmax 4, d is
        // the smaller of 0.9 and 0.6; at t 2.3 the crossing stands at u = 1.7 / 3.4 = 0.5.
        const float d = std::fmin(2.25f * agent.params.radius, 0.15f * tmax);
        float direction[3];
        if (t < d)
        {
            NavVLerp(agent.npos, animation.initPos, animation.startPos, t / d);
            NavVSub(direction, animation.startPos, animation.initPos);
        }
        else
        {
            // A link whose ends lie over one another in 2D ends where it ends.
            const float u = tmax - d > 0.0f ? (t - d) / (tmax - d) : 1.0f;
            NavVLerp(agent.npos, animation.startPos, animation.endPos, u);
            NavVSub(direction, animation.endPos, animation.startPos);
        }
        direction[1] = 0.0f;
        const float length = NavVLen(direction);
        // Gives the agent a level velocity along its path, which the next FillGrid and neighbour
        // search read. Without a horizontal direction the old velocity stays.
        if (length > 0.0f)
        {
            NavVScale(agent.vel, direction, agent.params.maxSpeed / length);
            agent.vel[1] = 0.0f;
        }
    }
}

// Runs one complete update. The active lists are built once and then stay fixed, because grid ids,
// snapshot entries and job ranges are positions in them. Without a query or an active agent it
// returns early, leaving pending requests untouched and the job count at 0.
void Crowd::Update(float dt, dtContext* profiler)
{
    m_LastJobCount = 0;
    if (m_NavQuery == nullptr)
        return;
    m_ActiveAgentCount = 0;
    for (int i = 0; i < m_Capacity; ++i)
        if (m_Agents[i].active)
            m_ActiveAgents[m_ActiveAgentCount++] = i;
    if (m_ActiveAgentCount == 0)
        return;
    m_ActiveObstacleCount = 0;
    for (int i = 0; i < m_ObstacleCapacity; ++i)
        if (m_ObstacleUsed[i])
            m_ActiveObstacles[m_ActiveObstacleCount++] = i;

    if (m_OccupiedLinkCapacity < m_ActiveAgentCount)
    {
        // One entry per agent slot is enough, since an agent holds at most one link. If growing
        // fails, the old array stays in use.
        dtRef* grown = static_cast<dtRef*>(navRealloc(m_OccupiedLinks, sizeof(dtRef) * (size_t)m_Capacity));
        if (grown != nullptr)
        {
            m_OccupiedLinks = grown;
            m_OccupiedLinkCapacity = m_Capacity;
        }
    }
    // Rebuilt from the animation records, so a link is free again once no record names it.
    m_OccupiedLinkCount = 0;
    for (int i = 0; i < m_ActiveAgentCount; ++i)
        if (m_Animations[m_ActiveAgents[i]].linkRef != 0)
            MarkOffMeshLinkOccupied(m_Animations[m_ActiveAgents[i]].linkRef);

    if (profiler != nullptr)
        profiler->startTimer(kCrowdTimerRequests);
    // Both change corridors through the shared m_NavQuery, so they finish before any job starts.
    UpdateMoveRequests(dt);
    OptimizeTopology(dt);
    if (profiler != nullptr)
    {
        profiler->stopTimer(kCrowdTimerRequests);
        profiler->startTimer(kCrowdTimerGrid);
    }
    FillGrid();
    if (profiler != nullptr)
        profiler->stopTimer(kCrowdTimerGrid);

    const JobScheduler* scheduler = m_JobScheduler != nullptr ? m_JobScheduler : GetJobScheduler();
    m_JobCount = ComputeJobCount(m_ActiveAgentCount, scheduler != nullptr ? scheduler->GetWorkerCount() : 0);
    int first = 0;
    for (int b = 0; b < m_JobCount; ++b)
    {
        // Dividing the agents left by the jobs left spreads the remainder: 10 agents in 4 jobs
        // become 2, 2, 3 and 3. The last job takes the whole rest, so no agent is missed.
        const int count = (m_ActiveAgentCount - first) / (m_JobCount - b);
        // Each job gets a query of its own, as a dtNavMeshQuery keeps search state and cannot
        // serve two threads at once.
        m_Jobs[b] = CrowdJobBatch{this, 0, b, first, count, dt, m_JobQueries[b]};
        first += count;
    }
    m_LastJobCount = m_JobCount;

    RunPhase(kPhaseNeighboursAndCorners, dt);
    // Needs the corners of the phase before, and precedes steering so that agents waiting at or
    // entering a link get no desired speed.
    TriggerOffMeshLinks();
    TakeSnapshot();
    RunPhase(kPhaseSteering, dt);
    // Taken again because avoidance needs the desired velocities just worked out and the positions
    // after braking.
    TakeSnapshot();
    RunPhase(kPhaseAvoidanceAndIntegration, dt);
    // Pushes and link motion come between integration and the last phase, which then puts agents
    // back on their corridors and measures the whole move.
    ResolveCollisions();
    TraverseOffMeshLinks(dt);
    RunPhase(kPhaseFinish, dt);
}
