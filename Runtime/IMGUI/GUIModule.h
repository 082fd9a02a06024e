#pragma once
// The GUI module as the engine reaches it: the cameras' GUI layers draw through it, and it holds
// the immediate-mode GUI's state from engine start-up to shutdown. Its record (kGUIModule, outside
// the module table: the GUI element classes are core classes) installs one GUIModule as the
// engine's GUI for as long as the record stays installed.

#include "Runtime/Modules/EngineModuleRecord.h"
#include "Runtime/Modules/IGUI.h"

class GUIModule final : public IGUI
{
  public:
    // The GUI manager with the GUI state.
    void CreateManager() override;
    void DestroyManager() override;
    bool IsTextFieldFocused() override;
    void DispatchEvents() override;
    int GetMouseUsed() override;
    void Repaint() override;
    void RenderGUILayer(Camera& camera) override;
    // While an OnGUI call runs for a repaint.
    bool IsDrawingGUI() override;
};

extern const EngineModuleRecord kGUIModule;
