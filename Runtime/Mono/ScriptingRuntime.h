#pragma once
// Bringing the runtime up and down: once per process (it cannot be started again after
// shutdown), on the main thread.
#include "Runtime/Mono/ScriptingTypes.h"

#include <string>
#include <vector>

// Starts the runtime with the given assembly folders (the bundle's "Managed" folder) and
// configuration folder, creates the root domain and registers every internal call. False
// when the root domain cannot be created.
bool StartScriptingRuntime(const std::vector<std::string>& assemblyFolders, const std::string& configFolder);
// The command line scripts see in System.Environment.GetCommandLineArgs (the program's name
// first); takes effect when the runtime starts, so call it before.
void SetScriptingCommandLine(const std::vector<std::string>& arguments);
// The exit code scripts set through System.Environment.ExitCode (0 unless one did).
int GetScriptingExitCode();
// The runtime's own full cleanup (threads stopped, root domain cleaned up). With this runtime
// build it waits about two seconds for one of the collector's threads.
void ShutdownScriptingRuntime();
// At process exit: the engine lets go of the runtime without its cleanup (its hosts are removed,
// nothing calls into it again) and the process must then end without running static destructors
// while the runtime's threads live (see WasScriptingRuntimeStarted).
void LeaveScriptingRuntimeForExit();
bool IsScriptingRuntimeRunning();
// Whether the runtime was started in this process, whatever became of it since.
bool WasScriptingRuntimeStarted();
ScriptingDomainPtr GetScriptingRootDomain();

// Whether an assembly path lies in one of the folders given at start-up (prints which).
bool IsPlatformAssemblyPath(const char* path);
// A full collection of the managed heap.
void CollectScriptingGarbage();
