#include "Runtime/Mono/ScriptingRuntime.h"

#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Mono/Internal/ScriptingRuntimeState.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingHostModule.h"
#include "Runtime/Mono/ScriptingLog.h"

#include <cstdlib>
#include <mono/jit/jit.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/threads.h>

// The runtime's start and end, with the hosts' records it installs while it runs; above them, so
// the hosts may ask the runtime's state (ScriptingRuntime.cpp) without reaching back here.

namespace
{
constexpr const char* kRootDomainName = "Vorna Root Domain";
// The only class library profile of the installed runtime; asking for another prints warnings.
constexpr const char* kRuntimeVersion = "v4.0.30319";
} // namespace

bool StartScriptingRuntime(const std::vector<std::string>& assemblyFolders, const std::string& configFolder)
{
    ScriptingRuntimeState& state = GetScriptingRuntimeState();
    if (state.rootDomain != nullptr || state.shutDown)
        return state.rootDomain != nullptr;
    state.platformFolders.reset(NewWithLabel<ScriptingRuntimeState::FolderList>(MemoryLabel::Mono));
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
    state.platformFolders->assign(assemblyFolders.begin(), assemblyFolders.end());

    // The non-moving collector stops threads by signals; the runtime's cooperative modes abort
    // in its collections.
    setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
    mono_config_parse(nullptr);
    // Before any image is loaded, so stack traces carry file and line.
    mono_debug_init(MONO_DEBUG_FORMAT_MONO);
    state.rootDomain = mono_jit_init_version(kRootDomainName, kRuntimeVersion);
    if (state.rootDomain == nullptr)
    {
        state.platformFolders.reset();
        return false;
    }
    mono_thread_set_main(mono_thread_current());
    if (state.commandLine != nullptr && !state.commandLine->empty())
    {
        // The runtime copies the texts.
        std::vector<char*> argv;
        for (std::string& argument : *state.commandLine)
            argv.push_back(argument.data());
        mono_runtime_set_main_args(static_cast<int>(argv.size()), argv.data());
    }
    state.hostModules = NewWithLabel<ModuleInstaller>(MemoryLabel::Mono);
    state.hostModules->Install(kScriptingHostModule);
    state.loadingThreadModule = NewWithLabel<ModuleInstaller>(MemoryLabel::Mono);
    state.loadingThreadModule->Install(kScriptingLoadingThreadModule);
    RegisterScriptingBindings();
    return true;
}

void ShutdownScriptingRuntime()
{
    ScriptingRuntimeState& state = GetScriptingRuntimeState();
    if (state.rootDomain == nullptr)
        return;
    DeleteWithLabel(state.loadingThreadModule, MemoryLabel::Mono);
    state.loadingThreadModule = nullptr;
    DeleteWithLabel(state.hostModules, MemoryLabel::Mono);
    state.hostModules = nullptr;
    mono_jit_cleanup(state.rootDomain);
    state.rootDomain = nullptr;
    state.shutDown = true;
    state.platformFolders.reset();
}

void LeaveScriptingRuntimeForExit()
{
    ScriptingRuntimeState& state = GetScriptingRuntimeState();
    if (state.rootDomain == nullptr)
        return;
    // The loading thread stays attached: the runtime is not cleaned up.
    DeleteWithLabel(state.hostModules, MemoryLabel::Mono);
    state.hostModules = nullptr;
    state.rootDomain = nullptr;
    state.shutDown = true;
}
