// The message internal calls of VornaEngine.GameObject. The send option is accepted and not
// acted on: a message no script receives is not reported.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/GameObject.h"

namespace
{
void GameObject_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int)
{
    GameObject& gameObject = ScriptingToObjectChecked<GameObject>(self);
    SendMessageToScripts(gameObject, ScriptingStringArgumentToString(methodName).c_str(), value);
}

void GameObject_SendMessageUpwards(MonoObject* self, MonoString* methodName, MonoObject* value, int)
{
    GameObject& gameObject = ScriptingToObjectChecked<GameObject>(self);
    SendMessageUpwardsToScripts(gameObject, ScriptingStringArgumentToString(methodName).c_str(), value);
}

void GameObject_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int)
{
    GameObject& gameObject = ScriptingToObjectChecked<GameObject>(self);
    BroadcastMessageToScripts(gameObject, ScriptingStringArgumentToString(methodName).c_str(), value);
}

const InternalCallBindingUnit s_GameObjectMessageBindings(
    "GameObject",
    {
        {"VornaEngine.GameObject::SendMessageUpwards", BindInternalCall<&GameObject_SendMessageUpwards>()},
        {"VornaEngine.GameObject::SendMessage", BindInternalCall<&GameObject_SendMessage>()},
        {"VornaEngine.GameObject::BroadcastMessage", BindInternalCall<&GameObject_BroadcastMessage>()},
    });
} // namespace
