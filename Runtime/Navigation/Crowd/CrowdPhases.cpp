// The batch phases of a crowd update. Each runs over entries [first, first + count) of the
// active agent list, writes only those agents (and its job's query) and reads other agents either
// where no job of its group writes (neighbour gathering) or from the snapshot taken when the group
// started (separation, avoidance).
#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Runtime/Navigation/Crowd/Crowd.h"
#include "Runtime/Navigation/Crowd/ProximityGrid.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace
{
// Capacity of the candidate buffer FindNeighbours fills from the grid for one agent; the eight
// neighbours it keeps are chosen from these.
constexpr int kPhaseMaxGridIds = 64;
// Must not exceed CrowdAgent::kMaxCorners (4), the size of the corner arrays FindCorners fills.
constexpr int kPhaseCornerCountForSteering = 3;

// Moves vel toward goal by at most maxDelta.
void AccelerateToward(float* vel, const float* goal, float maxDelta)
{
    float dv[3];
    NavVSub(dv, goal, vel);
    const float length = NavVLen(dv);
    // A difference within maxDelta is closed exactly, which also keeps a zero length out of the
    // division. From rest toward (3, 0, 4) with maxDelta 1, the length 5 gives a factor of 0.2 and
    // a velocity of (0.6, 0, 0.8).
    if (length > maxDelta)
        NavVScale(dv, dv, maxDelta / length);
    NavVAdd(vel, vel, dv);
}
} // namespace

// Rebuilds each agent's list of at most eight neighbours, ordered by how soon the two would touch.
// The horizon of two seconds appears in the query box, in the limit on the key and in FillGrid's
// boxes, so these must change together. Steer, PlanAvoidance and ResolveCollisions read the list;
// its indices are grid ids, not agent slots.
void Crowd::FindNeighbours(int first, int count)
{
    for (int e = first; e < first + count; ++e)
    {
        CrowdAgent& agent = m_Agents[m_ActiveAgents[e]];
        // Cleared ahead of the early exit, so an agent on a link or without obstacle avoidance has
        // no neighbours and gets neither separation nor a collision push.
        agent.neighbourCount = 0;
        if (agent.state == kCrowdAgentOnOffMeshLink ||
            (agent.params.updateFlags & kCrowdObstacleAvoidance) == 0)
            continue;
        const float r = agent.params.radius;
        const float x1 = agent.npos[0] + 2.0f * agent.vel[0], z1 = agent.npos[2] + 2.0f * agent.vel[2];
        const int flags = (agent.vel[0] < 0.0f ? 1 : 0) | (agent.vel[2] < 0.0f ? 2 : 0);
        uint16_t ids[kPhaseMaxGridIds];
        const int found = m_Grid->QueryItems(
            std::fmin(agent.npos[0], x1) - r, std::fmin(agent.npos[2], z1) - r,
            std::fmax(agent.npos[0], x1) + r, std::fmax(agent.npos[2], z1) + r, ids, kPhaseMaxGridIds, flags);
        for (int k = 0; k < found; ++k)
        {
            const int index = ids[k];
            const float* otherPos;
            const float* otherVel;
            float otherRadius, otherHeight;
            // FillGrid numbers the agents first and the obstacles after them. With 10 agents in
            // the grid, id 3 is active agent 3 and id 12 is active obstacle 2.
            if (index < m_GridAgentCount)
            {
                if (index == e)
                    continue;
                const CrowdAgent& other = m_Agents[m_ActiveAgents[index]];
                // Less important agents are ignored, which leaves it to them to give way: they can
                // list this agent, but not the other way round.
                if (other.params.priority < agent.params.priority)
                    continue;
                otherPos = other.npos;
                otherVel = other.vel;
                otherRadius = other.params.radius;
                otherHeight = other.params.height;
            }
            else
            {
                const CrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[index - m_GridAgentCount]];
                otherPos = obstacle.position;
                otherVel = obstacle.velocity;
                otherRadius = obstacle.radius;
                otherHeight = obstacle.height;
            }
            // A body reaches from its position up by its height. Agents on different floors
            // overlap in 2D but fail this test.
            if (agent.npos[1] + agent.params.height < otherPos[1] ||
                otherPos[1] + otherHeight < agent.npos[1])
                continue;
            const float d = NavVDist2D(agent.npos, otherPos);
            const float gap = d - otherRadius - r;
            // Bodies that touch or overlap keep key 0 and sort first, whichever way they move.
            float key = 0.0f;
            if (gap > 1e-5f)
            {
                // The dot product is d times the closing speed, so the key is the time in seconds
                // until the circles touch. With d 4, both radii 0.5 and a closing speed of 2,
                // closing is 8 and the key is 4 * 3 / 8 = 1.5.
                const float closing = (otherPos[0] - agent.npos[0]) * (agent.vel[0] - otherVel[0]) +
                                      (otherPos[2] - agent.npos[2]) * (agent.vel[2] - otherVel[2]);
                key = d * gap / closing;
                // Pairs moving apart give a negative key and pairs without closing speed an
                // infinite one. The negated range test drops a NaN as well.
                if (!(key >= 0.0f && key <= 2.0f))
                    continue;
            }
            // Sorted insertion into the eight smallest keys; equal keys keep their grid order.
            int place = agent.neighbourCount;
            while (place > 0 && agent.neighbours[place - 1].key > key)
                --place;
            if (place >= CrowdAgent::kMaxNeighbours)
                continue;
            // In a full list the entry with the largest key is overwritten. Inserting 0.5 into
            // 0.2, 0.5, 0.9 gives place 2 and moves 0.9 to index 3.
            const int last = agent.neighbourCount < CrowdAgent::kMaxNeighbours
                                 ? agent.neighbourCount
                                 : CrowdAgent::kMaxNeighbours - 1;
            for (int m = last; m > place; --m)
                agent.neighbours[m] = agent.neighbours[m - 1];
            agent.neighbours[place] = CrowdNeighbour{index, key};
            if (agent.neighbourCount < CrowdAgent::kMaxNeighbours)
                ++agent.neighbourCount;
        }
    }
}

// Maintains the boundary segments that PlanAvoidance steers around. It runs before
// UpdateCornersAndVisibility in the batch, so the corner flags tested here were left by the
// previous update.
void Crowd::UpdateBoundaries(int first, int count, const dtNavMeshQuery& query)
{
    for (int e = first; e < first + count; ++e)
    {
        const int slot = m_ActiveAgents[e];
        CrowdAgent& agent = m_Agents[slot];
        if (agent.state == kCrowdAgentOnOffMeshLink ||
            (agent.params.updateFlags & kCrowdObstacleAvoidance) == 0)
            continue;
        const PathCorridor& corridor = agent.corridor;
        // With the goal or an off-mesh link as the next corner, or a path within one polygon, the
        // segments are dropped, so avoidance cannot hold the agent back from a point close to an
        // edge.
        if (corridor.count == 0 || corridor.GetFirstPoly() == corridor.GetLastPoly() ||
            (agent.cornerCount > 0 &&
             (agent.cornerFlags[0] & (kStraightPathEnd | kStraightPathOffMeshConnection)) != 0))
        {
            agent.boundary.Reset();
            continue;
        }
        const float range = 2.0f * NavVLen(agent.vel) + agent.params.radius;
        // Gathering waits until the agent is a quarter of the range away from the boundary's
        // centre. At speed 3 and radius 0.5 the range is 6.5 and the threshold 1.625.
        if (NavVDist2DSqr(agent.boundary.centre, agent.npos) >= (range * 0.25f) * (range * 0.25f))
            agent.boundary.Update(corridor.GetFirstPoly(), agent.npos, range, query, m_Filters[slot]);
    }
}

// Finds the next corners of walking agents and shortens the corridor where a straight line serves
// better. CheckPathValidity, TriggerOffMeshLinks and Steer use these corners, so this has to run
// ahead of them.
void Crowd::UpdateCornersAndVisibility(int first, int count, const dtNavMeshQuery& query)
{
    for (int e = first; e < first + count; ++e)
    {
        const int slot = m_ActiveAgents[e];
        CrowdAgent& agent = m_Agents[slot];
        if (agent.state != kCrowdAgentWalking)
            continue;
        const dtQueryFilter& filter = m_Filters[slot];
        PathCorridor& corridor = agent.corridor;
        const dtQueryStatus status =
            corridor.FindCorners(agent.cornerVerts, agent.cornerFlags, agent.cornerPolys, &agent.cornerCount,
                                 kPhaseCornerCountForSteering, query);
        if (agent.cornerCount == 0)
            continue;
        if (agent.cornerCount == 1)
        {
            // CheckPathValidity skips invalid corridors, so it does not undo this mark later in
            // the batch.
            if ((status & kNavStatusPartialResult) != 0)
                corridor.SetValid(false);
            else if (NavVDist2DSqr(agent.cornerVerts, corridor.pos) >= 1e-4f)
                corridor.OptimizeVisibility(agent.cornerVerts, query, filter);
            continue;
        }
        const float* corner0 = &agent.cornerVerts[0];
        const float* corner1 = &agent.cornerVerts[3];
        if (NavVDist2DSqr(corner1, corridor.pos) < 1e-4f)
            continue;
        float t = 0.0f, direct = 0.0f;
        query.raycastWithCost(corridor.GetFirstPoly(), corridor.pos, corner1, &filter, &t, nullptr, nullptr,
                              &direct, nullptr);
        if (t != 1.0f)
            continue;
        float toCorner = 0.0f, between = 0.0f, unusedT = 0.0f;
        query.raycastWithCost(corridor.GetFirstPoly(), corridor.pos, corner0, &filter, &unusedT, nullptr,
                              nullptr, &toCorner, nullptr);
        query.raycastWithCost(agent.cornerPolys[0], corner0, corner1, &filter, &unusedT, nullptr, nullptr,
                              &between, nullptr);
        // Cost decides, not length, because the filter can make ground expensive. A straight line
        // costing 7 beats 4 + 5 by way of the first corner, but a shorter line through costly
        // ground can lose.
        if (direct < toCorner + between)
            corridor.OptimizeVisibility(corner1, query, filter);
    }
}

// Turns a valid corridor invalid when a polygon up to the checkpoint fails the filter or the link
// into the checkpoint is gone. It never turns an invalid corridor valid.
void Crowd::CheckPathValidity(int first, int count, const dtNavMeshQuery& query)
{
    const dtNavMesh* mesh = query.getAttachedNavMesh();
    for (int e = first; e < first + count; ++e)
    {
        const int slot = m_ActiveAgents[e];
        CrowdAgent& agent = m_Agents[slot];
        PathCorridor& corridor = agent.corridor;
        if (!corridor.IsValid())
            continue;
        dtRef checkpoint = 0;
        if (agent.cornerCount > 0 && agent.cornerPolys[0] != 0)
            checkpoint = agent.cornerPolys[0];
        else if (corridor.count >= 2)
            checkpoint = corridor.path[1];
        else
            checkpoint = corridor.GetFirstPoly();
        if (checkpoint == 0)
            continue;
        bool valid = true;
        // For path A, B, C, D with checkpoint C, the filter is tested on A, B and C and the link
        // from B to C; D is not looked at. If the checkpoint is not on the path, the filter test
        // covers the whole path.
        for (int k = 0; k < corridor.count && valid; ++k)
        {
            if (!query.passFilter(corridor.path[k], &m_Filters[slot]))
                valid = false;
            else if (corridor.path[k] == checkpoint)
            {
                if (k > 0 && !mesh->isPolyLinkedToConnection(corridor.path[k - 1], checkpoint))
                    valid = false;
                break;
            }
        }
        corridor.SetValid(valid);
    }
}

// Works out the desired velocity: toward the next corner or the target, braked near the goal, then
// bent away from close neighbours. Braking can move the agent and zero its velocity, so separation
// takes the others' positions from m_Snapshot and not from agents another job may be writing.
void Crowd::Steer(int first, int count, float dt)
{
    for (int e = first; e < first + count; ++e)
    {
        const int slot = m_ActiveAgents[e];
        CrowdAgent& agent = m_Agents[slot];
        // Integrate reads this flag, so the value of the last update must not survive.
        agent.braking = 0;
        if (agent.state == kCrowdAgentIdle || agent.state == kCrowdAgentOnOffMeshLink)
        {
            agent.desiredSpeed = 0.0f;
            NavVSet(agent.dvel, 0, 0, 0);
            continue;
        }
        float direction[3] = {0, 0, 0};
        if (agent.state == kCrowdAgentWalking && agent.cornerCount > 0)
            NavVSub(direction, agent.cornerVerts, agent.npos);
        else if (agent.state == kCrowdAgentWalking && agent.corridor.count > 0)
            NavVSub(direction, agent.corridor.target, agent.npos);
        direction[1] = 0.0f;
        NavVNormalize(direction);

        agent.desiredSpeed =
            (agent.stopped || agent.state == kCrowdAgentWaitingAtOffMeshLink) ? 0.0f : agent.params.maxSpeed;
        if ((agent.params.updateFlags & kCrowdAutoBraking) != 0)
        {
            const float r = agent.params.radius;
            // Returns range itself when the goal is farther away or not among the corners found,
            // so a result below range means that the goal is near.
            auto distanceToGoal = [&](float range)
            {
                float distance = range;
                if (agent.cornerCount == 0)
                    distance = NavVDist2D(agent.npos, agent.corridor.target);
                else if ((agent.cornerFlags[agent.cornerCount - 1] & kStraightPathEnd) != 0)
                    distance = NavVDist2D(agent.npos, &agent.cornerVerts[(agent.cornerCount - 1) * 3]);
                return distance < range ? distance : range;
            };
            const float speed = NavVLen(agent.vel);
            const float step = speed * dt;
            const float goal = distanceToGoal(2.0f * r);
            // The first test catches a goal the coming step would reach. The second serves agents
            // that cover more than 2 * r in a step: with r 0.5, a step of 3 and the goal 2 away,
            // goal is cut to 1, but the second call returns 2, which is below 3.
            if ((goal < step + 1e-4f && goal < 2.0f * r) || (2.0f * r < step && distanceToGoal(step) < step))
            {
                agent.desiredSpeed = 0.0f;
                agent.corridor.SnapToTarget();
                NavVCopy(agent.npos, agent.corridor.pos);
                NavVSet(agent.vel, 0, 0, 0);
                agent.boundary.Reset();
                agent.braking = 1;
            }
            else if (goal < 2.0f * r && goal * agent.params.maxSpeed < 2.0f * r * speed)
            {
                // Slows at the rate that stops the agent over the distance goal. With speed 2,
                // goal 0.5 and dt 0.1 the result is 2 - 4 * 0.1 / 1 = 1.6. Goals within one step
                // went to the branch above, so goal is not zero here and no more than half the
                // speed is lost.
                agent.desiredSpeed = speed - speed * speed * dt / (2.0f * goal);
                agent.boundary.Reset();
                agent.braking = 1;
            }
        }
        NavVScale(agent.dvel, direction, agent.desiredSpeed);
        agent.dvel[1] = 0.0f;

        if (agent.neighbourCount == 0)
            continue;
        const float separation = 2.5f * agent.params.radius;
        float disp[3] = {0, 0, 0};
        float weightCount = 0.0f;
        for (int n = 0; n < agent.neighbourCount; ++n)
        {
            const int index = agent.neighbours[n].index;
            // Obstacles take no part in separation; PlanAvoidance and ResolveCollisions deal with
            // them.
            if (index >= m_GridAgentCount)
                continue;
            const CrowdAgent& other = m_Agents[m_ActiveAgents[index]];
            float diff[3];
            NavVSub(diff, agent.npos, m_Snapshot[index].npos);
            diff[1] = 0.0f;
            const float distSqr = NavVLenSqr(diff);
            // Agents in the same spot give no direction to part in, and w / d needs a distance
            // above zero.
            if (distSqr < 1e-5f || distSqr > separation * separation)
                continue;
            const float d = std::sqrt(distSqr);
            const float f = other.params.priority > agent.params.priority
                                ? 2.0f
                                : (other.params.priority == agent.params.priority ? 1.0f : 0.0f);
            // The push fades to 0 at the separation distance. With radius 0.4 that distance is 1,
            // so an equally important neighbour at 0.5 adds 0.7 * 0.75 = 0.525 and a more
            // important one twice that.
            const float w = 0.7f * (1.0f - (d / separation) * (d / separation)) * f;
            NavVMad(disp, disp, diff, w / d);
            weightCount += 1.0f;
        }
        if (weightCount > 1e-4f)
        {
            NavVMad(agent.dvel, agent.dvel, disp, 1.0f / weightCount);
            const float speedSqr = NavVLenSqr(agent.dvel);
            const float desiredSqr = agent.desiredSpeed * agent.desiredSpeed;
            // A stopped or waiting agent has a desired speed of 0, so the factor 0 removes the
            // push and its neighbours cannot set it moving.
            if (speedSqr > desiredSqr)
                NavVScale(agent.dvel, agent.dvel, desiredSqr / speedSqr);
        }
    }
}

// Chooses nvel, the velocity Integrate accelerates toward. Integrate runs in the same batch, so
// other jobs may already have moved their agents; positions and velocities therefore come from the
// snapshot, while params, which no phase writes, are read directly.
void Crowd::PlanAvoidance(int first, int count)
{
    ObstacleAvoidanceQuery avoidance;
    for (int e = first; e < first + count; ++e)
    {
        CrowdAgent& agent = m_Agents[m_ActiveAgents[e]];
        if (agent.state == kCrowdAgentOnOffMeshLink)
            continue;
        if ((agent.params.updateFlags & kCrowdObstacleAvoidance) == 0)
        {
            NavVCopy(agent.nvel, agent.dvel);
            continue;
        }
        avoidance.Reset();
        for (int n = 0; n < agent.neighbourCount; ++n)
        {
            const int index = agent.neighbours[n].index;
            if (index < m_GridAgentCount)
            {
                const CrowdAgent& other = m_Agents[m_ActiveAgents[index]];
                // An equally important neighbour counts half, a more important one in full, like
                // an obstacle.
                const float weight = other.params.priority > agent.params.priority
                                         ? 1.0f
                                         : (other.params.priority == agent.params.priority ? 0.5f : 0.0f);
                const AgentSnapshot& seen = m_Snapshot[index];
                avoidance.AddCircle(seen.npos, other.params.radius, weight, seen.vel, seen.dvel);
            }
            else
            {
                const CrowdObstacle& obstacle = m_Obstacles[m_ActiveObstacles[index - m_GridAgentCount]];
                avoidance.AddCircle(obstacle.position, obstacle.radius, 1.0f, obstacle.velocity,
                                    obstacle.velocity);
            }
        }
        for (int s = 0; s < agent.boundary.count; ++s)
        {
            const float* p = &agent.boundary.segments[s].points[0];
            const float* q = &agent.boundary.segments[s].points[3];
            // The sign of this cross product tells on which side of the segment the agent is, so
            // the order of the end points matters. With the agent at the origin, p (-1, 1) and q
            // (1, 1) in x and z give 1 + 1 = 2 and are kept; swapped, they give -2 and are
            // skipped.
            if ((q[0] - agent.npos[0]) * (p[2] - agent.npos[2]) -
                    (p[0] - agent.npos[0]) * (q[2] - agent.npos[2]) >=
                0.0f)
                avoidance.AddSegment(p, q);
        }
        const int type = agent.params.obstacleAvoidanceType < kAvoidanceParamCount
                             ? agent.params.obstacleAvoidanceType
                             : kAvoidanceParamCount - 1;
        avoidance.SampleVelocityAdaptive(agent.npos, agent.params.radius, agent.desiredSpeed, agent.vel,
                                         agent.dvel, agent.nvel, m_AvoidanceParams[type]);
    }
}

// Moves the agent with the velocity it already has and changes that velocity afterwards, so the
// choice made by PlanAvoidance shows in the position one update later.
void Crowd::Integrate(int first, int count, float dt)
{
    for (int e = first; e < first + count; ++e)
    {
        CrowdAgent& agent = m_Agents[m_ActiveAgents[e]];
        // Holds the start position until FinishMovement turns it into a velocity. It is stored
        // ahead of the link test because TraverseOffMeshLinks moves agents on a link and their
        // motion is measured too.
        NavVCopy(agent.moveVel, agent.npos);
        if (agent.state == kCrowdAgentOnOffMeshLink)
            continue;
        NavVMad(agent.npos, agent.npos, agent.vel, dt);
        const float maxDelta = agent.params.maxAcceleration * dt;
        if (agent.braking)
        {
            // A braking agent follows dvel instead of nvel. Slowing down takes effect at once,
            // whatever maxAcceleration allows, so that the agent can stop at its goal; speeding up
            // keeps to the limit.
            if (NavVLenSqr(agent.dvel) <= NavVLenSqr(agent.vel))
            {
                NavVCopy(agent.vel, agent.dvel);
                NavVCopy(agent.nvel, agent.dvel);
            }
            else
            {
                AccelerateToward(agent.vel, agent.dvel, maxDelta);
                NavVCopy(agent.dvel, agent.vel);
                NavVCopy(agent.nvel, agent.vel);
            }
        }
        else
            AccelerateToward(agent.vel, agent.nvel, maxDelta);
    }
}

// Brings agents back to their corridor after integration and collision pushes moved them freely,
// then refreshes the corners, which UpdateBoundaries reads in the next update.
void Crowd::FinishMovement(int first, int count, float dt, const dtNavMeshQuery& query)
{
    for (int e = first; e < first + count; ++e)
    {
        const int slot = m_ActiveAgents[e];
        CrowdAgent& agent = m_Agents[slot];
        if (dt > 0.0f)
        {
            float moved[3];
            // The difference includes collision pushes and link traversal, as both ran since
            // Integrate stored the start position.
            NavVSub(moved, agent.npos, agent.moveVel);
            NavVScale(agent.moveVel, moved, 1.0f / dt);
        }
        else
            NavVSet(agent.moveVel, 0, 0, 0);
        if (agent.state == kCrowdAgentOnOffMeshLink)
        {
            agent.remainingDistance = std::numeric_limits<float>::infinity();
            continue;
        }
        agent.corridor.MovePosition(agent.npos, query, m_Filters[slot]);
        // The corridor has the last word on the position, so a move it did not follow in full is
        // cut back here.
        NavVCopy(agent.npos, agent.corridor.pos);
        agent.corridor.FindCorners(agent.cornerVerts, agent.cornerFlags, agent.cornerPolys,
                                   &agent.cornerCount, CrowdAgent::kMaxCorners, query);
        agent.remainingDistance = MeasureRemainingDistance(agent);
    }
}
