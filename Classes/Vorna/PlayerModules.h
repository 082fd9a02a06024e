#pragma once
// The engine modules the player installs at start-up, after the shell's own record
// (ShellModule.h), in the order it installs them. The module table keeps its own fixed order
// whatever this one is. Test binaries that start the engine install this list too.
#include "Runtime/Modules/EngineModuleRecord.h"

#include <span>

std::span<const EngineModuleRecord* const> GetPlayerModules();
