/*
 * Lets a managed AsyncOperation handle give up the native operation it refers to. The native
 * pointer is read, wiped from the managed object and only then released.
 */
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/AsyncOperation.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
// Drops the handle's reference once; the pointer is cleared so a second call raises.
void AsyncOperation_InternalDestroy(MonoObject* self)
{
    AsyncOperation* operation = static_cast<AsyncOperation*>(ScriptingHandleToRecord(self));
    // The field may be declared on a base class, so the search climbs from the object's own class
    // and stops at the first match.
    for (MonoClass* klass = mono_object_get_class(self); klass != nullptr;
         klass = mono_class_get_parent(klass))
        if (MonoClassField* field = mono_class_get_field_from_name(klass, "m_Ptr"))
        {
            void* cleared = nullptr;
            // The runtime copies a value-type field from the address it is given, hence the
            // pointer to the null.
            mono_field_set_value(self, field, &cleared);
            break;
        }
    // Comes last, as the release may destroy the operation; by then the handle no longer points to
    // it.
    operation->Release();
}

const InternalCallBindingUnit
    s_AsyncOperationBindings("AsyncOperation", {
                                                   {"VornaEngine.AsyncOperation::InternalDestroy",
                                                    BindInternalCall<&AsyncOperation_InternalDestroy>()},
                                               });
} // namespace
