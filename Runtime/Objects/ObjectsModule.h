#pragma once
// The object model's record: the player's object model (EngineObjectModel: manager loading and
// rebinding, the unused-asset collection). Not in the module table.
#include "Runtime/Modules/EngineModuleRecord.h"

extern const EngineModuleRecord kObjectsModule;
