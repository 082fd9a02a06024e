#pragma once
// The fonts and text module's record: the player's fonts (EngineFonts: the default font, the text
// layout cache). Not in the module table.
#include "Runtime/Modules/EngineModuleRecord.h"

extern const EngineModuleRecord kTextModule;
