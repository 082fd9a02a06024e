#pragma once
// The materials and shaders module's record: the player's shaders (EngineShaders: the Shadeline
// runtime, the error shader, the queued shaders). Not in the module table.
#include "Runtime/Modules/EngineModuleRecord.h"

extern const EngineModuleRecord kShadersModule;
