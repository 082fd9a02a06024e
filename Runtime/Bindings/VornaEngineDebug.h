#pragma once

// The build's debug flag, answered by VornaEngine.Debug.isDebugBuild; the player sets it from
// its build settings at start-up (false until then).
void SetScriptingDebugBuildFlag(bool isDebugBuild);
