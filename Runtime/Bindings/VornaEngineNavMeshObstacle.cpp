// Native side of the navigation obstacle's internal calls.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Navigation/NavMeshObstacle.h"

namespace
{
// Resolves the managed reference for the four accessors below. A null or destroyed obstacle raises
// NullReferenceException here, so the accessors use the returned reference without a check of
// their own.
NavMeshObstacle& SelfObstacle(MonoObject* self)
{
    return ScriptingToObjectChecked<NavMeshObstacle>(self);
}

float NavMeshObstacle_get_radius(MonoObject* self)
{
    return SelfObstacle(self).GetRadius();
}

void NavMeshObstacle_set_radius(MonoObject* self, float value)
{
    SelfObstacle(self).SetRadius(value);
}

float NavMeshObstacle_get_height(MonoObject* self)
{
    return SelfObstacle(self).GetHeight();
}

void NavMeshObstacle_set_height(MonoObject* self, float value)
{
    SelfObstacle(self).SetHeight(value);
}

// Mono finds an internal call by its Namespace.Class::Method name, so each key has to match the
// managed declaration exactly; renaming a script method means changing its string here too.
const InternalCallBindingUnit s_NavMeshObstacleBindings(
    "NavMeshObstacle",
    {
        {"VornaEngine.NavMeshObstacle::get_radius", BindInternalCall<&NavMeshObstacle_get_radius>()},
        {"VornaEngine.NavMeshObstacle::set_radius", BindInternalCall<&NavMeshObstacle_set_radius>()},
        {"VornaEngine.NavMeshObstacle::get_height", BindInternalCall<&NavMeshObstacle_get_height>()},
        {"VornaEngine.NavMeshObstacle::set_height", BindInternalCall<&NavMeshObstacle_set_height>()},
    });
} // namespace
