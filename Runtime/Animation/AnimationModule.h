#pragma once
// The animation module as the engine meets it: its record (kAnimationModule) brings the clip
// classes (Motion, AnimationClip) to the module table's legacy-animation place. Clips need no
// seam or loop hook of their own; the players of clips add theirs to this record.

#include "Runtime/Modules/EngineModuleRecord.h"

extern const EngineModuleRecord kAnimationModule;
