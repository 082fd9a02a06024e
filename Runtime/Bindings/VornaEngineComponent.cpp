// Native side of VornaEngine.Component: its game object, transform and component queries.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

namespace
{
GameObject& AttachedGameObject(MonoObject* self)
{
    GameObject* gameObject = ScriptingToObjectChecked<Component>(self).GetGameObject();
    if (gameObject == nullptr)
        RaiseVornaException("The component is not attached to any game object!");
    return *gameObject;
}

MonoObject* Component_InternalGetTransform(MonoObject* self)
{
    return ComponentToScriptingObject(AttachedGameObject(self).QueryTransform());
}

MonoObject* Component_InternalGetGameObject(MonoObject* self)
{
    return GetOrCreateScriptingObject(ScriptingToObjectChecked<Component>(self).GetGameObject());
}

MonoObject* Component_GetComponent(MonoObject* self, MonoObject* type)
{
    return GetComponentOfScriptingType(AttachedGameObject(self), type);
}

MonoArray* Component_GetComponentsWithCorrectReturnType(MonoObject* self, MonoObject* type)
{
    return GetComponentsOfScriptingType(AttachedGameObject(self), type, true, false, true, false);
}

const InternalCallBindingUnit s_ComponentBindings(
    "Component",
    {
        {"VornaEngine.Component::InternalGetTransform", BindInternalCall<&Component_InternalGetTransform>()},
        {"VornaEngine.Component::InternalGetGameObject",
         BindInternalCall<&Component_InternalGetGameObject>()},
        {"VornaEngine.Component::GetComponent", BindInternalCall<&Component_GetComponent>()},
        {"VornaEngine.Component::GetComponentsWithCorrectReturnType",
         BindInternalCall<&Component_GetComponentsWithCorrectReturnType>()},
    });
} // namespace
