#pragma once

// The module's record (kPhysics2DModule) brings the 2D classes to the module table's fifth place,
// answers the scripting host's 2D collisions (IPhysics2D) and steps the manager from the player
// loop's 2D hooks while it exists (Physics2DWorld.h owns the manager and the world).

#include "Runtime/Modules/EngineModuleRecord.h"

extern const EngineModuleRecord kPhysics2DModule;
