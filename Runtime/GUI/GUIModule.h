#pragma once
// The GUI module as the engine reaches it: the cameras' GUI layers draw through it. Its record
// (kGUIModule, outside the module table: the GUI element classes are core classes) installs one
// GUIModule as the engine's GUI for as long as the record stays installed.

#include "Runtime/Modules/EngineModuleRecord.h"
#include "Runtime/Modules/IGUI.h"

class GUIModule final : public IGUI
{
  public:
    void RenderGUILayer(Camera& camera) override;
};

extern const EngineModuleRecord kGUIModule;
