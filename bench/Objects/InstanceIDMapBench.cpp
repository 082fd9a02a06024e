// InstanceIDMap::Find, behind every reference resolution, against std::unordered_map on the same
// keys: 100,000 run-time IDs (-10, -12, ...) and file IDs, looked up in a shuffled order that
// hits (present) or misses (absent).

#include "Runtime/Objects/InstanceIDMap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

namespace
{
constexpr size_t kIDMapBenchEntries = 100000;

// Both containers get the same pairs in the same order, and both benchmarks walk the same shuffled
// key lists, so only the lookup differs between them.
struct IDMapBenchData
{
    std::vector<int32_t> present, absent;
    InstanceIDMap map;
    std::unordered_map<int32_t, Object*> peer;

    IDMapBenchData()
    {
        for (size_t i = 0; i < kIDMapBenchEntries; ++i)
        {
            // Half made at run time (negative, stepping by -2), half from files (positive).
            const int32_t id = i % 2 == 0 ? -10 - int32_t(i) : int32_t(i) * 2 + 2;
            present.push_back(id);
            // Present IDs are all even and absent ones all odd, so a miss is certain: i = 0 gives
            // -10 and -11, i = 1 gives 4 and 5, i = 2 gives -12 and -13.
            absent.push_back(i % 2 == 0 ? -11 - int32_t(i) : int32_t(i) * 2 + 3);
            // Made-up addresses, distinct and not null, 16 bytes apart (0x100000, 0x100010, ...).
            // They are only stored and handed back; nothing here may dereference them.
            Object* object = reinterpret_cast<Object*>(uintptr_t(0x100000) + i * 16);
            map.Insert(id, object);
            peer.emplace(id, object);
        }
        std::mt19937 random(5);
        std::shuffle(present.begin(), present.end(), random);
        std::shuffle(absent.begin(), absent.end(), random);
    }
};

IDMapBenchData& GetIDMapBenchData()
{
    // Made on first use and kept until the process ends, so all four runs share it.
    static IDMapBenchData* s_Data = new IDMapBenchData();
    return *s_Data;
}

void BM_InstanceIDMapFind(benchmark::State& state)
{
    IDMapBenchData& data = GetIDMapBenchData();
    // Argument 1 picks the hits, 0 the misses; both lists have 100,000 keys.
    const std::vector<int32_t>& keys = state.range(0) ? data.present : data.absent;
    for (auto _ : state)
        for (int32_t id : keys)
            benchmark::DoNotOptimize(data.map.Find(id));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(keys.size()));
}
BENCHMARK(BM_InstanceIDMapFind)->ArgName("hit")->Arg(1)->Arg(0);

void BM_UnorderedMapFind(benchmark::State& state)
{
    IDMapBenchData& data = GetIDMapBenchData();
    const std::vector<int32_t>& keys = state.range(0) ? data.present : data.absent;
    for (auto _ : state)
        for (int32_t id : keys)
        {
            auto it = data.peer.find(id);
            // Turns a miss into null and reads the value on a hit, so this side yields a pointer
            // as Find does.
            benchmark::DoNotOptimize(it != data.peer.end() ? it->second : nullptr);
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(keys.size()));
}
BENCHMARK(BM_UnorderedMapFind)->ArgName("hit")->Arg(1)->Arg(0);
} // namespace
