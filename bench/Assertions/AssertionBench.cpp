// Assertion components as a scene runs them. Evaluation: a float check whose member path
// ("BenchProbe.offset.x") is resolved by reflection at every evaluation, as every check of the
// library does, against the same check reading through the path reader's cache. Start-up: 100
// and 1,000 assertion components waking together, each searching all of them for a shared check
// object, against 1,000 behaviours that do nothing when they wake.
#include "Runtime/Mono/MonoManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
constexpr int kEvaluationsPerRun = 10000;

MonoMethod* BenchMethod(const char* className, const char* method, int arguments)
{
    MonoClass* klass =
        mono_class_from_name(GetMonoManager().GetAssemblyImage(4), "AssertionBenchScripts", className);
    return klass ? mono_class_get_method_from_name(klass, method, arguments) : nullptr;
}

void Invoke(MonoMethod* method, void** arguments)
{
    MonoObject* exception = nullptr;
    mono_runtime_invoke(method, nullptr, arguments, &exception);
    if (exception != nullptr)
        std::abort();
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Evaluate(MonoMethod* evaluate, bool cached)
{
    mono_bool useCache = cached;
    int count = kEvaluationsPerRun;
    void* arguments[] = {&useCache, &count};
    const auto start = std::chrono::steady_clock::now();
    Invoke(evaluate, arguments);
    return Seconds(start);
}

void BM_AssertionEvaluation(benchmark::State& state)
{
    Invoke(BenchMethod("EvaluationBench", "Prepare", 0), nullptr);
    MonoMethod* evaluate = BenchMethod("EvaluationBench", "Evaluate", 2);
    double uncached = 0;
    double cached = 0;
    for (auto _ : state)
    {
        const double seconds = Evaluate(evaluate, false);
        uncached += seconds;
        state.SetIterationTime(seconds);
        cached += Evaluate(evaluate, true);
    }
    const double runs = static_cast<double>(state.iterations()) * kEvaluationsPerRun;
    state.counters["uncached_per_ms"] = runs / uncached / 1000.0;
    state.counters["cached_per_ms"] = runs / cached / 1000.0;
    state.counters["cache_speedup"] = uncached / cached;
    state.SetItemsProcessed(state.iterations() * kEvaluationsPerRun);
}
BENCHMARK(BM_AssertionEvaluation)->UseManualTime()->Unit(benchmark::kMillisecond);

// Arguments: the number of components, and 1 for assertion components, 0 for empty behaviours.
void BM_ComponentStartup(benchmark::State& state)
{
    MonoMethod* build = BenchMethod("StartupBench", "Build", 2);
    MonoMethod* wake = BenchMethod("StartupBench", "Wake", 0);
    MonoMethod* clear = BenchMethod("StartupBench", "Clear", 0);
    int count = static_cast<int>(state.range(0));
    mono_bool assertions = state.range(1) != 0;
    void* buildArguments[] = {&count, &assertions};
    double woken = 0;
    for (auto _ : state)
    {
        Invoke(build, buildArguments);
        const auto start = std::chrono::steady_clock::now();
        Invoke(wake, nullptr);
        const double seconds = Seconds(start);
        woken += seconds;
        state.SetIterationTime(seconds);
        Invoke(clear, nullptr);
    }
    state.counters["us_per_component"] = woken / static_cast<double>(state.iterations() * count) * 1e6;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ComponentStartup)
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
