// Building a file from its text at 1k, 10k and 100k objects: game objects with a transform each,
// ten to a parent, so that reads bring in references. Against parsing the same text as JSON in
// the same run, a step no build avoids ("vs_json_parse": build time over parse time).
// "ns_per_object" is the build's time per object and "growth_vs_1k" that time over the time per
// object at 1k objects: about 1 at every size while the build is linear in its objects.
// BM_BuildWorldFromText: a war world of 512, 1,024 and 4,096 nations (a game object, transform
// and script component each, under one region), each nation's behaviour naming its neighbours',
// so that reading any one brings in the whole world; "growth_vs_512" the time per object over
// that at 512 nations.

#include "Runtime/Persistence/PersistentManager.h"
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"
#include "Tools/BundleBuilder/Scripting/ToolScripting.h"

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

// nations nations as the world tool lays them out, under one region; each names its neighbours
// in a binary tree (its parent and two children), so reads nest no deeper than a world's do.
std::string WorldText(int nations)
{
    const auto nationObject = [](int nation) { return 10 + 3 * nation; };
    ordered_json list = ordered_json::array();
    list.push_back({{"pathID", 1},
                    {"class", "MonoScript"},
                    {"fields",
                     {{"m_Name", "SimNation"},
                      {"m_ClassName", "SimNation"},
                      {"m_AssemblyName", "Assembly-CSharp.dll"}}}});
    ordered_json members = ordered_json::array();
    for (int i = 0; i < nations; ++i)
        members.push_back(Reference(nationObject(i) + 1));
    ordered_json regionComponent = {{"first", 4}, {"second", Reference(3)}};
    list.push_back(
        {{"pathID", 2},
         {"class", "GameObject"},
         {"fields", {{"m_Name", "Region1"}, {"m_Component", ordered_json::array({regionComponent})}}}});
    list.push_back({{"pathID", 3},
                    {"class", "Transform"},
                    {"fields", {{"m_GameObject", Reference(2)}, {"m_Children", members}}}});
    for (int i = 0; i < nations; ++i)
    {
        const int object = nationObject(i);
        ordered_json transform = {{"first", 4}, {"second", Reference(object + 1)}};
        ordered_json script = {{"first", 114}, {"second", Reference(object + 2)}};
        list.push_back({{"pathID", object},
                        {"class", "GameObject"},
                        {"fields",
                         {{"m_Name", "N" + std::to_string(i)},
                          {"m_Component", ordered_json::array({transform, script})}}}});
        list.push_back({{"pathID", object + 1},
                        {"class", "Transform"},
                        {"fields", {{"m_GameObject", Reference(object)}, {"m_Father", Reference(3)}}}});
        ordered_json neighbours = ordered_json::array();
        for (int neighbour : {i > 0 ? (i - 1) / 2 : -1, 2 * i + 1, 2 * i + 2})
            if (neighbour >= 0 && neighbour < nations)
                neighbours.push_back(Reference(nationObject(neighbour) + 2));
        list.push_back({{"pathID", object + 2},
                        {"class", "MonoBehaviour"},
                        {"fields",
                         {{"m_GameObject", Reference(object)},
                          {"m_Enabled", 1},
                          {"m_Script", Reference(1)},
                          {"index", i},
                          {"neighbours", neighbours}}}});
    }
    return ordered_json{{"objects", list}}.dump();
}

// By shape and size.
std::map<std::pair<std::string, int>, double>& NanosecondsPerObject()
{
    static std::map<std::pair<std::string, int>, double> s_Measured;
    return s_Measured;
}

// Builds the text as often as the state asks; the counters named in the file's header, the
// growth against the run of that shape at baseSize.
void MeasureBuild(benchmark::State& state, const std::string& shape, int size, int baseSize,
                  const std::string& contents)
{
    PersistentManager& manager = Engine().GetPersistentManager();
    int objects = 0;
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
        objects = static_cast<int>(parsed["objects"].size());
        std::vector<uint8_t> bytes;
        if (!BuildFileFromText(manager, "bench-" + shape + std::to_string(size) + "-" + std::to_string(run++),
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
    NanosecondsPerObject()[{shape, size}] = perObject;
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["ns_per_object"] = perObject;
    state.counters["vs_json_parse"] = parseSeconds > 0.0 ? buildSeconds / parseSeconds : 0.0;
    const auto first = NanosecondsPerObject().find({shape, baseSize});
    if (first != NanosecondsPerObject().end() && first->second > 0.0)
        state.counters["growth_vs_" + (baseSize == 1000 ? std::string("1k") : std::to_string(baseSize))] =
            perObject / first->second;
}

void BM_BuildFileFromText(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    MeasureBuild(state, "scene", objects, 1000, SceneText(objects));
}

void BM_BuildWorldFromText(benchmark::State& state)
{
    std::string error;
    if (!IsToolScriptingStarted() && !StartToolScripting(VORNA_BENCH_MANAGED_DIR, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    const int nations = static_cast<int>(state.range(0));
    MeasureBuild(state, "world", nations, 512, WorldText(nations));
}
} // namespace

// Smallest first: the growth is measured against the 1k run of the same process.
BENCHMARK(BM_BuildFileFromText)->Arg(1000)->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildFileFromText)->Arg(10000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildFileFromText)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildWorldFromText)->Arg(512)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildWorldFromText)->Arg(1024)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildWorldFromText)->Arg(4096)->Iterations(1)->Unit(benchmark::kMillisecond);
