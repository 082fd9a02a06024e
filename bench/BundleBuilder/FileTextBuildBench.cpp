// Building a file from its text at 1k, 10k and 100k objects: game objects with a transform each,
// ten to a parent, so that reads bring in references. Against parsing the same text as JSON in
// the same run, a step no build avoids ("vs_json_parse": build time over parse time).
// "ns_per_object" is the build's time per object and "growth_vs_1k" that time over the time per
// object at 1k objects: about 1 at every size while the build is linear in its objects.

#include "Runtime/Persistence/PersistentManager.h"
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace
{
using nlohmann::ordered_json;

ToolEngine& Engine()
{
    static ToolEngine* s_Engine = new ToolEngine();
    return *s_Engine;
}

ordered_json Reference(int pathID)
{
    return {{"m_FileID", 0}, {"m_PathID", pathID}};
}

// objects / 2 game objects (odd path IDs) and their transforms (the next even ones); the
// transform of every tenth is the parent of the nine after it.
std::string SceneText(int objects)
{
    ordered_json list = ordered_json::array();
    const int pairs = objects / 2;
    for (int i = 0; i < pairs; ++i)
    {
        const int gameObject = 2 * i + 1;
        const int transform = gameObject + 1;
        ordered_json component = {{"first", 4}, {"second", Reference(transform)}};
        list.push_back({{"pathID", gameObject},
                        {"class", "GameObject"},
                        {"fields",
                         {{"m_Name", "Object" + std::to_string(i)},
                          {"m_Component", ordered_json::array({component})}}}});
        ordered_json fields = {{"m_GameObject", Reference(gameObject)},
                               {"m_LocalPosition", {{"x", float(i)}, {"y", 0.0f}, {"z", 0.0f}}}};
        if (i % 10 == 0)
        {
            ordered_json children = ordered_json::array();
            for (int child = i + 1; child < i + 10 && child < pairs; ++child)
                children.push_back(Reference(2 * child + 2));
            fields["m_Children"] = children;
        }
        else
            fields["m_Father"] = Reference(2 * (i / 10 * 10) + 2);
        list.push_back({{"pathID", transform}, {"class", "Transform"}, {"fields", fields}});
    }
    return ordered_json{{"objects", list}}.dump();
}

std::map<int, double>& NanosecondsPerObject()
{
    static std::map<int, double> s_Measured;
    return s_Measured;
}

void BM_BuildFileFromText(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    PersistentManager& manager = Engine().GetPersistentManager();
    const std::string contents = SceneText(objects);
    double buildSeconds = 0.0, parseSeconds = 0.0;
    int run = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        ordered_json parsed;
        std::string error;
        if (!ParseBoundedText(contents, parsed, error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto parsedAt = std::chrono::steady_clock::now();
        std::vector<uint8_t> bytes;
        if (!BuildFileFromText(manager, "bench-" + std::to_string(objects) + "-" + std::to_string(run++),
                               parsed, bytes, error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto builtAt = std::chrono::steady_clock::now();
        parseSeconds += std::chrono::duration<double>(parsedAt - start).count();
        buildSeconds += std::chrono::duration<double>(builtAt - parsedAt).count();
        benchmark::DoNotOptimize(bytes.data());
    }
    const double perObject = buildSeconds * 1e9 / (double(objects) * double(state.iterations()));
    NanosecondsPerObject()[objects] = perObject;
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["ns_per_object"] = perObject;
    state.counters["vs_json_parse"] = parseSeconds > 0.0 ? buildSeconds / parseSeconds : 0.0;
    const auto first = NanosecondsPerObject().find(1000);
    if (first != NanosecondsPerObject().end() && first->second > 0.0)
        state.counters["growth_vs_1k"] = perObject / first->second;
}
} // namespace

// Smallest first: the growth is measured against the 1k run of the same process.
BENCHMARK(BM_BuildFileFromText)->Arg(1000)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildFileFromText)->Arg(10000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildFileFromText)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
