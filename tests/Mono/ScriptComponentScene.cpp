/*
 * Forwards two ways of giving a game object a component: by runtime class, and by script asset,
 * where the error text stays local.
 */
#include "tests/Mono/ScriptComponentScene.h"

#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/ClassIDs.h"

#include <string>

Component* AddScriptComponentOfClass(GameObject& gameObject, ScriptingClassPtr klass)
{
    return AddComponentFromScriptByClass(gameObject, klass);
}

Component* AttachScriptComponent(GameObject& gameObject, Object& script)
{
    std::string error;
    return ProduceAndAttachComponent(gameObject, kMonoBehaviourClassID, nullptr, &script, error);
}
