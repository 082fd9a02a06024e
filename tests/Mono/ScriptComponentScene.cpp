#include "tests/Mono/ScriptComponentScene.h"

#include "Runtime/Objects/AddComponent.h"

#include <string>

namespace
{
constexpr int kScriptComponentClassID = 114;
}

Component* AddScriptComponentOfClass(GameObject& gameObject, void* klass)
{
    return AddComponentFromScriptByClass(gameObject, klass);
}

Component* AttachScriptComponent(GameObject& gameObject, Object& script)
{
    std::string error;
    return ProduceAndAttachComponent(gameObject, kScriptComponentClassID, nullptr, &script, error);
}
