#include <benchmark/benchmark.h>

#include "Runtime/Core/Jobs/Internal/JobWorkerCount.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Jobs/ProcessorCount.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Runtime/Navigation/Crowd/Crowd.h"
#include "Tools/NavMeshBuilder/Builder/NavMeshDescription.h"

#include <chrono>
#include <memory>
#include <random>
#include <vector>

// One crowd update of 200 and 1000 agents criss-crossing a 96 x 96 m mesh with walls (agents near
// their targets get new ones between timed updates, so the crowd keeps walking), with the
// phases on one thread (no workers) and on every worker of a scheduler of processors - 1 workers
// (the player's). Counters: us_per_agent for the run, and speedup (the one-thread time per agent
// over this run's) on the all-workers runs.

namespace
{
struct CrowdBenchWorld
{
    std::vector<uint8_t> tileSet;
    dtNavMesh* mesh = nullptr;
    std::unique_ptr<Crowd> crowd;
    std::unique_ptr<JobScheduler> scheduler;
    std::vector<int> handles;
    std::mt19937 random{3};

    CrowdBenchWorld(int agents, int workers)
    {
        NavMeshDescription description;
        std::string error;
        ParseNavMeshDescription("tiles 12 12\ntile-size 8\ncell-size 2\nhole 20 10 22 80\nhole 50 20 52 90\n"
                                "hole 70 4 72 70\n",
                                description, error);
        tileSet = BuildNavMeshTileSet(description);
        mesh = createNavMesh();
        mesh->LoadNavMeshTileSet(tileSet.data(), tileSet.size());
        crowd = std::make_unique<Crowd>();
        // A search budget large enough that every agent has its path after the warm-up: the
        // measured updates move agents rather than wait for the queue.
        crowd->Init(agents, 1 << 20);
        crowd->SetNavMesh(mesh, 5.0f);
        if (workers > 0)
        {
            scheduler = std::make_unique<JobScheduler>(workers, kJobSchedulerGroupCount);
            crowd->SetJobScheduler(scheduler.get());
        }
        std::uniform_real_distribution<float> place(1.0f, 95.0f);
        CrowdAgentParams params = {0.4f, 2.0f, 8.0f, 3.5f, 49, 7, 3, 0xFFFFFFFFu};
        const float extents[3] = {1, 2, 1};
        for (int i = 0; i < agents; ++i)
        {
            const float pos[3] = {place(random), 0, place(random)};
            int handle = -1;
            if (!crowd->AddAgent(handle, pos, params))
                continue;
            const float target[3] = {place(random), 0, place(random)};
            dtRef ref = 0;
            float nearest[3];
            crowd->GetNavMeshQuery()->findNearestPoly(target, extents, crowd->GetAgentFilter(handle), &ref,
                                                      nearest);
            if (ref != 0)
                crowd->RequestTarget(handle, ref, nearest);
            handles.push_back(handle);
        }
        random.seed(5);
        // Past the first paths: agents walking with corridors.
        for (int i = 0; i < 30; ++i)
            crowd->Update(1.0f / 30.0f, nullptr);
    }
    // New targets for the agents that are nearly there.
    void Retarget()
    {
        std::uniform_real_distribution<float> place(1.0f, 95.0f);
        const float extents[3] = {1, 2, 1};
        for (int handle : handles)
        {
            if (crowd->GetRemainingDistance(handle) > 2.0f)
                continue;
            const float target[3] = {place(random), 0, place(random)};
            dtRef ref = 0;
            float nearest[3];
            crowd->GetNavMeshQuery()->findNearestPoly(target, extents, crowd->GetAgentFilter(handle), &ref,
                                                      nearest);
            if (ref != 0)
                crowd->RequestTarget(handle, ref, nearest);
        }
    }
    ~CrowdBenchWorld()
    {
        crowd.reset();
        destroyNavMesh(mesh);
    }
};

double s_OneThreadMicrosecondsPerAgent[2] = {0, 0};

void RunCrowdUpdate(benchmark::State& state, bool allWorkers)
{
    const int agents = (int)state.range(0);
    const int workers = allWorkers ? ComputeJobSchedulerWorkerCount(GetProcessorCount()) : 0;
    CrowdBenchWorld world(agents, workers);
    double seconds = 0.0;
    int sinceRetarget = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        world.crowd->Update(1.0f / 30.0f, nullptr);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (++sinceRetarget == 30)
        {
            state.PauseTiming();
            world.Retarget();
            sinceRetarget = 0;
            state.ResumeTiming();
        }
    }
    const double agentUpdates = (double)state.iterations() * (double)world.handles.size();
    const double microseconds = seconds * 1e6 / agentUpdates;
    state.SetItemsProcessed((int64_t)agentUpdates);
    state.counters["us_per_agent"] = microseconds;
    state.counters["workers"] = workers;
    state.counters["jobs"] = world.crowd->GetLastJobCount();
    double& oneThread = s_OneThreadMicrosecondsPerAgent[agents > 500 ? 1 : 0];
    if (!allWorkers)
        oneThread = microseconds;
    else if (oneThread > 0)
        state.counters["speedup"] = oneThread / microseconds;
}
} // namespace

static void BM_CrowdUpdateOneThread(benchmark::State& state)
{
    RunCrowdUpdate(state, false);
}
static void BM_CrowdUpdateAllWorkers(benchmark::State& state)
{
    RunCrowdUpdate(state, true);
}
BENCHMARK(BM_CrowdUpdateOneThread)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdUpdateAllWorkers)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
