#include "Runtime/IMGUI/ScriptGUIService.h"

#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/ScriptOnGUI.h"
#include "Runtime/Mono/MonoBehaviour.h"

void ScriptGUIService::AddOnGUIScript(MonoBehaviour& script)
{
    if (GUIEventDispatcher* dispatcher = GetGUIEventDispatcher())
        dispatcher->AddOnGUIScript(script.GetGUINode());
}

void ScriptGUIService::ScriptDestroyed(int instanceID)
{
    RemoveScriptLayoutCache(instanceID);
}

void ScriptGUIService::ReleaseGUIData(void* data)
{
    ReleaseScriptControlIDHistory(data);
}
