#pragma once
// A script component's OnGUI entry: one GUI pass of the script for the GUI state's current event,
// bracketed by the managed GUIUtility.BeginGUI and EndGUI (EndGUIFromException after a throw).
// An exception that EndGUIFromException does not absorb (ExitGUI's) is logged once. Main thread.

class ControlIDHistory;
class MonoBehaviour;

// Whether the current event came back used; false without an instance or OnGUI method and
// after a logged exception.
bool CallScriptOnGUI(MonoBehaviour& script, bool layout, int skinMode);
// The script's control-ID history, made on first use and released with the script.
ControlIDHistory& GetScriptControlIDHistory(MonoBehaviour& script);
void ReleaseScriptControlIDHistory(void* history);
// Event.Internal_MakeMasterEventCurrent; nothing without the managed GUI.
void MakeManagedMasterEventCurrent();
// The managed automatic layout forgets the script's layout cache (GUILayoutUtility.RemoveCache);
// nothing while the runtime is not running.
void RemoveScriptLayoutCache(int instanceID);
