/*
 * Checks that a crowd simulation gives bit-identical results however its work is split into jobs.
 * One scenario, drawn from a fixed seed, is run in a fresh world without a scheduler, with one
 * worker and with sixteen. Each run is reduced to a hash of the final positions and velocities,
 * and the three hashes must agree. Job counts, arrivals and top speed are checked as well, so that
 * a crowd that stands still or never splits its work cannot pass.
 */
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "tests/Navigation/CrowdTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace
{
// Xors and multiplies in the manner of FNV-1a, but over whole 32-bit words. It works on the raw
// float bits, so a difference in the last bit, or 0 against -0, changes the result. The order of
// the handles counts too.
uint64_t HashCrowdPositions(Crowd& crowd, const std::vector<int>& handles)
{
    uint64_t hash = 1469598103934665603ull;
    for (int handle : handles)
    {
        const CrowdAgent* agent = crowd.GetAgent(handle);
        uint32_t bits[6];
        std::memcpy(bits, agent->npos, sizeof(float) * 3);
        std::memcpy(bits + 3, agent->vel, sizeof(float) * 3);
        for (uint32_t word : bits)
        {
            hash ^= word;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

struct CrowdRunResult
{
    uint64_t hash;
    int jobs;
    float maxSpeed;
    int arrived;
};

// 200 agents crossing a 32 x 32 m mesh with walls, an obstacle and a link, for 10 seconds.
CrowdRunResult RunBusyCrowd(JobScheduler* scheduler)
{
    CrowdTestWorld world("tiles 4 4\ntile-size 8\nhole 10 4 11 20\nhole 20 12 21 30\nhole 4 24 14 25\n"
                         "link 9.5 0 10.5 11.5 0 10.5\n",
                         4);
    world.crowd->SetJobScheduler(scheduler);
    // The seed makes every run draw the same numbers. The distribution's output may differ between
    // standard libraries, so hashes are compared between runs and not with a stored constant.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(0.5f, 31.5f), offset(-6.0f, 6.0f);
    std::vector<int> handles;
    for (int i = 0; i < 200; ++i)
    {
        CrowdAgentParams params = DefaultTestAgentParams();
        // Priorities run from 99 down to 39, avoidance types from 1 to 4 and top speeds from 2 to
        // 4 m/s, in cycles of 7, 4 and 5.
        params.priority = 99 - (i % 7) * 10;
        params.obstacleAvoidanceType = (uint8_t)(1 + i % 4);
        params.maxSpeed = 2.0f + (float)(i % 5) * 0.5f;
        const float pos[3] = {place(random), 0, place(random)};
        int handle = -1;
        // A random point may fall into a hole and be refused. The same points are refused in every
        // run, and the count is checked at the end.
        if (!world.crowd->AddAgent(handle, pos, params))
            continue;
        handles.push_back(handle);
        // Targets a few metres away, so that the path queue's budget serves every agent in time.
        world.SendAgent(handle, std::fmin(std::fmax(pos[0] + offset(random), 0.5f), 31.5f),
                        std::fmin(std::fmax(pos[2] + offset(random), 0.5f), 31.5f));
    }
    int obstacle = -1;
    world.crowd->AddObstacle(obstacle);
    CrowdObstacle* o = world.crowd->GetObstacle(obstacle);
    o->position[0] = 16;
    o->position[2] = 16;
    o->velocity[0] = 0.5f;
    o->radius = 1.0f;
    o->height = 2.0f;

    CrowdRunResult result = {0, 0, 0.0f, 0};
    for (int step = 0; step < 300; ++step)
    {
        world.crowd->Update(1.0f / 30.0f, nullptr);
        for (int handle : handles)
            result.maxSpeed = std::fmax(
                result.maxSpeed,
                std::sqrt(world.crowd->GetAgent(handle)->vel[0] * world.crowd->GetAgent(handle)->vel[0] +
                          world.crowd->GetAgent(handle)->vel[2] * world.crowd->GetAgent(handle)->vel[2]));
    }
    result.jobs = world.crowd->GetLastJobCount();
    for (int handle : handles)
        result.arrived += world.crowd->GetRemainingDistance(handle) < 0.5f ? 1 : 0;
    result.hash = HashCrowdPositions(*world.crowd, handles);
    EXPECT_GT(handles.size(), 190u);
    return result;
}
} // namespace

TEST(CrowdDeterminism, TwoHundredAgentsEndTheSameForAnyWorkerCount)
{
    const CrowdRunResult alone = RunBusyCrowd(nullptr);
    EXPECT_EQ(alone.jobs, 1);
    JobScheduler oneWorker(1, kJobSchedulerGroupCount);
    const CrowdRunResult one = RunBusyCrowd(&oneWorker);
    // 200 agents make 4 jobs, with one worker as with sixteen.
    EXPECT_EQ(one.jobs, 4);
    JobScheduler sixteenWorkers(16, kJobSchedulerGroupCount);
    const CrowdRunResult sixteen = RunBusyCrowd(&sixteenWorkers);
    EXPECT_EQ(sixteen.jobs, 4);
    EXPECT_EQ(one.hash, alone.hash);
    EXPECT_EQ(sixteen.hash, alone.hash);
    // The crowd got somewhere, within its speed limits.
    EXPECT_GT(alone.arrived, 150);
    // 4.0 is the highest maxSpeed handed out: 2.0 + 4 * 0.5.
    EXPECT_LE(alone.maxSpeed, 4.0f + 1e-3f);
}
