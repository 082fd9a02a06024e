#pragma once
// The navigation module's record: its classes in the module table's first place, and the nav-mesh
// manager's update in the player loop's navigation hook (before Update).
#include "Runtime/Modules/EngineModuleRecord.h"

extern const EngineModuleRecord kNavigationModule;
