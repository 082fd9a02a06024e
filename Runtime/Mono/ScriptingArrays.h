#pragma once
// Managed one-dimensional arrays. Element addresses come from the runtime, never from a fixed
// header size. The caller checks indices.
#include "Runtime/Mono/ScriptingTypes.h"

#include <cstddef>

int GetScriptingArrayLength(ScriptingArrayPtr array);
void* GetScriptingArrayElementAddress(ScriptingArrayPtr array, size_t index, int elementSize);
ScriptingObjectPtr GetScriptingArrayObject(ScriptingArrayPtr array, size_t index);
ScriptingStringPtr GetScriptingArrayString(ScriptingArrayPtr array, size_t index);
void SetScriptingArrayObject(ScriptingArrayPtr array, size_t index, ScriptingObjectPtr value);
// A new array of the element class in the current domain.
ScriptingArrayPtr NewScriptingArray(ScriptingClassPtr elementClass, size_t length);

template <class T> T& GetScriptingArrayElement(ScriptingArrayPtr array, size_t index)
{
    return *static_cast<T*>(GetScriptingArrayElementAddress(array, index, sizeof(T)));
}
