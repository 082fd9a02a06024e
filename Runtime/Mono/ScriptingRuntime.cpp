/*
 * Holds the single state record of the runtime and answers questions about it. The start and
 * shutdown code changes that record through GetScriptingRuntimeState, while the queries here read
 * it. A set root domain means running; a null one with shutDown set means the runtime has ended
 * and will not start again.
 */
#include "Runtime/Mono/ScriptingRuntime.h"

#include "Runtime/Mono/Internal/ScriptingRuntimeState.h"
#include "Runtime/Mono/ScriptingLog.h"

#include <algorithm>
#include <mono/metadata/environment.h>
#include <mono/metadata/mono-gc.h>

namespace
{
constinit ScriptingRuntimeState s_State;
} // namespace

ScriptingRuntimeState& GetScriptingRuntimeState()
{
    return s_State;
}

void SetScriptingCommandLine(const std::vector<std::string>& arguments)
{
    ScriptingRuntimeState& state = GetScriptingRuntimeState();
    // A second call replaces the whole list; it is read once, while the runtime starts.
    state.commandLine.reset(NewWithLabel<ScriptingRuntimeState::FolderList>(MemoryLabel::Mono));
    state.commandLine->assign(arguments.begin(), arguments.end());
}

int GetScriptingExitCode()
{
    return WasScriptingRuntimeStarted() ? mono_environment_exitcode_get() : 0;
}

bool WasScriptingRuntimeStarted()
{
    ScriptingRuntimeState& state = GetScriptingRuntimeState();
    // Ending the runtime nulls the root domain, so shutDown keeps this answer true afterwards and
    // the exit code can still be read.
    return state.rootDomain != nullptr || state.shutDown;
}

bool IsScriptingRuntimeRunning()
{
    ScriptingRuntimeState& state = GetScriptingRuntimeState();
    return state.rootDomain != nullptr;
}

ScriptingDomainPtr GetScriptingRootDomain()
{
    ScriptingRuntimeState& state = GetScriptingRuntimeState();
    return state.rootDomain;
}

bool IsPlatformAssemblyPath(const char* path)
{
    ScriptingRuntimeState& state = GetScriptingRuntimeState();
    std::string normalised = path != nullptr ? path : "";
    std::replace(normalised.begin(), normalised.end(), '\\', '/');
    const size_t slash = normalised.rfind('/');
    // Compared whole with the start-up folders as they were given: for "/game/Managed",
    // "/game/Managed/A.dll" matches and "/game/Managed/sub/A.dll" does not. A path without a slash
    // yields an empty folder.
    const std::string folder = slash == std::string::npos ? std::string() : normalised.substr(0, slash);
    const bool platform = state.platformFolders != nullptr &&
                          std::find(state.platformFolders->begin(), state.platformFolders->end(), folder) !=
                              state.platformFolders->end();
    PrintScriptingConsole(platform ? "Platform assembly: %s (this message is harmless)\n"
                                   : "Non platform assembly: %s (this message is harmless)\n",
                          normalised.c_str());
    return platform;
}

void CollectScriptingGarbage()
{
    ScriptingRuntimeState& state = GetScriptingRuntimeState();
    if (state.rootDomain != nullptr)
        mono_gc_collect(mono_gc_max_generation());
}
