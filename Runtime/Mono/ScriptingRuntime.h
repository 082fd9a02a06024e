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
void ShutdownScriptingRuntime();
bool IsScriptingRuntimeRunning();
ScriptingDomainPtr GetScriptingRootDomain();

// Whether an assembly path lies in one of the folders given at start-up (prints which).
bool IsPlatformAssemblyPath(const char* path);
// A full collection of the managed heap.
void CollectScriptingGarbage();
