#pragma once
// The canvas UI as a module of the engine: its record (kUICanvasModule) brings the three canvas
// classes to the module table's seventh place, lets rect transforms keep their rectangles across
// reparenting, and fills the canvas's three player-loop hooks: the root layouts early in the
// frame, the canvases drawn through the cameras before they render, the overlays after them.

#include "Runtime/Modules/EngineModuleRecord.h"

extern const EngineModuleRecord kUICanvasModule;
