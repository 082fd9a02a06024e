#include "Runtime/Mono/ScriptingRuntime.h"

#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingHostModule.h"
#include "Runtime/Mono/ScriptingLog.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mono/jit/jit.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/environment.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>
#include <mono/metadata/threads.h>

namespace
{
constexpr const char* kRootDomainName = "Vorna Root Domain";
// The only class library profile of the installed runtime; asking for another prints warnings.
constexpr const char* kRuntimeVersion = "v4.0.30319";

using FolderList = std::vector<std::string, StlLabelledAllocator<std::string, MemoryLabel::Mono>>;
LabelledPtr<FolderList, MemoryLabel::Mono> g_PlatformFolders;
LabelledPtr<FolderList, MemoryLabel::Mono> g_CommandLine;
ScriptingDomainPtr g_RootDomain = nullptr;
bool g_ShutDown = false;
// The hosts' records while the runtime runs. Plain pointers: an exit without the runtime's
// clean-up leaves the loading thread's record installed, and no destructor at exit undoes it.
ModuleInstaller* g_HostModules = nullptr;
ModuleInstaller* g_LoadingThreadModule = nullptr;
} // namespace

bool StartScriptingRuntime(const std::vector<std::string>& assemblyFolders, const std::string& configFolder)
{
    if (g_RootDomain != nullptr || g_ShutDown)
        return g_RootDomain != nullptr;
    g_PlatformFolders.reset(NewWithLabel<FolderList>(MemoryLabel::Mono));
    for (size_t i = 0; i < assemblyFolders.size(); ++i)
        PrintScriptingConsole("Mono path[%d] = '%s'\n", static_cast<int>(i), assemblyFolders[i].c_str());
    PrintScriptingConsole("Mono config path = '%s'\n", configFolder.c_str());

    // The class library and the runtime configuration stay those of the system install; the
    // game's folders are where referenced assemblies are searched.
    std::string searchPath;
    for (const std::string& folder : assemblyFolders)
    {
        if (!searchPath.empty())
            searchPath += ':';
        searchPath += folder;
    }
    mono_set_assemblies_path(searchPath.c_str());
    g_PlatformFolders->assign(assemblyFolders.begin(), assemblyFolders.end());

    // The non-moving collector stops threads by signals; the runtime's cooperative modes abort
    // in its collections.
    setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
    mono_config_parse(nullptr);
    // Before any image is loaded, so stack traces carry file and line.
    mono_debug_init(MONO_DEBUG_FORMAT_MONO);
    g_RootDomain = mono_jit_init_version(kRootDomainName, kRuntimeVersion);
    if (g_RootDomain == nullptr)
    {
        g_PlatformFolders.reset();
        return false;
    }
    mono_thread_set_main(mono_thread_current());
    if (g_CommandLine != nullptr && !g_CommandLine->empty())
    {
        // The runtime copies the texts.
        std::vector<char*> argv;
        for (std::string& argument : *g_CommandLine)
            argv.push_back(argument.data());
        mono_runtime_set_main_args(static_cast<int>(argv.size()), argv.data());
    }
    g_HostModules = NewWithLabel<ModuleInstaller>(MemoryLabel::Mono);
    g_HostModules->Install(kScriptingHostModule);
    g_LoadingThreadModule = NewWithLabel<ModuleInstaller>(MemoryLabel::Mono);
    g_LoadingThreadModule->Install(kScriptingLoadingThreadModule);
    RegisterScriptingBindings();
    return true;
}

void SetScriptingCommandLine(const std::vector<std::string>& arguments)
{
    g_CommandLine.reset(NewWithLabel<FolderList>(MemoryLabel::Mono));
    g_CommandLine->assign(arguments.begin(), arguments.end());
}

int GetScriptingExitCode()
{
    return WasScriptingRuntimeStarted() ? mono_environment_exitcode_get() : 0;
}

void ShutdownScriptingRuntime()
{
    if (g_RootDomain == nullptr)
        return;
    DeleteWithLabel(g_LoadingThreadModule, MemoryLabel::Mono);
    g_LoadingThreadModule = nullptr;
    DeleteWithLabel(g_HostModules, MemoryLabel::Mono);
    g_HostModules = nullptr;
    mono_jit_cleanup(g_RootDomain);
    g_RootDomain = nullptr;
    g_ShutDown = true;
    g_PlatformFolders.reset();
}

void LeaveScriptingRuntimeForExit()
{
    if (g_RootDomain == nullptr)
        return;
    // The loading thread stays attached: the runtime is not cleaned up.
    DeleteWithLabel(g_HostModules, MemoryLabel::Mono);
    g_HostModules = nullptr;
    g_RootDomain = nullptr;
    g_ShutDown = true;
}

bool WasScriptingRuntimeStarted()
{
    return g_RootDomain != nullptr || g_ShutDown;
}

bool IsScriptingRuntimeRunning()
{
    return g_RootDomain != nullptr;
}

ScriptingDomainPtr GetScriptingRootDomain()
{
    return g_RootDomain;
}

bool IsPlatformAssemblyPath(const char* path)
{
    std::string normalised = path != nullptr ? path : "";
    std::replace(normalised.begin(), normalised.end(), '\\', '/');
    const size_t slash = normalised.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : normalised.substr(0, slash);
    const bool platform =
        g_PlatformFolders != nullptr &&
        std::find(g_PlatformFolders->begin(), g_PlatformFolders->end(), folder) != g_PlatformFolders->end();
    PrintScriptingConsole(platform ? "Platform assembly: %s (this message is harmless)\n"
                                   : "Non platform assembly: %s (this message is harmless)\n",
                          normalised.c_str());
    return platform;
}

void CollectScriptingGarbage()
{
    if (g_RootDomain != nullptr)
        mono_gc_collect(mono_gc_max_generation());
}
