// The scatter field's Build (128 copies merged into one mesh) against instantiating the 128
// copies alone in the same run: milliseconds per build and the ratio (aim: within 1.5 times).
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
constexpr int kBuildsPerRun = 4;

MonoClass* ScatterBench()
{
    static MonoClass* s_Class = nullptr;
    if (s_Class == nullptr)
        if (MonoImage* image = mono_image_loaded("VornaBench.PooledScripts"))
            s_Class = mono_class_from_name(image, "", "OrvoScatterBench");
    return s_Class;
}

// Calls OrvoScatterBench's static method with the argument (none for Setup); false when it is
// missing or throws.
bool CallScatter(const char* name, int argument)
{
    MonoClass* bench = ScatterBench();
    if (bench == nullptr)
        return false;
    const bool setup = argument < 0;
    MonoMethod* method = mono_class_get_method_from_name(bench, name, setup ? 0 : 1);
    if (method == nullptr)
        return false;
    void* arguments[] = {&argument};
    MonoObject* thrown = nullptr;
    mono_runtime_invoke(method, nullptr, setup ? nullptr : arguments, &thrown);
    if (thrown != nullptr)
    {
        std::fprintf(stderr, "OrvoScatterBench.%s threw:\n", name);
        mono_print_unhandled_exception(thrown);
        return false;
    }
    return true;
}

double TimeScatter(const char* name, bool& ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = CallScatter(name, kBuildsPerRun) && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_OrvoScatterFieldBuild(benchmark::State& state)
{
    bool ok = CallScatter("Setup", -1);
    ok = ok && CallScatter("Build", 1) && CallScatter("InstantiateOnly", 1);
    double build = 0, instantiate = 0;
    for (auto _ : state)
    {
        const double seconds = TimeScatter("Build", ok);
        build += seconds;
        state.SetIterationTime(seconds);
        instantiate += TimeScatter("InstantiateOnly", ok);
    }
    if (!ok)
    {
        state.SkipWithError("a managed call threw or is missing");
        return;
    }
    const double builds = static_cast<double>(state.iterations()) * kBuildsPerRun;
    state.counters["build_ms"] = build * 1e3 / builds;
    state.counters["instantiate_ms"] = instantiate * 1e3 / builds;
    state.counters["build_vs_instantiate"] = build / instantiate;
    state.SetItemsProcessed(state.iterations() * kBuildsPerRun);
}
BENCHMARK(BM_OrvoScatterFieldBuild)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
