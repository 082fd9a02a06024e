#pragma once
// The cameras module's record: the player's cameras (EngineCameras: the camera loops, level of
// detail, lightmap merge, the scripts' filters and render calls) and renderers (EngineRenderers:
// visibility, renderer updates, skinning, one-frame renderers). Not in the module table.
#include "Runtime/Modules/EngineModuleRecord.h"

#include <cstdint>

extern const EngineModuleRecord kCameraModule;

// The frame whose draw list the cameras print once installed (1: the first they render; 0:
// none). Chosen by the program before it installs the record; uninstalling sets 0 again.
void SetCameraTraceFrame(int64_t frame);
