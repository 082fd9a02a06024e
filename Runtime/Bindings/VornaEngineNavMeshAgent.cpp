// Native side of the navigation agent's internal calls. A null, unbound or destroyed agent raises
// NullReferenceException; value types cross by reference.
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Navigation/NavMeshAgent.h"

namespace
{
// The single place where the agent's wrapper is resolved. The raise leaves the calling function at
// once, so none of the calls below tests for a missing agent.
NavMeshAgent& SelfAgent(MonoObject* self)
{
    return ScriptingToObjectChecked<NavMeshAgent>(self);
}

// The result says whether the agent accepted the target. It is turned into an explicit 1 or 0
// because managed booleans cross as MonoBoolean and not as a C++ bool.
MonoBoolean NavMeshAgent_INTERNAL_CALL_SetDestination(MonoObject* self, const Vector3f* target)
{
    return SelfAgent(self).SetDestination(*target) ? 1 : 0;
}

// Fills the caller's vector in place of returning one. If the agent is gone the raise comes before
// the store, and the vector keeps its old contents.
void NavMeshAgent_INTERNAL_get_destination(MonoObject* self, Vector3f* value)
{
    *value = SelfAgent(self).GetDestination();
}

// Read from the agent at each call; nothing is cached on this side.
float NavMeshAgent_get_remainingDistance(MonoObject* self)
{
    return SelfAgent(self).GetRemainingDistance();
}

float NavMeshAgent_get_speed(MonoObject* self)
{
    return SelfAgent(self).GetSpeed();
}

// The value goes on without clamping here, negative numbers included, and the same holds for the
// other float setters below.
void NavMeshAgent_set_speed(MonoObject* self, float value)
{
    SelfAgent(self).SetSpeed(value);
}

float NavMeshAgent_get_stoppingDistance(MonoObject* self)
{
    return SelfAgent(self).GetStoppingDistance();
}

void NavMeshAgent_set_stoppingDistance(MonoObject* self, float value)
{
    SelfAgent(self).SetStoppingDistance(value);
}

float NavMeshAgent_get_baseOffset(MonoObject* self)
{
    return SelfAgent(self).GetBaseOffset();
}

void NavMeshAgent_set_baseOffset(MonoObject* self, float value)
{
    SelfAgent(self).SetBaseOffset(value);
}

MonoBoolean NavMeshAgent_get_updatePosition(MonoObject* self)
{
    return SelfAgent(self).GetUpdatePosition() ? 1 : 0;
}

// Any nonzero byte counts as true, matching the getter, which gives back only 1 or 0.
void NavMeshAgent_set_updatePosition(MonoObject* self, MonoBoolean value)
{
    SelfAgent(self).SetUpdatePosition(value != 0);
}

// Each string must equal the managed method's full name, with the INTERNAL_ prefix on the calls
// that pass a vector by reference. Adding a call takes both a function above and an entry here.
const InternalCallBindingUnit s_NavMeshAgentBindings(
    "NavMeshAgent",
    {
        {"VornaEngine.NavMeshAgent::INTERNAL_CALL_SetDestination",
         BindInternalCall<&NavMeshAgent_INTERNAL_CALL_SetDestination>()},
        {"VornaEngine.NavMeshAgent::INTERNAL_get_destination",
         BindInternalCall<&NavMeshAgent_INTERNAL_get_destination>()},
        {"VornaEngine.NavMeshAgent::get_remainingDistance",
         BindInternalCall<&NavMeshAgent_get_remainingDistance>()},
        {"VornaEngine.NavMeshAgent::get_speed", BindInternalCall<&NavMeshAgent_get_speed>()},
        {"VornaEngine.NavMeshAgent::set_speed", BindInternalCall<&NavMeshAgent_set_speed>()},
        {"VornaEngine.NavMeshAgent::get_stoppingDistance",
         BindInternalCall<&NavMeshAgent_get_stoppingDistance>()},
        {"VornaEngine.NavMeshAgent::set_stoppingDistance",
         BindInternalCall<&NavMeshAgent_set_stoppingDistance>()},
        {"VornaEngine.NavMeshAgent::get_baseOffset", BindInternalCall<&NavMeshAgent_get_baseOffset>()},
        {"VornaEngine.NavMeshAgent::set_baseOffset", BindInternalCall<&NavMeshAgent_set_baseOffset>()},
        {"VornaEngine.NavMeshAgent::get_updatePosition",
         BindInternalCall<&NavMeshAgent_get_updatePosition>()},
        {"VornaEngine.NavMeshAgent::set_updatePosition",
         BindInternalCall<&NavMeshAgent_set_updatePosition>()},
    });
} // namespace
