#pragma once
// What a script component asks of the immediate-mode GUI, which sits above the scripting host:
// to be called for every GUI event while it has an OnGUI method and is in its update lists, and
// to drop what the GUI keeps for it when it goes. The GUI module installs the working form. The
// interface is its null form: no GUI, nothing kept.

class MonoBehaviour;

class IScriptGUI
{
  public:
    virtual ~IScriptGUI() = default;
    // The script (its class has OnGUI) joined its update lists; it leaves the GUI's list by
    // unlinking its GUI node.
    virtual void AddOnGUIScript(MonoBehaviour& /*script*/) {}
    // The script is being destroyed (main thread): what the GUI keeps by its instance ID goes.
    virtual void ScriptDestroyed(int /*instanceID*/) {}
    // The GUI's data of a script whose memory goes; any thread.
    virtual void ReleaseGUIData(void* /*data*/) {}
};

IScriptGUI& GetScriptGUI();
// Null puts the null form back; returns the previous one.
IScriptGUI* SetScriptGUI(IScriptGUI* gui);
