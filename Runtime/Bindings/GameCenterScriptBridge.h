#pragma once
// The Game Center bridge the scripts' platform class talks to, over the installed Game Center
// service. Main thread only.
#include "Runtime/Mono/ScriptingTypes.h"

#include <string>
#include <vector>

class GameCenterBridge;

// Made on first use from the service installed at that time.
GameCenterBridge& GetScriptGameCenterBridge();
// The end of a player-loop step: the oldest queued Game Center callback, if any.
void DeliverGameCenterCallbackToScripts();
// Tests: the next use makes the bridge again (from the service installed then).
void ResetScriptGameCenterBridge();

// The strings of a managed string array, in order; empty for null.
std::vector<std::string> GameCenterStringArray(ScriptingArrayPtr array);
