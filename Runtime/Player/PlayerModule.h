#pragma once
// The player core's record: what the layers below the player and its settings managers ask of
// it.
#include "Runtime/Modules/EngineModuleRecord.h"

extern const EngineModuleRecord kPlayerModule;
