// Native side of VornaEngine.ScriptableObject: script objects without a game object.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectServices.h"

namespace
{
// Creation starts on the managed side here: `self` already exists when the call arrives, and
// nothing is returned.
void ScriptableObject_Internal_CreateScriptableObject(MonoObject* self)
{
    ScriptableObjectCreatedByNew(self);
}

// Creation starts on the native side here, from a managed type object, and the finished instance
// is handed back to the script.
MonoObject* ScriptableObject_CreateInstanceFromType(MonoObject* type)
{
    return CreateScriptableObjectFromType(type);
}

// The functions above have internal linkage, so this table is their one way out to scripts; it is
// handed over during static initialisation.
const InternalCallBindingUnit
    s_ScriptableObjectBindings("ScriptableObject",
                               {
                                   {"VornaEngine.ScriptableObject::Internal_CreateScriptableObject",
                                    BindInternalCall<&ScriptableObject_Internal_CreateScriptableObject>()},
                                   {"VornaEngine.ScriptableObject::CreateInstanceFromType",
                                    BindInternalCall<&ScriptableObject_CreateInstanceFromType>()},
                               });
} // namespace
