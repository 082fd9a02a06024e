// The effect driver of the pooled-object framework (OrvoEffect.UpdateAll) with 100, 1,000 and
// 5,000 active jobs, two on each framework object, every object pushed once a frame: jobs and
// property-block pushes per millisecond, managed bytes per frame after warm-up (aim: 0), and the
// driver's step maths (its time less the pushes' time, measured alone in the same run) against
// the same maths run by a plain loop over arrays (aim: within 1.5 times).
#include "Runtime/Core/Files/DataFolder.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"

#include "bench/AimCounters.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
constexpr int kFramesPerRun = 10;

// Referenced so that the classes' object files, whose static constructors add their registrars,
// are linked in.
[[maybe_unused]] void (*const s_BenchLinkedRegistrars[])() = {&RegisterClass_MonoScript,
                                                              &RegisterClass_MonoManager};

MonoClass* g_Bench = nullptr;

// Calls the bench class's static method of that name with one int argument (none when the
// method takes none); ok turns false when it is missing or throws.
MonoObject* CallBench(const char* name, int argument, bool& ok)
{
    MonoMethod* method = mono_class_get_method_from_name(g_Bench, name, 1);
    void* arguments[] = {&argument};
    void** passed = arguments;
    if (method == nullptr)
    {
        method = mono_class_get_method_from_name(g_Bench, name, 0);
        passed = nullptr;
    }
    if (method == nullptr)
    {
        ok = false;
        return nullptr;
    }
    MonoObject* thrown = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, passed, &thrown);
    if (thrown != nullptr)
    {
        std::fprintf(stderr, "OrvoEffectBench.%s threw:\n", name);
        mono_print_unhandled_exception(thrown);
        ok = false;
    }
    return result;
}

double TimeCall(const char* name, int argument, bool& ok)
{
    const auto start = std::chrono::steady_clock::now();
    CallBench(name, argument, ok);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class T> T Unboxed(MonoObject* boxed)
{
    return boxed != nullptr ? *static_cast<T*>(mono_object_unbox(boxed)) : T();
}

void BM_OrvoEffectUpdateAll(benchmark::State& state)
{
    const int jobs = static_cast<int>(state.range(0));
    bool ok = true;
    CallBench("Setup", jobs, ok);
    CallBench("Frames", 100, ok);
    const int pushesPerFrame = Unboxed<int>(CallBench("PushesPerFrame", 0, ok));
    const double bytesPerFrame = Unboxed<double>(CallBench("BytesPerFrame", 200, ok));
    double driver = 0, pushes = 0, loop = 0;
    for (auto _ : state)
    {
        const double seconds = TimeCall("Frames", kFramesPerRun, ok);
        driver += seconds;
        state.SetIterationTime(seconds);
        pushes += TimeCall("Pushes", kFramesPerRun, ok);
        loop += TimeCall("PlainLoop", kFramesPerRun, ok);
    }
    if (!ok)
    {
        state.SkipWithError("a managed call threw");
        return;
    }
    const double frames = static_cast<double>(state.iterations()) * kFramesPerRun;
    const double maths = driver - pushes > 0 ? driver - pushes : 0;
    state.counters["jobs_per_ms"] = jobs * frames / (driver * 1e3);
    state.counters["pushes_per_ms"] = pushesPerFrame * frames / (driver * 1e3);
    state.counters["push_share"] = pushes / driver;
    state.counters["maths_vs_loop"] = maths / loop;
    ReportRatioAndAim(state, maths / loop, 1.5);
    state.counters["loop_jobs_per_ms"] = jobs * frames / (loop * 1e3);
    state.counters["bytes_per_frame"] = bytesPerFrame;
    state.SetItemsProcessed(state.iterations() * kFramesPerRun * jobs);
}
BENCHMARK(BM_OrvoEffectUpdateAll)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
} // namespace

// The object core and the runtime start once for every benchmark of the process; the framework
// objects' renderers are engine objects, so the class registry and managers come first.
int main(int argc, char** argv)
{
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CallClassInitCallbacks();
    InitializeManagerTable();
    CreateMessageDispatchTable();
    BuildMessageDispatchTable();
    if (!StartScriptingRuntime({VORNA_BENCH_MANAGED_FOLDER}, VORNA_BENCH_MANAGED_FOLDER))
        return 1;
    MonoManager* manager = CreateObjectFromCode<MonoManager>(MemoryLabel::Manager);
    manager->SetAssemblyNames({"VornaEngine.dll", "", "Assembly-CSharp-firstpass.dll",
                               "Assembly-VornaScript-firstpass.dll", "VornaBench.PooledScripts.dll",
                               "Assembly-CSharp.dll", "VornaBench.SceneScripts.dll"});
    SetDataFolderPath(GetParentPath(VORNA_BENCH_MANAGED_FOLDER));
    if (manager->ReloadAssembly() != MonoManager::kReloadSucceeded)
        return 1;
    g_Bench = mono_class_from_name(manager->GetAssemblyImage(4), "", "OrvoEffectBench");
    if (g_Bench == nullptr)
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
