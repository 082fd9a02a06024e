#include "Runtime/Mono/Internal/AddComponentBridge.h"

#include "Runtime/Objects/AddComponent.h"

Component* AddComponentForScript(GameObject& gameObject, const char* className)
{
    return AddComponentFromScriptByName(gameObject, className);
}

Component* AddComponentForScriptClass(GameObject& gameObject, ScriptingClassPtr managedClass)
{
    return AddComponentFromScriptByClass(gameObject, managedClass);
}
