/*
 * Lets scripts read and switch a behaviour's enabled state: each call resolves the managed object
 * with the checked conversion, then translates between bool and MonoBoolean, and the closing table
 * ties both functions to their managed names.
 */
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/Behaviour.h"

namespace
{
MonoBoolean Behaviour_get_enabled(MonoObject* self)
{
    return ScriptingToObjectChecked<Behaviour>(self).GetEnabled() ? 1 : 0;
}

void Behaviour_set_enabled(MonoObject* self, MonoBoolean enabled)
{
    ScriptingToObjectChecked<Behaviour>(self).SetEnabled(enabled != 0);
}

const InternalCallBindingUnit s_BehaviourBindings(
    "Behaviour", {
                     {"VornaEngine.Behaviour::get_enabled", BindInternalCall<&Behaviour_get_enabled>()},
                     {"VornaEngine.Behaviour::set_enabled", BindInternalCall<&Behaviour_set_enabled>()},
                 });
} // namespace
