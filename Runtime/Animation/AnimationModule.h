#pragma once
// The animation module as the engine meets it: its record (kAnimationModule) brings the clip
// classes (Motion, AnimationClip) and the legacy Animation component to the module table's
// legacy-animation place; installing it makes the LegacyAnimationManager and the legacy binder,
// fills loop hooks 12 and 13 with the manager's update, gives clips the state-list handler and
// provides the animation-state network provider.

#include "Runtime/Modules/EngineModuleRecord.h"

extern const EngineModuleRecord kAnimationModule;
