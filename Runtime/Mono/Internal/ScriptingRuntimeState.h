#pragma once
// The runtime's process-wide state, shared by its start and end (ScriptingRuntimeLifetime.cpp,
// which installs the hosts' records) and its queries (ScriptingRuntime.cpp). Main thread only.
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Mono/ScriptingTypes.h"

#include <string>
#include <vector>

class ModuleInstaller;

struct ScriptingRuntimeState
{
    using FolderList = std::vector<std::string, StlLabelledAllocator<std::string, MemoryLabel::Mono>>;

    LabelledPtr<FolderList, MemoryLabel::Mono> platformFolders;
    LabelledPtr<FolderList, MemoryLabel::Mono> commandLine;
    ScriptingDomainPtr rootDomain = nullptr;
    bool shutDown = false;
    // The hosts' records while the runtime runs. Plain pointers: an exit without the runtime's
    // clean-up leaves the loading thread's record installed, and no destructor at exit undoes it.
    ModuleInstaller* hostModules = nullptr;
    ModuleInstaller* loadingThreadModule = nullptr;
};

ScriptingRuntimeState& GetScriptingRuntimeState();
