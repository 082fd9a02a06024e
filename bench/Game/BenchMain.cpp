/*
 * Hosts the scripting runtime for the benchmark program and lets native benchmarks call managed
 * methods. main starts the runtime, opens the script assembly and keeps its image in g_Scripts;
 * GameBenchMethod looks methods up in that image and InvokeGameBench runs them. Lookups therefore
 * belong inside a running benchmark, not in a static initialiser, where the image is still null.
 */
#include "bench/Game/GameBenchScripts.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Mono/ScriptingRuntime.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <string>

// The runtime's collector (the non-moving variant the engine links).
extern "C" size_t GC_get_total_bytes(void);

namespace
{
MonoImage* g_Scripts = nullptr;
} // namespace

int64_t ManagedBytesAllocated()
{
    // Signed, so callers can subtract two readings directly.
    return static_cast<int64_t>(GC_get_total_bytes());
}

MonoMethod* GameBenchMethod(const char* className, const char* name, int arguments)
{
    MonoClass* klass = mono_class_from_name(g_Scripts, "GameBench", className);
    // A missing class and a missing method both give null, so callers need one check.
    return klass ? mono_class_get_method_from_name(klass, name, arguments) : nullptr;
}

int64_t InvokeGameBench(MonoMethod* method, int32_t first, int32_t second)
{
    // Mono takes value-type arguments by address and reads as many as the method declares.
    void* arguments[] = {&first, &second};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, &exception);
    if (exception != nullptr)
    {
        MonoString* text = mono_object_to_string(exception, nullptr);
        char* utf8 = text ? mono_string_to_utf8(text) : nullptr;
        std::fprintf(stderr, "managed benchmark failed: %s\n", utf8 ? utf8 : "(no message)");
        mono_free(utf8);
        return -1;
    }
    // The method must return long: the unboxed value is read as eight bytes. A void method gives
    // null, hence 0.
    return result ? *static_cast<int64_t*>(mono_object_unbox(result)) : 0;
}

// The runtime starts once for every benchmark of the process, on the benchmarks' scripts and
// the game's assemblies.
int main(int argc, char** argv)
{
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    if (!StartScriptingRuntime({VORNA_BENCH_MANAGED, VORNA_GAME_MANAGED}, VORNA_BENCH_MANAGED))
        return 1;
    const std::string scripts = std::string(VORNA_BENCH_MANAGED) + "/GameBench.Scripts.dll";
    MonoAssembly* assembly = mono_domain_assembly_open(mono_domain_get(), scripts.c_str());
    if (assembly == nullptr)
        return 1;
    g_Scripts = mono_assembly_get_image(assembly);
    // Removes the flags it knows from argv, so what remains is unrecognised.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
