// Native side of VornaEngine.Component: its game object, transform, shortcut properties and
// component queries.
#include "Runtime/Bindings/ComponentShortcuts.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

namespace
{
// Resolves the managed wrapper to its component and then to the game object that holds it. The
// raise must not return, because the next statement dereferences the pointer. Callers therefore
// get a reference and need no null test of their own.
GameObject& AttachedGameObject(MonoObject* self)
{
    GameObject* gameObject = ScriptingToObjectChecked<Component>(self).GetGameObject();
    if (gameObject == nullptr)
        RaiseVornaException("The component is not attached to any game object!");
    return *gameObject;
}

// Goes through the game object, so a detached component raises here instead of returning a null
// transform.
MonoObject* Component_InternalGetTransform(MonoObject* self)
{
    return ComponentToScriptingObject(AttachedGameObject(self).QueryTransform());
}

// The shortcut properties: the first component of the class on the component's game object.
template <int ClassID, bool ExactClass> MonoObject* Component_GetShortcut(MonoObject* self)
{
    // Class and match mode are template arguments because a script passes only self. Each row of
    // the table below thus instantiates its own function with the same one-argument signature.
    return ComponentToScriptingObject(FindShortcutComponent(AttachedGameObject(self), ClassID, ExactClass));
}

// Does not use AttachedGameObject. The pointer goes on as it is, so a component without a game
// object does not raise the "not attached" exception here, unlike in the other calls.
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
    // The four flags are all plain bools matched by position alone, so the compiler would accept
    // two of them swapped. Check them against the parameter list of GetComponentsOfScriptingType
    // when either side changes.
    return GetComponentsOfScriptingType(AttachedGameObject(self), type, true, false, true, false);
}

// Each key must spell the managed method's full name, since the string is the only link between
// the two sides. The second template argument differs by row: camera, light, animation and
// rigidbody2D ask for the exact class, the other shortcuts do not.
const InternalCallBindingUnit s_ComponentBindings(
    "Component",
    {
        {"VornaEngine.Component::InternalGetTransform", BindInternalCall<&Component_InternalGetTransform>()},
        {"VornaEngine.Component::get_rigidbody",
         BindInternalCall<&Component_GetShortcut<kShortcutRigidbody, false>>()},
        {"VornaEngine.Component::get_camera",
         BindInternalCall<&Component_GetShortcut<kShortcutCamera, true>>()},
        {"VornaEngine.Component::get_light",
         BindInternalCall<&Component_GetShortcut<kShortcutLight, true>>()},
        {"VornaEngine.Component::get_animation",
         BindInternalCall<&Component_GetShortcut<kShortcutAnimation, true>>()},
        {"VornaEngine.Component::get_renderer",
         BindInternalCall<&Component_GetShortcut<kShortcutRenderer, false>>()},
        {"VornaEngine.Component::get_audio",
         BindInternalCall<&Component_GetShortcut<kShortcutAudio, false>>()},
        {"VornaEngine.Component::get_collider",
         BindInternalCall<&Component_GetShortcut<kShortcutCollider, false>>()},
        {"VornaEngine.Component::get_rigidbody2D",
         BindInternalCall<&Component_GetShortcut<kShortcutRigidbody2D, true>>()},
        {"VornaEngine.Component::get_collider2D",
         BindInternalCall<&Component_GetShortcut<kShortcutCollider2D, false>>()},
        {"VornaEngine.Component::get_particleSystem",
         BindInternalCall<&Component_GetShortcut<kShortcutParticleSystem, false>>()},
        {"VornaEngine.Component::get_particleEmitter",
         BindInternalCall<&Component_GetShortcut<kShortcutParticleEmitter, false>>()},
        {"VornaEngine.Component::InternalGetGameObject",
         BindInternalCall<&Component_InternalGetGameObject>()},
        {"VornaEngine.Component::GetComponent", BindInternalCall<&Component_GetComponent>()},
        {"VornaEngine.Component::GetComponentsWithCorrectReturnType",
         BindInternalCall<&Component_GetComponentsWithCorrectReturnType>()},
    });
} // namespace
