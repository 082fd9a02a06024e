#pragma once
// Managed wrappers of engine objects: the managed VornaEngine.Object holds the instance ID and
// the engine object's address, at offsets taken from the runtime when the engine assembly loads.
#include "Runtime/Mono/ScriptingTypes.h"

// Reads the field offsets of VornaEngine.Object from the engine image; false when the class or
// a field is missing (wrappers then read as unbound).
bool InitializeScriptingObjectLayout(ScriptingImagePtr engineImage);

// 0 / null for a null reference.
int GetScriptingObjectInstanceID(ScriptingObjectPtr wrapper);
void* GetScriptingObjectNativePointer(ScriptingObjectPtr wrapper);
void SetScriptingObjectInstanceID(ScriptingObjectPtr wrapper, int instanceID);
void SetScriptingObjectNativePointer(ScriptingObjectPtr wrapper, void* object);
