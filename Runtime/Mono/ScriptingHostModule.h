#pragma once
// The scripting host's records, installed by the runtime while it runs
// (ScriptingRuntimeLifetime.cpp): the hosts the object model asks for, and the loading thread's
// attachment, which stays while the process exits without the runtime's clean-up.
#include "Runtime/Modules/EngineModuleRecord.h"

extern const EngineModuleRecord kScriptingHostModule;
extern const EngineModuleRecord kScriptingLoadingThreadModule;
