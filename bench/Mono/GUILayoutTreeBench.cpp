// The layout engine's measure and placement passes per entry over a wide column (1,000 entries)
// and a deep chain of 20 nested columns, against a hand loop in the same script assembly that
// places the same rectangles, alternately in the same run (the aim: within 3x of it).
#include "Runtime/Mono/MonoManager.h"
#include "bench/AimCounters.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <chrono>
#include <string>

namespace
{
MonoMethod* TreeMethod(const char* name, int arguments)
{
    MonoClass* klass =
        mono_class_from_name(GetMonoManager().GetAssemblyImage(2), "BenchScripts", "BenchGUILayoutTrees");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, arguments) : nullptr;
}

MonoObject* CallTree(MonoMethod* method, int* argument = nullptr)
{
    void* arguments[1] = {argument};
    MonoObject* exception = nullptr;
    MonoObject* result =
        mono_runtime_invoke(method, nullptr, argument != nullptr ? arguments : nullptr, &exception);
    return exception == nullptr ? result : nullptr;
}

// kind: "Wide" or "Deep"; size: children or depth. The layout and the hand loop alternate in
// every iteration: "ratio" is the layout's time over the loop's, "aim" 3.
void BM_GUILayoutTree(benchmark::State& state, const char* kind, int size)
{
    using Clock = std::chrono::steady_clock;
    const std::string build = std::string("Build") + kind;
    MonoObject* entries = CallTree(TreeMethod(build.c_str(), 1), &size);
    MonoMethod* layout = TreeMethod((std::string("Layout") + kind).c_str(), 0);
    MonoMethod* byHand = TreeMethod((std::string("Hand") + kind).c_str(), 1);
    if (entries == nullptr || layout == nullptr || byHand == nullptr)
    {
        state.SkipWithError("the bench scripts lack the layout trees");
        return;
    }
    const int count = *static_cast<int*>(mono_object_unbox(entries));
    double ours = 0.0, hand = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point t0 = Clock::now();
        CallTree(layout);
        const Clock::time_point t1 = Clock::now();
        CallTree(byHand, &size);
        const Clock::time_point t2 = Clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        ours += seconds;
        hand += std::chrono::duration<double>(t2 - t1).count();
    }
    if (std::string(kind) == "Wide")
    {
        MonoObject* same = CallTree(TreeMethod("WideMatchesHand", 1), &size);
        if (same == nullptr || *static_cast<MonoBoolean*>(mono_object_unbox(same)) == 0)
            state.SkipWithError("the layout's rectangles differ from the hand loop's");
    }
    state.SetItemsProcessed(state.iterations() * count);
    if (hand > 0.0)
        ReportRatioAndAim(state, ours / hand, 3.0);
}

BENCHMARK_CAPTURE(BM_GUILayoutTree, wide_1000, "Wide", 1000)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_GUILayoutTree, deep_20, "Deep", 20)->Unit(benchmark::kMicrosecond)->UseManualTime();
} // namespace
