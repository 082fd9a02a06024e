#include "Runtime/Mono/ScriptingArrays.h"

int GetScriptingArrayLength(ScriptingArrayPtr array)
{
    return array != nullptr ? static_cast<int>(mono_array_length(array)) : 0;
}

void* GetScriptingArrayElementAddress(ScriptingArrayPtr array, size_t index, int elementSize)
{
    return mono_array_addr_with_size(array, elementSize, index);
}

ScriptingObjectPtr GetScriptingArrayObject(ScriptingArrayPtr array, size_t index)
{
    return mono_array_get(array, ScriptingObjectPtr, index);
}

ScriptingStringPtr GetScriptingArrayString(ScriptingArrayPtr array, size_t index)
{
    return mono_array_get(array, ScriptingStringPtr, index);
}

void SetScriptingArrayObject(ScriptingArrayPtr array, size_t index, ScriptingObjectPtr value)
{
    mono_array_setref(array, index, value);
}

ScriptingArrayPtr NewScriptingArray(ScriptingClassPtr elementClass, size_t length)
{
    return mono_array_new(mono_domain_get(), elementClass, length);
}
