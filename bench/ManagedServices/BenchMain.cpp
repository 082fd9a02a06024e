// The runtime starts once for every benchmark of the process, on a bundle folder holding the
// engine, the service kit, the analytics assembly and the benchmarks' C# entry points; the
// preferences are a file store in a temporary folder, as the player's are.
#include "Platform/Store/FilePlayerPrefsStore.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Services/PlayerPrefs.h"
#include "bench/ManagedServices/ManagedBenchCalls.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <string>

namespace
{
// Set once in main, before the first managed call; Invoke looks up every class in it.
MonoImage* g_BenchImage = nullptr;

// Calls a static method, as the instance passed is null. The lookup goes by name and argument
// count alone, so overloads with equal counts cannot be told apart. A missing class, a missing
// method or a managed exception aborts the process.
MonoObject* Invoke(const char* className, const char* method, void** arguments, int count)
{
    MonoClass* klass = mono_class_from_name(g_BenchImage, "VornaServices.Bench", className);
    MonoMethod* found = klass != nullptr ? mono_class_get_method_from_name(klass, method, count) : nullptr;
    if (found == nullptr)
    {
        std::fprintf(stderr, "no benchmark method %s::%s\n", className, method);
        std::abort();
    }
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(found, nullptr, arguments, &exception);
    if (exception != nullptr)
    {
        std::fprintf(stderr, "benchmark method %s::%s threw\n", className, method);
        std::abort();
    }
    return result;
}

// Copies the raw value out of the box without a type check, so T must match the managed return
// type exactly: double for a C# double, int64_t for a long. A void method returns no box and
// cannot be read this way.
template <class T> T Unboxed(MonoObject* value)
{
    return *static_cast<T*>(mono_object_unbox(value));
}
} // namespace

double CallBenchDouble(const char* className, const char* method, int argument)
{
    // Mono takes value-type arguments by address, so the array holds a pointer to the parameter,
    // which lives until the call returns.
    void* arguments[] = {&argument};
    return Unboxed<double>(Invoke(className, method, arguments, 1));
}

double CallBenchDouble(const char* className, const char* method, int argument, bool flag)
{
    mono_bool managedFlag = flag ? 1 : 0;
    void* arguments[] = {&argument, &managedFlag};
    return Unboxed<double>(Invoke(className, method, arguments, 2));
}

double CallBenchDouble(const char* className, const char* method)
{
    return Unboxed<double>(Invoke(className, method, nullptr, 0));
}

int64_t CallBenchInt64(const char* className, const char* method)
{
    return Unboxed<int64_t>(Invoke(className, method, nullptr, 0));
}

int CallBenchInt(const char* className, const char* method, int argument)
{
    void* arguments[] = {&argument};
    return Unboxed<int32_t>(Invoke(className, method, arguments, 1));
}

int CallBenchInt(const char* className, const char* method)
{
    return Unboxed<int32_t>(Invoke(className, method, nullptr, 0));
}

void CallBenchVoid(const char* className, const char* method, const std::string& argument)
{
    // A string is a reference type, so the object pointer itself goes into the array, not its
    // address as with the int arguments.
    void* arguments[] = {mono_string_new(mono_domain_get(), argument.c_str())};
    Invoke(className, method, arguments, 1);
}

int main(int argc, char** argv)
{
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    if (!StartScriptingRuntime({VORNA_MANAGED_FOLDER}, VORNA_MANAGED_FOLDER))
        return 1;
    const std::string bench = std::string(VORNA_MANAGED_FOLDER) + "/VornaServices.Bench.dll";
    MonoAssembly* assembly = mono_domain_assembly_open(mono_domain_get(), bench.c_str());
    if (assembly == nullptr)
        return 1;
    g_BenchImage = mono_assembly_get_image(assembly);

    std::string home = (std::filesystem::temp_directory_path() / "vorna-services-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so from here on home holds the real folder's path.
    if (mkdtemp(home.data()) == nullptr)
        return 1;
    int status = 0;
    {
        // The store lives in this inner block so that it is destroyed before its folder is
        // removed. PlayerPrefs holds only a pointer to it, hence the previous store is put back
        // before the block ends.
        FilePlayerPrefsStore store(home + "/bench.prefs");
        PlayerPrefsStore* previous = PlayerPrefs::SetStore(&store);
        CallBenchVoid("DeviceReportBench", "Prepare", home);
        benchmark::Initialize(&argc, argv);
        // A bad argument sets the status instead of returning, so the store and the folder are
        // still cleaned up.
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            status = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        PlayerPrefs::SetStore(previous);
    }
    std::error_code ignored;
    // The error_code overload does not throw on a file system error, so a failed removal leaves
    // the exit status as it was.
    std::filesystem::remove_all(home, ignored);
    return status;
}
