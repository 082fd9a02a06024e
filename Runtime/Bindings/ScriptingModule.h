#pragma once
// The scripting module's record: the scripting host as the player reaches it (EngineScripting:
// the runtime over the bundle's assemblies, garbage collection, the scripts' debug flag, the
// frame's managed calls), and the WWW bindings' downloads for coroutines that wait on them. Not
// in the module table: the bindings register their internal calls
// with the engine's own table.
#include "Runtime/Modules/EngineModuleRecord.h"

extern const EngineModuleRecord kScriptingModule;
