#pragma once
// GC handles: a pinned handle keeps its object alive (and in place) until it is freed.
#include "Runtime/Mono/ScriptingTypes.h"

ScriptingGCHandle NewScriptingGCHandle(ScriptingObjectPtr object);
void FreeScriptingGCHandle(ScriptingGCHandle handle);
// The handle's object; null for handle 0.
ScriptingObjectPtr GetScriptingGCHandleTarget(ScriptingGCHandle handle);
