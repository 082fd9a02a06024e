#pragma once

#include "Runtime/Modules/EngineModuleRecord.h"

// The terrain: the terrain data class and the terrain manager behind ITerrainManager.
extern const EngineModuleRecord kTerrainModule;
