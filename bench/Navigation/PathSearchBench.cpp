/*
 * Compares two path searches over one generated mesh. GetPathBenchWorld builds the mesh, the query
 * object and the list of start and end pairs once, and each iteration passes that world to
 * RunQueries and then, with the benchmark's timer paused, to RunReference. SecondsOf clocks both
 * in the same way, and the two sums become the counters. The query object carries a search's state
 * from its begin call to its end call, so the searches run strictly one after another.
 */
#include <benchmark/benchmark.h>

#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Tools/NavMeshBuilder/Builder/NavMeshDescription.h"
#include "Tools/NavMeshBuilder/Builder/ReferencePathSearch.h"

#include <chrono>
#include <random>
#include <sstream>
#include <vector>

// Full path searches (begin, continue, end) on a 64-tile mesh of 8 x 8 cells per tile with holes,
// against the slow reference search with plain lists on the same 256 start and end pairs.
// Counter: queries per second; ratio_vs_reference is the reference's time over the query's.

namespace
{
struct PathBenchWorld
{
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::vector<uint8_t> tileSet;
    // Start and end are the points findNearestPoly returned on the mesh, not the random ones
    // drawn, so they belong to the polygons in the two references.
    struct Pair
    {
        dtRef startRef, endRef;
        float start[3], end[3];
    };
    std::vector<Pair> pairs;

    PathBenchWorld()
    {
        std::ostringstream text;
        // Eight tiles of size 8 span 64 units a side, the range the hole corners are drawn from.
        // The fixed seeds give the same holes and pairs on each run of the same build.
        text << "tiles 8 8\ntile-size 8\njitter 0.15 7\n";
        std::mt19937 random(21);
        std::uniform_real_distribution<float> place(0.0f, 64.0f), size(1.0f, 6.0f);
        for (int i = 0; i < 40; ++i)
        {
            // A hole is written as its low corner, then its high one, with the z side shortened:
            // corner (10, 20) with sizes 4 and 3 gives "10 20 14 20.9".
            const float x = place(random), z = place(random);
            text << "hole " << x << " " << z << " " << x + size(random) << " " << z + size(random) * 0.3f
                 << "\n";
        }
        NavMeshDescription description;
        std::string error;
        ParseNavMeshDescription(text.str(), description, error);
        tileSet = BuildNavMeshTileSet(description);
        mesh = createNavMesh();
        mesh->LoadNavMeshTileSet(tileSet.data(), tileSet.size());
        query = createNavMeshQuery(mesh, 4096);
        dtQueryFilter filter;
        const float extents[3] = {0.5f, 1.0f, 0.5f};
        std::uniform_real_distribution<float> point(0.5f, 63.5f);
        // Draws until 256 pairs are kept, not 256 times: a point with no polygon within the
        // extents leaves a zero reference, and its pair is dropped.
        while (pairs.size() < 256)
        {
            Pair pair;
            const float a[3] = {point(random), 0, point(random)}, b[3] = {point(random), 0, point(random)};
            query->findNearestPoly(a, extents, &filter, &pair.startRef, pair.start);
            query->findNearestPoly(b, extents, &filter, &pair.endRef, pair.end);
            if (pair.startRef != 0 && pair.endRef != 0)
                pairs.push_back(pair);
        }
    }
    ~PathBenchWorld()
    {
        // The query was created on the mesh, so it goes first.
        destroyNavMeshQuery(query);
        destroyNavMesh(mesh);
    }
};

// Built on the first call, which the benchmark makes before its timed loop, so the setup isn't
// measured.
PathBenchWorld& GetPathBenchWorld()
{
    static PathBenchWorld s_World;
    return s_World;
}

// Returns the summed path lengths only to give the searches a result that is used.
double RunQueries(PathBenchWorld& world)
{
    dtQueryFilter filter;
    dtRef path[1024];
    int total = 0;
    for (const PathBenchWorld::Pair& pair : world.pairs)
    {
        dtQueryStatus status =
            world.query->beginPathSearch(pair.startRef, pair.endRef, pair.start, pair.end, &filter);
        // A search that is settled by the begin call skips this loop; endPathSearch runs either
        // way and delivers at most 1,024 polygons.
        while (NavStatusInProgress(status))
            status = world.query->continuePathSearch(4096, nullptr);
        int count = 0;
        world.query->endPathSearch(path, &count, 1024);
        total += count;
    }
    return total;
}

// Returns a double, like RunQueries, so that SecondsOf can take either through one function
// pointer type.
double RunReference(PathBenchWorld& world)
{
    dtQueryFilter filter;
    size_t total = 0;
    for (const PathBenchWorld::Pair& pair : world.pairs)
        total += RunReferencePathSearch(*world.mesh, *world.query, pair.startRef, pair.endRef, pair.start,
                                        pair.end, filter, 4096)
                     .path.size();
    return (double)total;
}

double SecondsOf(double (*run)(PathBenchWorld&), PathBenchWorld& world)
{
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(run(world));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

static void BM_PathSearch64Tiles(benchmark::State& state)
{
    PathBenchWorld& world = GetPathBenchWorld();
    double querySeconds = 0, referenceSeconds = 0;
    for (auto _ : state)
    {
        querySeconds += SecondsOf(&RunQueries, world);
        // Keeps the reference out of the benchmark's own time; SecondsOf still clocks it.
        state.PauseTiming();
        referenceSeconds += SecondsOf(&RunReference, world);
        state.ResumeTiming();
    }
    // 256 pairs per iteration: 10 iterations make 2,560 queries, and in 0.128 s that is 20,000 per
    // second.
    const double queries = (double)state.iterations() * (double)world.pairs.size();
    state.SetItemsProcessed((int64_t)queries);
    state.counters["queries_per_s"] = queries / querySeconds;
    state.counters["reference_queries_per_s"] = queries / referenceSeconds;
    state.counters["ratio_vs_reference"] = referenceSeconds / querySeconds;
}
BENCHMARK(BM_PathSearch64Tiles)->Unit(benchmark::kMillisecond);
