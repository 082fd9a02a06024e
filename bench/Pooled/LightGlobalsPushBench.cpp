// The scenes' light manager pushing its 17 shader globals each frame (property IDs looked up once,
// a write only when a value moved) against computing the same values and writing them all by name
// every frame, in the same run: microseconds per frame, the ratio, the writes left and the managed
// bytes allocated per frame; "ratio" is the push's time over the by-name writes' (aim 0.2, five
// times faster).
// Runs in the process that OrvoEffectUpdateBench.cpp starts.
#include "bench/AimCounters.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/object.h>

// The collector's count of bytes allocated so far; weak, as only the Boehm build of the runtime
// has it (the runtime's own per-thread count is 0 there).
extern "C" __attribute__((weak)) std::size_t GC_get_total_bytes();

namespace
{
constexpr int kLightFramesPerRun = 256;

MonoClass* LightBench()
{
    static MonoClass* s_Class = nullptr;
    if (s_Class == nullptr)
        if (MonoImage* image = mono_image_loaded("VornaBench.SceneScripts"))
            s_Class = mono_class_from_name(image, "", "LightGlobalsBench");
    return s_Class;
}

// Calls LightGlobalsBench's static method with the argument (none for Setup) and stores an int
// result; false when it is missing or throws.
bool CallLights(const char* name, int argument, int* result = nullptr)
{
    MonoClass* bench = LightBench();
    if (bench == nullptr)
        return false;
    const bool setup = argument < 0;
    MonoMethod* method = mono_class_get_method_from_name(bench, name, setup ? 0 : 1);
    if (method == nullptr)
        return false;
    void* arguments[] = {&argument};
    MonoObject* thrown = nullptr;
    MonoObject* answer = mono_runtime_invoke(method, nullptr, setup ? nullptr : arguments, &thrown);
    if (thrown != nullptr)
    {
        std::fprintf(stderr, "LightGlobalsBench.%s threw:\n", name);
        mono_print_unhandled_exception(thrown);
        return false;
    }
    if (result != nullptr && answer != nullptr)
        *result = *static_cast<int*>(mono_object_unbox(answer));
    return true;
}

double TimeLights(const char* name, bool& ok, int* result = nullptr)
{
    const auto start = std::chrono::steady_clock::now();
    ok = CallLights(name, kLightFramesPerRun, result) && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Bytes allocated by a run of frames less those of an empty run, which cover the call itself; -1
// without the collector's count.
double ManagedBytesPerFrame()
{
    if (GC_get_total_bytes == nullptr)
        return -1;
    int writes = 0;
    const std::size_t start = GC_get_total_bytes();
    CallLights("Frames", 0, &writes);
    const std::size_t empty = GC_get_total_bytes() - start;
    const std::size_t middle = GC_get_total_bytes();
    CallLights("Frames", kLightFramesPerRun, &writes);
    const std::size_t full = GC_get_total_bytes() - middle;
    return (static_cast<double>(full) - static_cast<double>(empty)) / kLightFramesPerRun;
}

void BM_LightGlobalsPush(benchmark::State& state)
{
    bool ok = CallLights("Setup", -1);
    ok = ok && CallLights("Frames", 1) && CallLights("Naive", 1);
    double push = 0, naive = 0;
    int writes = 0;
    for (auto _ : state)
    {
        const double seconds = TimeLights("Frames", ok, &writes);
        push += seconds;
        state.SetIterationTime(seconds);
        naive += TimeLights("Naive", ok);
    }
    if (!ok)
    {
        state.SkipWithError("a managed call threw or is missing");
        return;
    }
    const double frames = static_cast<double>(state.iterations()) * kLightFramesPerRun;
    state.counters["push_us"] = push * 1e6 / frames;
    state.counters["by_name_us"] = naive * 1e6 / frames;
    state.counters["by_name_vs_push"] = naive / push;
    ReportRatioAndAim(state, push / naive, 0.2);
    state.counters["writes_per_frame"] = writes;
    state.counters["managed_bytes_per_frame"] = ManagedBytesPerFrame();
    state.SetItemsProcessed(state.iterations() * kLightFramesPerRun);
}
BENCHMARK(BM_LightGlobalsPush)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
