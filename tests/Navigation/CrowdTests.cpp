/*
 * Tests the crowd directly, without components: slot tables, movement requests, remaining
 * distance, job split, off-mesh links, neighbours and the pushing apart of agents. Each simulation
 * test builds its own small world, places agents and steps it at 30 updates a second. Many step
 * just once and read the agent's fields, since that shows a single rule before later updates blur
 * it. Handles equal slot indices, so tests rely on the order in which agents were added.
 */
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "tests/Navigation/CrowdTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

// The world starts with room for 4 agents, so the fifth doubles it to 8. Removing an agent sets
// the caller's handle to -1, and the next one added gets the freed slot 2.
TEST(Crowd, TablesGrowByDoublingAndReuseFreedSlots)
{
    CrowdTestWorld world("tile-size 8\n");
    int handles[5];
    for (int i = 0; i < 5; ++i)
        handles[i] = world.AddAgent(0.5f + (float)i, 0.5f);
    EXPECT_EQ(world.crowd->GetCapacity(), 8);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(handles[i], i);
        EXPECT_NEAR(world.crowd->GetAgent(handles[i])->npos[0], 0.5f + (float)i, 1e-5f);
        EXPECT_EQ(world.crowd->GetAgent(handles[i])->state, kCrowdAgentIdle);
    }
    int removed = handles[2];
    world.crowd->RemoveAgent(removed);
    EXPECT_EQ(removed, -1);
    EXPECT_EQ(world.AddAgent(4.5f, 4.5f), 2);

    int obstacles[3];
    for (int& obstacle : obstacles)
        ASSERT_TRUE(world.crowd->AddObstacle(obstacle));
    EXPECT_EQ(obstacles[2], 2);
    EXPECT_GE(world.crowd->GetObstacleCapacity(), 4);
}

TEST(Crowd, AgentsFarFromTheMeshAreRefused)
{
    CrowdTestWorld world("tile-size 8\n");
    const float far[3] = {40, 0, 40};
    // Starts at 7 so that the -1 below can only come from AddAgent.
    int handle = 7;
    EXPECT_FALSE(world.crowd->AddAgent(handle, far, DefaultTestAgentParams()));
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(world.AddAgent(0.5f, 0.5f), 0); // the refused slot went back first
}

// The hole blocks the straight line at z 1.5, so the agent has to go round its end at z 6. That is
// about 15.3 m, or 4.4 s at 3.5 m/s; 200 updates give 6.7 s, which leaves time to speed up and
// brake.
TEST(Crowd, AgentWalksToItsTargetAndStopsOnIt)
{
    CrowdTestWorld world("tiles 2 1\ntile-size 8\nhole 6 0 7 6\n");
    const int agent = world.AddAgent(1.5f, 1.5f);
    ASSERT_TRUE(world.SendAgent(agent, 13.5f, 1.5f));
    EXPECT_EQ(world.crowd->GetAgent(agent)->state, kCrowdAgentWalking);
    world.Run(200);
    const CrowdAgent* a = world.crowd->GetAgent(agent);
    EXPECT_NEAR(a->npos[0], 13.5f, 1e-3f);
    EXPECT_NEAR(a->npos[2], 1.5f, 1e-3f);
    // Compared exactly: the agent has to stand still, not just creep.
    EXPECT_EQ(a->vel[0], 0.0f);
    EXPECT_NEAR(world.crowd->GetRemainingDistance(agent), 0.0f, 1e-3f);
    EXPECT_EQ(world.crowd->GetMoveRequestCount(), 0);
}

TEST(Crowd, RequestsAndRemainingDistance)
{
    CrowdTestWorld world("tile-size 8\n");
    const int agent = world.AddAgent(0.5f, 0.5f);
    // Fresh corners right after adding: one polygon, no corners beyond the position.
    EXPECT_EQ(world.crowd->GetAgent(agent)->remainingDistance, -1.0f);
    EXPECT_NEAR(world.crowd->GetRemainingDistance(agent), 0.0f, 1e-5f);

    ASSERT_TRUE(world.SendAgent(agent, 3.5f, 0.5f));
    ASSERT_TRUE(world.SendAgent(agent, 7.5f, 4.5f));
    // The second target replaces the first request of the same agent instead of queueing behind
    // it.
    EXPECT_EQ(world.crowd->GetMoveRequestCount(), 1);
    world.Run(1);
    EXPECT_EQ(world.crowd->GetMoveRequestCount(), 0);
    const CrowdAgent* a = world.crowd->GetAgent(agent);
    EXPECT_NEAR(a->corridor.target[0], 7.5f, 1e-5f);
    EXPECT_NEAR(a->corridor.target[2], 4.5f, 1e-5f);
    // The square root of 65, about 8.06 m. The tolerance covers the bit already walked in the one
    // update.
    const float expected = std::sqrt(7.0f * 7.0f + 4.0f * 4.0f);
    EXPECT_NEAR(world.crowd->GetRemainingDistance(agent), expected, 0.3f);

    // Setting a position resets the cached distance.
    const float pos[3] = {2.5f, 0, 2.5f};
    world.crowd->SetAgentPosition(agent, pos);
    EXPECT_EQ(world.crowd->GetAgent(agent)->remainingDistance, -1.0f);
    // Drops the target as well, so the agent is idle with no distance left.
    world.crowd->ResetAgent(agent);
    EXPECT_EQ(world.crowd->GetAgent(agent)->state, kCrowdAgentIdle);
    EXPECT_NEAR(world.crowd->GetRemainingDistance(agent), 0.0f, 1e-5f);
}

TEST(Crowd, ChangingTheWalkableMaskDuringASearchMakesTheCorridorStale)
{
    // The wall spans x 0 to 30 of 32, so the only way to the far corner is the gap at its right
    // end, and the search is long enough to be caught halfway.
    CrowdTestWorld world("tiles 4 4\ntile-size 8\nhole 0 16 30 17\n");
    const int agent = world.AddAgent(0.5f, 0.5f);
    ASSERT_TRUE(world.SendAgent(agent, 31.5f, 31.5f));
    world.Run(1); // the search starts and runs out of its 100 iterations
    ASSERT_EQ(world.crowd->GetMoveRequestCount(), 1);
    CrowdAgentParams params = DefaultTestAgentParams();
    // The new mask excludes nothing here, so the path that is found remains usable. The corridor
    // is stale merely because the mask changed while the search was under way.
    params.walkableMask = 1u; // only area 0: every polygon of this mesh
    world.crowd->UpdateAgentParams(agent, params);
    // Steps until the request is served, but gives up after 40 updates so that a stuck search
    // fails the test instead of hanging it.
    for (int i = 0; i < 40 && world.crowd->GetMoveRequestCount() > 0; ++i)
        world.Run(1);
    EXPECT_EQ(world.crowd->GetMoveRequestCount(), 0);
    EXPECT_GT(world.crowd->GetAgent(agent)->corridor.count, 1);
    EXPECT_TRUE(world.crowd->GetAgent(agent)->corridor.IsStale());
}

// The rows fit one job per 50 agents, with at least one: 200 agents give 4. No workers means one
// job. 2000 agents would give 40, but one worker holds them to 8 and sixteen workers to 16.
TEST(Crowd, JobSplit)
{
    struct Row
    {
        int agents, workers, jobs;
    } rows[] = {{49, 7, 1}, {100, 3, 2}, {100, 0, 1}, {2000, 1, 8}, {2000, 16, 16}, {200, 16, 4}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.agents);
        EXPECT_EQ(Crowd::ComputeJobCount(row.agents, row.workers), row.jobs);
    }
}

// The hole cuts the mesh in two, so the link is the only way across. Both agents start 1 m from
// its entrance, on opposite sides, and so reach it at about the same time.
TEST(Crowd, TwoAgentsAtOneOffMeshLinkTakeTurns)
{
    CrowdTestWorld world("tile-size 8\nhole 0 3 8 5\nlink 4.5 0 2.5 4.5 0 5.5 oneway\n");
    const int first = world.AddAgent(3.5f, 2.5f);
    const int second = world.AddAgent(5.5f, 2.5f);
    ASSERT_TRUE(world.SendAgent(first, 4.5f, 7.5f));
    ASSERT_TRUE(world.SendAgent(second, 4.5f, 7.5f));
    bool sawTurn = false, secondCrossed = false;
    for (int i = 0; i < 300 && !secondCrossed; ++i)
    {
        world.Run(1);
        const CrowdAgent* a = world.crowd->GetAgent(first);
        const CrowdAgent* b = world.crowd->GetAgent(second);
        // The rule under test: at no update are both agents on the link.
        ASSERT_FALSE(a->state == kCrowdAgentOnOffMeshLink && b->state == kCrowdAgentOnOffMeshLink);
        if (a->state == kCrowdAgentOnOffMeshLink && b->state == kCrowdAgentWaitingAtOffMeshLink)
        {
            // An agent waiting for its turn must not want to move.
            EXPECT_EQ(b->desiredSpeed, 0.0f);
            sawTurn = true;
        }
        secondCrossed = b->npos[2] > 5.0f;
    }
    EXPECT_TRUE(sawTurn);
    EXPECT_TRUE(secondCrossed);
    EXPECT_GT(world.crowd->GetAgent(first)->npos[2], 5.0f);
}

// With the flag cleared, the agent steps onto the link and stays there until CompleteOffMeshLink
// is called.
TEST(Crowd, WithoutAutoTraverseTheAgentStaysOnTheLink)
{
    CrowdTestWorld world("tile-size 8\nhole 0 3 8 5\nlink 4.5 0 2.5 4.5 0 5.5\n");
    CrowdAgentParams params = DefaultTestAgentParams();
    params.updateFlags &= (uint8_t)~kCrowdAutoTraverseOffMeshLinks;
    const int agent = world.AddAgent(4.5f, 1.5f, params);
    ASSERT_TRUE(world.SendAgent(agent, 4.5f, 7.5f));
    for (int i = 0; i < 100 && world.crowd->GetAgent(agent)->state != kCrowdAgentOnOffMeshLink; ++i)
        world.Run(1);
    ASSERT_EQ(world.crowd->GetAgent(agent)->state, kCrowdAgentOnOffMeshLink);
    // Two seconds in which nothing may happen.
    world.Run(60);
    EXPECT_EQ(world.crowd->GetAgent(agent)->state, kCrowdAgentOnOffMeshLink);
    // While the agent is on the link the distance is reported as infinite.
    EXPECT_EQ(world.crowd->GetRemainingDistance(agent), INFINITY);
    world.crowd->CompleteOffMeshLink(agent);
    EXPECT_EQ(world.crowd->GetAgent(agent)->state, kCrowdAgentWalking);
    // Completing the link puts the agent at its far end, z 5.5, at once. The last 2 m to the
    // target are walked.
    EXPECT_NEAR(world.crowd->GetAgent(agent)->npos[2], 5.5f, 1e-5f);
    world.Run(60);
    EXPECT_NEAR(world.crowd->GetAgent(agent)->npos[2], 7.5f, 1e-3f);
}

TEST(Crowd, AgentsAtOnePointArePushedApartAcrossTheirHeading)
{
    // Two agents on one spot with one target: equal desired velocities along +x. The one with the
    // larger slot goes towards (-dvel.z, 0, dvel.x), that is +z; the other towards -z.
    CrowdTestWorld world("tile-size 8\n");
    const int a = world.AddAgent(2.0f, 4.0f);
    const int b = world.AddAgent(2.0f, 4.0f);
    ASSERT_TRUE(world.SendAgent(a, 6.5f, 4.0f));
    ASSERT_TRUE(world.SendAgent(b, 6.5f, 4.0f));
    world.Run(1);
    const CrowdAgent* first = world.crowd->GetAgent(a);
    const CrowdAgent* second = world.crowd->GetAgent(b);
    EXPECT_GT(second->npos[2], 4.0f);
    EXPECT_LT(first->npos[2], 4.0f);
    // Both are pushed equally far, so their midpoint stays on the line z 4.
    EXPECT_NEAR(second->npos[2] - 4.0f, 4.0f - first->npos[2], 1e-4f);
    EXPECT_NEAR(first->npos[0], second->npos[0], 1e-4f);
}

// The key is the time in seconds until two agents touch, and 0 when they already overlap. Radii of
// 0.4 add up to 0.8, so at a distance of 1.5 the gap is 0.7, and a closing speed of 1 gives 0.7 s.
TEST(Crowd, NeighboursAreThoseThatTouchOrCloseInWithinTwoSeconds)
{
    struct Case
    {
        const char* name;
        float otherX, otherZ, velX, otherVelX;
        int neighbours;
        float key;
    } cases[] = {
        {"closing in", 3.5f, 4.0f, 1.0f, 0.0f, 1, 0.7f}, // distance 1.5, gap 0.7, closing speed 1
        {"moving away faster", 3.5f, 4.0f, 1.0f, 2.0f, 0, 0.0f},
        {"more than two seconds off", 3.5f, 4.7f, 0.4f, 0.0f, 0, 0.0f}, // about 2.4 seconds
        {"overlapping while moving away", 2.5f, 4.0f, 0.0f, 1.0f, 1, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CrowdTestWorld world("tile-size 8\n");
        const int agent = world.AddAgent(2.0f, 4.0f);
        const int other = world.AddAgent(c.otherX, c.otherZ);
        // Velocities are written straight into the agents; the single update then gathers
        // neighbours from them.
        world.crowd->GetAgent(agent)->vel[0] = c.velX;
        world.crowd->GetAgent(other)->vel[0] = c.otherVelX;
        world.Run(1);
        const CrowdAgent* a = world.crowd->GetAgent(agent);
        ASSERT_EQ(a->neighbourCount, c.neighbours);
        if (c.neighbours > 0)
        {
            EXPECT_EQ(a->neighbours[0].index, 1);
            EXPECT_NEAR(a->neighbours[0].key, c.key, 1e-4f);
        }
    }
}

// In the crowd a larger priority wins. The agent with 10 lists the one with 49 and moves away from
// it, while the other neither lists it nor moves. At 0.3 m apart they overlap, hence the key 0.
TEST(Crowd, AnAgentNeitherListsNorYieldsToANeighbourOfSmallerPriority)
{
    CrowdTestWorld world("tile-size 8\n");
    CrowdAgentParams low = DefaultTestAgentParams();
    low.priority = 10;
    const int yielding = world.AddAgent(2.0f, 4.0f, low);
    const int keeping = world.AddAgent(2.3f, 4.0f);
    world.Run(1);
    const CrowdAgent* a = world.crowd->GetAgent(yielding);
    const CrowdAgent* b = world.crowd->GetAgent(keeping);
    ASSERT_EQ(a->neighbourCount, 1);
    EXPECT_EQ(a->neighbours[0].key, 0.0f);
    EXPECT_EQ(b->neighbourCount, 0);
    EXPECT_LT(a->npos[0], 2.0f);
    EXPECT_NEAR(b->npos[0], 2.3f, 1e-5f);
}

TEST(Crowd, WithoutAvoidanceAnAgentHasNoNeighboursAndFollowsItsDesiredVelocity)
{
    CrowdTestWorld world("tile-size 8\n");
    CrowdAgentParams plain = DefaultTestAgentParams();
    plain.updateFlags &= (uint8_t)~kCrowdObstacleAvoidance;
    const int agent = world.AddAgent(2.0f, 4.0f, plain);
    const int other = world.AddAgent(2.3f, 4.2f);
    ASSERT_TRUE(world.SendAgent(agent, 2.0f, 7.5f));
    world.Run(1);
    const CrowdAgent* a = world.crowd->GetAgent(agent);
    EXPECT_EQ(a->neighbourCount, 0);
    EXPECT_GT(a->dvel[2], 0.0f);
    // Without avoidance the new velocity is the desired one unchanged, so exact equality holds.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(a->nvel[k], a->dvel[k]);
    // Not pushed sideways: it moved along its own velocity only, while the other gave way.
    EXPECT_NEAR(a->npos[0], 2.0f, 1e-5f);
    EXPECT_EQ(world.crowd->GetAgent(other)->neighbourCount, 1);
    EXPECT_GT(world.crowd->GetAgent(other)->npos[0], 2.3f);
}
