// A frame of the strike scene's effect work at its busiest (four flickering laser shots and 31
// effect jobs of the scene's kinds) against as many plain fade jobs, in the same run: tasks per
// millisecond of both and their ratio.
// Runs in the process that OrvoEffectUpdateBench.cpp starts.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/object.h>

namespace
{
constexpr int kStrikeFramesPerRun = 256;

// Calls StrikeStepsBench's static method (with the argument when it takes one) and answers its
// int result, or -1 when it is missing or throws.
int CallStrike(const char* name, int argument)
{
    static MonoClass* s_Class = nullptr;
    if (s_Class == nullptr)
        if (MonoImage* image = mono_image_loaded("VornaBench.SceneScripts"))
            s_Class = mono_class_from_name(image, "", "StrikeStepsBench");
    if (s_Class == nullptr)
        return -1;
    MonoMethod* method = mono_class_get_method_from_name(s_Class, name, 1);
    void* arguments[] = {&argument};
    void** passed = arguments;
    if (method == nullptr)
    {
        method = mono_class_get_method_from_name(s_Class, name, 0);
        passed = nullptr;
    }
    if (method == nullptr)
        return -1;
    MonoObject* thrown = nullptr;
    MonoObject* answer = mono_runtime_invoke(method, nullptr, passed, &thrown);
    if (thrown != nullptr)
    {
        std::fprintf(stderr, "StrikeStepsBench.%s threw:\n", name);
        mono_print_unhandled_exception(thrown);
        return -1;
    }
    return answer != nullptr ? *static_cast<int*>(mono_object_unbox(answer)) : -1;
}

double TimeFrames(const char* name, bool& ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = CallStrike(name, kStrikeFramesPerRun) == kStrikeFramesPerRun && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StrikeSceneSteps(benchmark::State& state)
{
    bool ok = CallStrike("Setup", 0) == 0;
    const int fadeTasks = CallStrike("StartFades", 0);
    double fades = 0;
    ok = ok && fadeTasks > 0;
    for (int i = 0; ok && i < 4; ++i)
        fades += TimeFrames("FadeFrames", ok);
    const double fadeRuns = 4;
    const int sceneTasks = CallStrike("StartScene", 0);
    ok = ok && sceneTasks > 0 && CallStrike("SceneFrames", 1) == 1;
    double scene = 0;
    for (auto _ : state)
    {
        const double seconds = TimeFrames("SceneFrames", ok);
        scene += seconds;
        state.SetIterationTime(seconds);
    }
    CallStrike("Finish", 0);
    if (!ok)
    {
        state.SkipWithError("a managed call threw or is missing");
        return;
    }
    const double frames = static_cast<double>(state.iterations()) * kStrikeFramesPerRun;
    const double sceneTasksPerMs = sceneTasks * frames / (scene * 1e3);
    const double fadeTasksPerMs = fadeTasks * fadeRuns * kStrikeFramesPerRun / (fades * 1e3);
    state.counters["scene_tasks"] = sceneTasks;
    state.counters["scene_tasks_per_ms"] = sceneTasksPerMs;
    state.counters["fade_tasks_per_ms"] = fadeTasksPerMs;
    state.counters["fade_vs_scene"] = fadeTasksPerMs / sceneTasksPerMs;
    state.counters["frame_us"] = scene * 1e6 / frames;
    state.SetItemsProcessed(static_cast<int64_t>(frames) * sceneTasks);
}
BENCHMARK(BM_StrikeSceneSteps)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
