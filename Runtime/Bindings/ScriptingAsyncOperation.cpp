/*
 * Wraps a native operation in a managed handle whose pointer field carries the caller's reference.
 */
#include "Runtime/Bindings/ScriptingAsyncOperation.h"

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Objects/AsyncOperation.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

ScriptingObjectPtr NewScriptingAsyncOperation(AsyncOperation* operation, int commonClass)
{
    if (operation == nullptr)
        return nullptr;
    const CommonScriptingClasses* common = GetCommonScriptingClasses();
    // A negative index, the default, picks the base class; from 0 up it picks that entry.
    ScriptingClassPtr klass = common ? common->Class(commonClass >= 0 ? (CommonScriptingClassIndex)commonClass
                                                                      : kCommonClassAsyncOperation)
                                     : nullptr;
    // The field is the base class's.
    ScriptingClassPtr base = common ? common->Class(kCommonClassAsyncOperation) : nullptr;
    MonoClassField* field = klass && base ? mono_class_get_field_from_name(base, "m_Ptr") : nullptr;
    ScriptingObjectPtr handle = field ? NewScriptingObject(klass) : nullptr;
    if (handle == nullptr)
    {
        // No handle will carry the reference, so it is dropped here or the operation would leak.
        operation->Release();
        return nullptr;
    }
    // mono_field_set_value reads a value-type field through an address, hence the pointer to a
    // local.
    void* record = operation;
    mono_field_set_value(handle, field, &record);
    return handle;
}
