// The constructor and the GUI flag of VornaEngine.MonoBehaviour.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingToObject.h"

namespace
{
// Script components are made by the engine; the managed constructor has nothing to do.
void MonoBehaviour_ctor(MonoObject*) {}

MonoBoolean MonoBehaviour_get_useGUILayout(MonoObject* self)
{
    return ScriptingToObjectChecked<MonoBehaviour>(self).GetUseGUILayout() ? 1 : 0;
}

void MonoBehaviour_set_useGUILayout(MonoObject* self, MonoBoolean use)
{
    ScriptingToObjectChecked<MonoBehaviour>(self).SetUseGUILayout(use != 0);
}

const InternalCallBindingUnit s_MonoBehaviourBindings(
    "MonoBehaviour",
    {
        {"VornaEngine.MonoBehaviour::.ctor", BindInternalCall<&MonoBehaviour_ctor>()},
        {"VornaEngine.MonoBehaviour::get_useGUILayout", BindInternalCall<&MonoBehaviour_get_useGUILayout>()},
        {"VornaEngine.MonoBehaviour::set_useGUILayout", BindInternalCall<&MonoBehaviour_set_useGUILayout>()},
    });
} // namespace
