#pragma once
// The engine modules the player installs at start-up, in the order it installs them. The module
// table keeps its own fixed order whatever this one is.
#include "Runtime/Modules/EngineModuleRecord.h"

#include <span>

std::span<const EngineModuleRecord* const> GetPlayerModules();
