/*
 * Creates managed arrays for native lists and opens managed arrays as native records. Value arrays
 * are treated as raw memory, so the element size is compared in both directions before a pointer
 * or array is handed out.
 */
#include "Runtime/Bindings/ScriptingObjectArrays.h"

#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingManager.h"

ScriptingArrayPtr NewEngineObjectArray(int classID, size_t length)
{
    ScriptingManager& manager = GetScriptingManager();
    // The range is checked before the lookup; an ID outside it ends in the same exception as one
    // without a class.
    ScriptingClassPtr klass = classID >= 0 && classID < manager.ClassIDToScriptingClassCount()
                                  ? manager.ClassIDToScriptingClass(classID)
                                  : nullptr;
    if (klass == nullptr)
        RaiseVornaException("The engine assembly has no class for objects of class %d", classID);
    return NewScriptingArray(klass, length);
}

ScriptingArrayPtr NewEngineValueArray(CommonScriptingClassIndex index, size_t length, int elementSize)
{
    const CommonScriptingClasses* classes = GetCommonScriptingClasses();
    ScriptingClassPtr klass = classes != nullptr ? classes->Class(index) : nullptr;
    if (klass == nullptr)
        RaiseVornaException("The engine assembly lacks a value type the engine hands to scripts");
    ScriptingArrayPtr array = NewScriptingArray(klass, length);
    // The size is asked of the array's class, so a zero-length array is checked too: with
    // elementSize 12, a 16-byte managed struct raises.
    if (mono_array_element_size(mono_object_get_class(reinterpret_cast<MonoObject*>(array))) != elementSize)
        RaiseVornaException("VornaEngine.%s is not laid out as its native record",
                            mono_class_get_name(klass));
    return array;
}

const void* EngineValueArrayData(ScriptingArrayPtr array, int elementSize, int& length)
{
    // Set before the early return, so a null array leaves 0 and not the caller's old value.
    length = 0;
    if (array == nullptr)
        return nullptr;
    if (mono_array_element_size(mono_object_get_class(reinterpret_cast<MonoObject*>(array))) != elementSize)
        RaiseArgumentException("the array does not hold %d-byte records", elementSize);
    length = GetScriptingArrayLength(array);
    // An empty array has no element 0 whose address could be taken.
    return length > 0 ? GetScriptingArrayElementAddress(array, 0, elementSize) : nullptr;
}
