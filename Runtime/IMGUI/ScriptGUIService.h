#pragma once
// The GUI's side of the scripting host's GUI seam: scripts with OnGUI join the engine's GUI
// manager, and what the GUI keeps for a script goes with it.

#include "Runtime/Mono/IScriptGUI.h"

class ScriptGUIService final : public IScriptGUI
{
  public:
    void AddOnGUIScript(MonoBehaviour& script) override;
    void ScriptDestroyed(int instanceID) override;
    void ReleaseGUIData(void* data) override;
};
