#include "tests/Mono/ScriptComponentScene.h"

#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/Internal/ComponentClassIDs.h"

#include <string>

Component* AddScriptComponentOfClass(GameObject& gameObject, void* klass)
{
    return AddComponentFromScriptByClass(gameObject, klass);
}

Component* AttachScriptComponent(GameObject& gameObject, Object& script)
{
    std::string error;
    return ProduceAndAttachComponent(gameObject, kMonoBehaviourClassID, nullptr, &script, error);
}
